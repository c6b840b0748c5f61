/*
 * Flushes output, lets an installed hook see the exit code, then exits with it; the hook is kept
 * in a function-local static.
 */
#include "dialogue/program_end.h"

#include <cstdlib>
#include <utility>

#include "platform/screen.h"

namespace dialogue {

namespace {
std::function<void(int)>& EndHook() {
  static std::function<void(int)> hook;
  return hook;
}
} // namespace

void EndProgram(int exitCode) {
  platform::Flush();
  if (EndHook()) EndHook()(exitCode);
  std::exit(exitCode);
}

void SetProgramEndHook(std::function<void(int)> hook) { EndHook() = std::move(hook); }

} // namespace dialogue
