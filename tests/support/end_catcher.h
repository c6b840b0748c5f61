// A stand-in for the end of the program, for tests of what may end it.
#pragma once

namespace testing_support {

// Thrown where the program would end: EndProgram calls this instead of exit() while an
// EndCatcher is alive.
struct ProgramEnded {
  int code = 0;
};
class EndCatcher {
public:
  EndCatcher();
  ~EndCatcher();
  EndCatcher(const EndCatcher&) = delete;
  EndCatcher& operator=(const EndCatcher&) = delete;
};

} // namespace testing_support
