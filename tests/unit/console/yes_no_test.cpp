// The yes/no questions: the answer keys, the bell for any other, and a paste that is never
// taken as an answer.
#include "console/yes_no.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "program_state.h"
#include "test_support.h"

namespace {

using console::YesNoKeys;
using testing_support::Headless;
using testing_support::Keys;

class YesNo : public ::testing::Test {
protected:
  void SetUp() override { testing_support::ResetProgramState(); }
};

// The keys left unread after the question, as the key reader would hand them out.
std::string Rest(platform::HeadlessBackend& screen) {
  std::string rest;
  while ((screen.KeysLeft() > 0 || !platform::KeyQueueEmpty()) && platform::WaitForKey(1))
    rest += platform::ReadKey();
  return rest;
}

TEST_F(YesNo, AnswersByYNEscAndEnterAndRingsForAnyOtherKey) {
  struct Case {
    const char* keys;
    bool yes;
    int bells;
    std::string rest;
  };
  const Case cases[] = {
      {"y", true, 0, ""},       {"Y", true, 0, ""},
      {"n", false, 0, ""},      {"N", false, 0, ""},
      {"<Esc>", false, 0, ""},  {"<Enter>", false, 0, ""},
      {"12:30 y", true, 6, ""}, {"<Down><F3>n", false, 2, ""},
      {"yes", true, 0, "es"}, // the question takes one key
  };
  for (YesNoKeys source : {YesNoKeys::Clock, YesNoKeys::Plain}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.keys) + (source == YesNoKeys::Clock ? " (clock)" : " (plain)"));
      auto& screen = Headless(c.keys);
      EXPECT_EQ(console::AskYesNo(source), c.yes);
      EXPECT_EQ(screen.bells, c.bells);
      EXPECT_EQ(Rest(screen), c.rest);
    }
  }
}

TEST_F(YesNo, AQuestionInThePathOfAPasteAnswersNoAndTakesNoPastedKey) {
  struct Case {
    const char* name;
    std::string typedAhead; // already in the queue when the question comes
    const char* script;     // typed while it waits
    std::string rest;
  };
  const Case cases[] = {
      {"paste waiting", Keys("<Paste>Lunch<Enter>"), "</Paste>", "Lunch\r"},
      {"paste arrives while it waits", "", "<Paste>ch: Zo<Enter></Paste>", "ch: Zo\r"},
      {"paste after a typed key", "", "x<Paste>yes</Paste>", "yes"},
  };
  for (YesNoKeys source : {YesNoKeys::Clock, YesNoKeys::Plain}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (source == YesNoKeys::Clock ? " (clock)" : " (plain)"));
      auto& screen = Headless(c.script);
      platform::PushKeyBytes(c.typedAhead);
      EXPECT_FALSE(console::AskYesNo(source));
      EXPECT_EQ(Rest(screen), c.rest);
    }
  }
}

} // namespace
