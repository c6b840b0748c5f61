// Every program-wide instance declared under src/state/ goes back to its start value between
// tests: ResetProgramState names each of them, so a new instance cannot be forgotten there.
#include "program_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "state/disk_check_state.h"
#include "state/page_screen.h"
#include "state/week_state.h"

namespace {

// A missing or unreadable file yields an empty string, as the stream gives no characters.
std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "namespace::name" of each `inline Type name;` in the state headers.
std::vector<std::string> DeclaredInstances(const std::filesystem::path& stateDir) {
  // Tracks the last "namespace x {" line seen, so each instance is named with the namespace that
  // opened most recently above it.
  const std::regex space(R"(^namespace (\w+) \{)");
  // Matches "inline Type name;" or "inline Type name{};" at the start of a line. A type containing
  // spaces or commas is not matched.
  const std::regex instance(R"(^inline [\w:<>]+ (\w+)(\{\})?;)");
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(stateDir)) {
    std::istringstream lines(TextOf(entry.path()));
    std::string line, name_space;
    std::smatch match;
    while (std::getline(lines, line)) {
      if (std::regex_search(line, match, space)) name_space = match[1];
      if (std::regex_search(line, match, instance))
        found.push_back(name_space + "::" + match[1].str());
    }
  }
  return found;
}

// KAL_SOURCE_DIR points at the source tree.
TEST(ProgramState, ResetNamesEveryInstanceOfTheStateFolder) {
  const std::filesystem::path source = KAL_SOURCE_DIR;
  const std::vector<std::string> instances = DeclaredInstances(source / "src/state");
  // Requiring at least 20 instances keeps a wrong path or a missed header from passing with an
  // empty list.
  ASSERT_GE(instances.size(), 20u) << "the state headers were not found or not read";
  const std::string reset = TextOf(source / "tests/support/program_state.cpp");
  for (const std::string& name : instances) {
    // Looks for the exact form "  ns::name = {};" with its two-space indent, so the reset file
    // must write each reset that way.
    EXPECT_NE(reset.find("  " + name + " = {};"), std::string::npos)
        << name << " is not reset by ResetProgramState";
  }
}

// Each of the three instances is moved off its start value. DiskCheckDirectory starts at "./", not
// empty, so the reset must restore that value.
TEST(ProgramState, ResetPutsBackWhatEarlierTestsLeft) {
  views::week.WeekDayCounter = 5;
  views::pageScreen.PageScreenClip = "clip";
  dialogue::diskCheck.DiskCheckDirectory = "/elsewhere/";
  testing_support::ResetProgramState();
  EXPECT_EQ(views::week.WeekDayCounter, 0);
  EXPECT_EQ(views::pageScreen.PageScreenClip, "");
  EXPECT_EQ(dialogue::diskCheck.DiskCheckDirectory, "./");
}

} // namespace
