/*
 * Checks ParseEditArguments, which reads up to two numbers after an edit command's word into its
 * two outputs, and ParseSmallInteger, which takes only whole values from -32768 to 32767.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/day_prompt.h"
#include "commands/number_text.h"

namespace {

struct ArgumentCase {
  const char* command;
  int first;
  int second;
};

TEST(EditArguments, NumbersAfterTheCommandWord) {
  const ArgumentCase cases[] = {
      {"del 3", 3, 0},           {"mov 2 5", 2, 5},   {"mov 2", 2, 0},
      {"move   2    5  ", 2, 5}, {"add 4", 0, 0},     {"add clip", 1, 0},
      {"add clipboard", 1, 0},   {"add", 0, 0},       {"rep x", 0, 0},
      {"del 3x", 0, 0},          {"mov 2 -5", 2, -5}, {"mov -1 2", -1, 2},
      {"mov 2 5 7", 2, 0}, // the second text is "5 7", no number
      {"del 99999999999", 0, 0}, {"cli 65539", 0, 0}, {"del 32768", 0, 0},
      {"del 32767", 32767, 0},   {"del -", 0, 0},     {"highlight", 0, 0},
  };
  for (const auto& c : cases) {
    // Both start at -99 so that each case proves the call wrote its 0, rather than leaving the
    // value as it was.
    int first = -99, second = -99;
    commands::ParseEditArguments(c.command, first, second);
    EXPECT_EQ(first, c.first) << c.command;
    EXPECT_EQ(second, c.second) << c.command;
  }
}

TEST(EditArguments, OnlyTheFirstFiftyCharactersCount) {
  int first = 0, second = 0;
  // "del" and 46 spaces make 49 characters, so "1" is the 50th and "2" the 51st; only the first
  // fifty are read, so the number seen is 1, not 12.
  const std::string command = "del" + std::string(46, ' ') + "12"; // "1" is character 50
  commands::ParseEditArguments(command, first, second);
  EXPECT_EQ(first, 1);
}

TEST(SmallInteger, AcceptsOnlyWholeSixteenBitNumbers) {
  EXPECT_EQ(commands::ParseSmallInteger("7"), 7);
  EXPECT_EQ(commands::ParseSmallInteger("+7"), 7);
  EXPECT_EQ(commands::ParseSmallInteger("-32768"), -32768);
  for (const char* bad :
       {"", "-", "+", "1 2", "x", "0x1", "32768", "-32769", "184467440737095516170"}) {
    EXPECT_FALSE(commands::ParseSmallInteger(bad).has_value()) << bad;
  }
}

} // namespace
