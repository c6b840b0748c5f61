// kal's two editor forms, which read their keys through the key reader.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "program_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "test_support.h"

namespace {

using testing_support::Headless;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;

// Resets program state before each test, so console::state switches and InsertMode start cleared.
class LineEditor : public ::testing::Test {
protected:
  void SetUp() override { ResetProgramState(); }
};

// Right moves off the first letter without replacing the proposal "jan", so Del then removes the
// 'a'. The field starts at column 14, just after the 13-character label.
TEST_F(LineEditor, EditLineKeepsTheProposalUntilAKeyReplacesIt) {
  Headless("<Right><Del><Enter>");
  platform::Write("Start month: ");
  std::string text = "jan";
  platform::Write(text);
  platform::GotoXY(14, 1);
  console::state.ReplaceOnType = true;
  console::EditLine(text, 3, 3, console::state.InsertMode);
  EXPECT_EQ(text, "jn");
  EXPECT_EQ(ScreenRow(1), "Start month: jn");
}

// A pending jump empties the text of both forms without reading any key.
TEST_F(LineEditor, PendingJumpEndsEveryPromptWithoutAKey) {
  Headless();
  console::state.JumpPending = true;
  std::string text = "keep";
  console::EditLine(text, 4, 10, console::state.InsertMode);
  EXPECT_EQ(text, "");
  text = "x";
  console::PromptLine(text, 10, console::state.InsertMode);
  EXPECT_EQ(text, "");
}

// PgDn becomes "+1" without a line end, so the cursor stays at column 10, just after the
// 9-character "command: ".
TEST_F(LineEditor, PageKeysGiveDayCommandsAtTheDayPrompt) {
  Headless("<PgDn>");
  console::state.NavKeysAsCommands = true;
  platform::GotoXY(1, 16);
  platform::Write("command: ");
  std::string text;
  console::PromptLine(text, 70, console::state.InsertMode);
  EXPECT_EQ(text, "+1");
  EXPECT_TRUE(console::state.CommandFromKey);
  // No line end: the cursor stays in the field.
  EXPECT_EQ(platform::WhereX(), 10);
  EXPECT_EQ(platform::WhereY(), 16);
}

} // namespace
