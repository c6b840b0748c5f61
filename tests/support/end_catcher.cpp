/*
 * While an EndCatcher is alive, the end of the program throws ProgramEnded carrying the exit code.
 */
#include "end_catcher.h"

#include "dialogue/program_end.h"

namespace testing_support {

EndCatcher::EndCatcher() {
  dialogue::SetProgramEndHook([](int code) { throw ProgramEnded{code}; });
}
EndCatcher::~EndCatcher() { dialogue::SetProgramEndHook(nullptr); }

} // namespace testing_support
