// A clean slate for each test: the program-wide state as a fresh run of the program finds it.
#pragma once

namespace testing_support {

// Puts every subsystem's state struct back to its start values and gives the test a fresh
// headless screen (no keys yet) in colour, no planted file faults and the real clock. A test
// sets what it needs on top of this.
void ResetProgramState();

} // namespace testing_support
