// The key reader: the clock, the hot-key screens (each must put the screen back exactly) and
// the jump command of a running search.
#include "console/key_reader.h"
#include "help/hot_key_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "console/line_editor.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/clip_state.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "test_support.h"

namespace {

using console::GetKey;
using console::KeyModeEditor;
using console::KeyModeNormal;
using console::KeyModePending;
using console::KeyModePrinterFault;
using testing_support::ResetProgramState;
using testing_support::ScreenRow;

// Cells are stored row by row, so row r, column c is index r × kScreenCols + c. Trailing spaces
// are cut, and an all-blank row becomes empty because find_last_not_of gives npos and npos + 1
// wraps to 0.
std::string TextOf(const platform::ScreenImage& cells) {
  std::string text;
  for (int row = 0; row < platform::kScreenRows; ++row) {
    std::string line;
    for (int col = 0; col < platform::kScreenCols; ++col)
      line += static_cast<char>(cells[row * platform::kScreenCols + col].ch);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

// Remembers what the screen showed each time the program waited for a key.
class RecordingBackend : public platform::HeadlessBackend {
public:
  // The last image is kept so that WaitInput can record what the user saw during the pause.
  void Present(const platform::ScreenImage& cells, int col, int row, bool visible) override {
    last = cells;
    HeadlessBackend::Present(cells, col, row, visible);
  }
  // A wait is recorded only when it would really pause, that is, with a non-zero timeout and no
  // key queued. Polls and waits with a key already queued add nothing, so seen holds one entry per
  // real pause.
  bool WaitInput(int timeoutMs) override {
    if (timeoutMs != 0 && platform::KeyQueueEmpty()) {
      seen.push_back(TextOf(last));
      timeouts.push_back(timeoutMs);
    }
    return HeadlessBackend::WaitInput(timeoutMs);
  }
  platform::ScreenImage last{};
  std::vector<std::string> seen;
  std::vector<int> timeouts;
};

class KeyReader : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    help::InstallHotKeyScreens();
    // With the clock fixed at 10:15, the clock text drawn during waits is known and FillScreen can
    // match it.
    platform::SetClock(platform::DateTime{2026, 3, 9, 1, 10, 15, 30, 50});
  }
  void TearDown() override { platform::SetClock(std::nullopt); }

  // Keys still queued and cells from an earlier case are cleared before the new script is set, so
  // nothing leaks between cases. The returned reference stays usable while this backend is
  // installed.
  RecordingBackend& Use(std::string_view script) {
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend& ref = *backend;
    platform::SetBackend(std::move(backend));
    while (!platform::KeyQueueEmpty())
      platform::ReadKey();
    platform::ResetScreen();
    ref.Script(testing_support::Keys(script));
    return ref;
  }

  // A busy screen: every cell different, an odd window, cursor and colours.
  static void FillScreen() {
    for (int row = 1; row <= platform::kScreenRows; ++row)
      for (int col = 1; col <= platform::kScreenCols; ++col)
        platform::PutCell(col, row,
                          {static_cast<std::uint8_t>('!' + (col + row) % 90),
                           static_cast<std::uint8_t>((col * 7 + row) & 0x7F)});
    // The clock as the wait would draw it, so that only the screens under test change cells.
    const std::string clock = "10:15  AM ";
    // The nine cells from column 71 of row 1 get the text of the fixed clock, so the clock's
    // redraw during a wait changes nothing.
    for (int i = 0; i < 9; ++i)
      platform::PutCell(71 + i, 1, {static_cast<std::uint8_t>(clock[i]), 0x0E});
    platform::Window(5, 16, 70, 25);
    platform::GotoXY(12, 3);
    platform::TextAttr = 0x3E;
  }
};

struct ScreenState {
  platform::ScreenImage cells;
  platform::WindowRect window;
  int x, y;
  std::uint8_t attr;
};

ScreenState Capture() {
  return {platform::SaveScreen(), platform::CurrentWindow(), platform::WhereX(), platform::WhereY(),
          platform::TextAttr};
}

void ExpectSameScreen(const ScreenState& before, const char* what) {
  const ScreenState after = Capture();
  // Screens are compared cell for cell. On a mismatch the screen left behind is printed as text.
  EXPECT_TRUE(after.cells == before.cells) << what << ": screen not put back\n"
                                           << TextOf(after.cells);
  EXPECT_EQ(after.window.x1, before.window.x1) << what;
  EXPECT_EQ(after.window.y1, before.window.y1) << what;
  EXPECT_EQ(after.window.x2, before.window.x2) << what;
  EXPECT_EQ(after.window.y2, before.window.y2) << what;
  EXPECT_EQ(after.x, before.x) << what;
  EXPECT_EQ(after.y, before.y) << what;
  EXPECT_EQ(after.attr, before.attr) << what;
}

TEST(FormatClock, TwelveHourText) {
  const std::pair<int, const char*> cases[] = {
      {0 * 60 + 15, "0:15  AM"},   {9 * 60 + 5, "9:05  AM"},  {11 * 60 + 59, "11:59  AM"},
      {12 * 60 + 15, "12:15  PM"}, {13 * 60 + 5, "1:05  PM"}, {23 * 60 + 0, "11:00  PM"},
  };
  for (const auto& [minutes, text] : cases) {
    platform::SetClock(platform::DateTime{2026, 1, 1, 4, minutes / 60, minutes % 60, 42, 0});
    EXPECT_EQ(console::FormatClock(), text) << minutes / 60 << ":" << minutes % 60;
  }
  platform::SetClock(std::nullopt);
}

TEST_F(KeyReader, ClockRunsWhileWaitingAndSleepsUntilTheMinuteChanges) {
  RecordingBackend& backend = Use("a");
  colours::state.TextColour = 14;
  colours::state.BookBackground = 5;
  platform::SetClock(platform::DateTime{2026, 3, 9, 1, 12, 59, 30, 50});
  EXPECT_EQ(GetKey(KeyModeNormal), 'a');
  EXPECT_EQ(platform::ReadText(71, 1, 10), "12:59  PM ");
  // Background 5 takes the high nibble and text colour 14 (0xE) the low nibble, so 5 × 16 + 14 =
  // 0x5E.
  EXPECT_EQ(testing_support::AttrAt(71, 1), 0x5E);
  ASSERT_EQ(backend.timeouts.size(), 1u);
  // At 12:59:30.50 the minute changes in 60 − 30.50 = 29.5 seconds, so the wait sleeps 29500 ms
  // instead of polling.
  EXPECT_EQ(backend.timeouts[0], 29500);
  EXPECT_FALSE(platform::CursorShown());

  // A shorter time leaves no letter of the longer one behind.
  backend.Script("b");
  platform::SetClock(platform::DateTime{2026, 3, 9, 1, 13, 0, 0, 0});
  EXPECT_EQ(GetKey(KeyModeNormal), 'b');
  // "1:00  PM" is one character shorter than "12:59  PM", and the freed cell is blanked.
  EXPECT_EQ(platform::ReadText(71, 1, 10), "1:00  PM  ");
}

TEST_F(KeyReader, EditorModeShowsNoClock) {
  Use("a");
  EXPECT_EQ(GetKey(KeyModeEditor), 'a');
  EXPECT_EQ(ScreenRow(1), "");
}

TEST_F(KeyReader, ExtendedKeysPassThrough) {
  Use("<Left><F3><Home>");
  for (std::uint8_t scan : {platform::scan::Left, platform::scan::F3, platform::scan::Home}) {
    // An extended key comes back as 0, and its scan code is kept in LastScanCode for the caller.
    EXPECT_EQ(GetKey(KeyModeNormal), 0);
    EXPECT_EQ(console::state.LastScanCode, scan);
  }
}

struct HotKeyCase {
  const char* name;
  void (*setUp)();
  std::uint8_t mode;
  const char* keys;
  std::vector<const char*> shown; // one text per key wait inside the screen(s)
  char result;
  std::uint8_t lastScan;
};

void NoFlags() {}

// A second, empty text matches any screen. It stands for the wait after the hot-key screen closed,
// where the next key became the result. With one text, the call returned as soon as the screen
// closed.
const HotKeyCase kHotKeys[] = {
    {"main help ends the call", NoFlags, KeyModeEditor, "<F1>x", {"Kalmote Help"}, 0, 59},
    {"main help without the menu bar",
     [] { console::state.MenuBarMode = false; },
     KeyModeNormal,
     "<F1>x",
     {"ESCAPE KEY FROM PROMPT RESTORES MENU"},
     0,
     59},
    {"file read help keeps waiting",
     [] { console::state.FileReaderActive = true; },
     KeyModeNormal,
     "<F1>xy",
     {"file read help", ""},
     'y',
     59},
    {"clipboard help keeps waiting",
     [] { console::state.ClipboardMenuActive = true; },
     KeyModeEditor,
     "<F1>xy",
     {"HELP FOR CLIPBOARD", ""},
     'y',
     59},
    {"clipboard help comes before directory help",
     [] {
       console::state.ClipboardMenuActive = true;
       console::state.DirectoryActive = true;
     },
     KeyModeNormal,
     "<F1>xy",
     {"HELP FOR CLIPBOARD", ""},
     'y',
     59},
    {"index help keeps waiting",
     [] { console::state.IndexUtilityActive = true; },
     KeyModeNormal,
     "<F1><F10>y",
     {"INDEX HELP", ""},
     'y',
     59},
    {"search help turns pages",
     [] { console::state.SearchPromptActive = true; },
     KeyModeEditor,
     "<F1><PgDn><PgUp><PgDn><Esc>",
     {"current file (appointments)", "BOOLEAN SEARCHES", "Searching in Kalmote",
      "BOOLEAN SEARCHES"},
     0,
     59},
    {"search help while searching",
     [] { console::state.SearchRunning = true; },
     KeyModeNormal,
     "<F1><Up>",
     {"Searching in Kalmote"},
     0,
     59},
    {"directory help ends the call",
     [] { console::state.DirectoryActive = true; },
     KeyModeNormal,
     "<F1>x",
     {"DIRECTORY UTILITY HELP"},
     0,
     59},
    {"status screen keeps waiting",
     NoFlags,
     KeyModeNormal,
     "<F10><F1>y",
     {"No Topics currently", ""},
     'y',
     68},
    {"status screen in pending mode",
     NoFlags,
     KeyModePending,
     "<F10>x",
     {"No Topics currently"},
     127,
     68},
    {"main help in pending mode", NoFlags, KeyModePending, "<F1>x", {"Kalmote Help"}, 127, 59},
    {"printer box, then a key", NoFlags, KeyModePrinterFault, "a", {"PRINTER NOT READY"}, 'a', 0},
    {"printer box closed by F1 shows help",
     NoFlags,
     KeyModePrinterFault,
     "<F1>x",
     {"PRINTER NOT READY", "Kalmote Help"},
     0,
     59},
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const HotKeyCase& c, std::ostream* os) { *os << c.name; }

class HotKeyScreens : public KeyReader, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(HotKeyScreens, ShowTheScreenAndPutTheOldOneBack) {
  const HotKeyCase& c = GetParam();
  RecordingBackend& backend = Use(c.keys);
  c.setUp();
  FillScreen();
  const ScreenState before = Capture();
  console::state.LastScanCode = 0;
  EXPECT_EQ(GetKey(c.mode), c.result);
  EXPECT_EQ(console::state.LastScanCode, c.lastScan);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  // The first wait is for the hot key itself, except under the printer box.
  const std::size_t first = c.mode == KeyModePrinterFault ? 0 : 1;
  ASSERT_EQ(backend.seen.size(), first + c.shown.size());
  for (std::size_t i = 0; i < c.shown.size(); ++i)
    EXPECT_NE(backend.seen[first + i].find(c.shown[i]), std::string::npos)
        << "wait " << i << " should show \"" << c.shown[i] << "\":\n"
        << backend.seen[first + i];
  // The printer box is not put back; its blanked area is checked separately in
  // PrinterBoxIsClearedAfterItsKey.
  if (c.mode != KeyModePrinterFault) {
    ExpectSameScreen(before, c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HotKeyScreens, ::testing::ValuesIn(kHotKeys),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Test names may hold only letters, digits and underscores, so spaces
                           // and apostrophes become '_'.
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(KeyReader, PrinterBoxIsClearedAfterItsKey) {
  RecordingBackend& backend = Use("a");
  colours::state.BookBackground = 1;
  platform::Window(3, 5, 40, 10);
  platform::GotoXY(4, 2);
  platform::TextAttr = 0x2A;
  EXPECT_EQ(GetKey(KeyModePrinterFault), 'a');
  // No clock while the box waits.
  ASSERT_EQ(backend.seen.size(), 1u);
  EXPECT_EQ(backend.seen[0].substr(0, backend.seen[0].find('\n')), "");
  // The box's four rows of 17 cells from column 63 are blanked with attribute 0x1F, whose high
  // nibble is BookBackground 1. The window, cursor and TextAttr are all restored.
  for (int row = 16; row <= 19; ++row)
    EXPECT_EQ(platform::ReadText(63, row, 17), std::string(17, ' '));
  EXPECT_EQ(testing_support::AttrAt(63, 16), 0x1F);
  EXPECT_EQ(platform::CurrentWindow().x1, 3);
  EXPECT_EQ(platform::WhereX(), 4);
  EXPECT_EQ(platform::WhereY(), 2);
  EXPECT_EQ(platform::TextAttr, 0x2A);
}

TEST_F(KeyReader, StatusScreenShowsTheProgramState) {
  RecordingBackend& backend = Use("<F10>xy");
  shell::startup.DataYear = 2026;
  shell::startup.DataPath = "/home/pat/kal2026/";
  commands::nav.FileKind = "diary";
  commands::nav.TodayText = "mar  9";
  search::options.BooleanMode = 2;
  search::options.PrintMode = 1;
  search::options.ExportMode = 2;
  clip::state.ClipLine = "call the plumber" + std::string(34, ' ');
  topics::BookIndex& diary = topics::state.Books[2];
  diary.TopicCount = 50;
  for (int t = 1; t <= 50; ++t)
    diary.IndexTopic[t] = "topic " + std::to_string(t);
  // The topic "twenty characters xx" is cut to its first 13 characters, and the space inside it is
  // shown as another byte, as the searched texts below expect.
  diary.IndexTopic[1] = "phone list";
  diary.IndexTopic[2] = "twenty characters xx";
  EXPECT_EQ(GetKey(KeyModeNormal), 'y');
  // The status screen is seen[1]. seen[2] is the wait after x closed it, which y then answered.
  ASSERT_EQ(backend.seen.size(), 3u); // before F10, on the status screen, after it
  const std::string& s = backend.seen[1];
  for (const char* text :
       {"2026 diary", "SEARCH:BOOLEAN FUZZY,  PRINTING (66)  TEXT DUMP DOUBLE SPACED",
        "Clip: call the plumber", "Datapath: /home/pat/kal2026/",
        "----Current Index topics for 2026 diary-----", "phone\xDBlist",
        "twenty\xDB"
        "charac ",
        "topic\xDB"
        "40",
        "topic\xDB"
        "50",
        "10:15  AM", "mar  9", "   press any key to exit"})
    EXPECT_NE(s.find(text), std::string::npos) << "missing \"" << text << "\" in\n" << s;
  // The frame's corner, and topics 40 to 50 in the fourth column.
  std::vector<std::string> rows;
  // Each row is padded with 80 spaces, so substr at column 55 stays in range even on a row that
  // TextOf trimmed.
  for (std::size_t at = 0, end; (end = s.find('\n', at)) != std::string::npos; at = end + 1)
    rows.push_back(s.substr(at, end - at) + std::string(80, ' '));
  EXPECT_EQ(rows[3].substr(3, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(rows[9].substr(55, 8), "topic\xDB"
                                   "40");
  EXPECT_EQ(rows[19].substr(55, 8), "topic\xDB"
                                    "50");
}

TEST_F(KeyReader, StatusScreenWithNothingSet) {
  RecordingBackend& backend = Use("<F10>x");
  search::options.BooleanMode = 0;
  // A clip line of nothing but spaces counts as empty.
  clip::state.ClipLine = std::string(50, ' ');
  EXPECT_EQ(GetKey(KeyModePending), 127);
  ASSERT_EQ(backend.seen.size(), 2u);
  const std::string& s = backend.seen[1];
  for (const char* text : {"SEARCH: no options on", "Clip:  [empty]", "No Topics currently"})
    EXPECT_NE(s.find(text), std::string::npos) << "missing \"" << text << "\" in\n" << s;
}

// The data path is UTF-8 on the disk: shown through the code page, one glyph for each letter,
// and fitted to the frame by its letters.
TEST_F(KeyReader, StatusScreenShowsADataPathWithAccentsAsItsLetters) {
  std::string fiftyAccents, fiftyShown;
  for (int i = 0; i < 50; ++i) {
    // Each accented letter is two bytes in the path but one shown cell. Fifty of them make 100
    // bytes but only 50 cells, which tests that the frame fits the path by its letters.
    fiftyAccents += "\xC3\xA9";
    fiftyShown += '\x82';
  }
  const std::pair<std::string, std::string> cases[] = {
      {"/home/jos\xC3\xA9/kal2026/", "Datapath: /home/jos\x82/kal2026/"},
      {"/" + fiftyAccents + "/", "Datapath: /" + fiftyShown + "/"},
  };
  for (const auto& [path, shown] : cases) {
    RecordingBackend& backend = Use("<F10>x");
    shell::startup.DataPath = path;
    EXPECT_EQ(GetKey(KeyModePending), 127);
    ASSERT_EQ(backend.seen.size(), 2u);
    EXPECT_NE(backend.seen[1].find(shown), std::string::npos) << backend.seen[1];
  }
}

struct JumpCase {
  const char* book;
  const char* keys;
  const char* command;
};

TEST_F(KeyReader, NavigationKeysEndASearchWithACommand) {
  const JumpCase cases[] = {
      {"appointments", "<Home>", "-7"},
      {"appointments", "<End>", "+7"},
      {"appointments", "<PgDn>", "+1"},
      {"appointments", "<PgUp>", "-1"},
      {"appointments", "<CtrlPgDn>", "diary"},
      {"diary", "<CtrlPgDn>", "journal"},
      {"journal", "<CtrlPgDn>", "appointments"},
      {"appointments", "<CtrlPgUp>", "journal"},
      {"journal", "<CtrlPgUp>", "diary"},
      {"diary", "<CtrlPgUp>", "appointments"},
      {"journal", "<F5><Enter>", "journal"},
      {"journal", "<F5>jan 5<Enter>", "jan 5"},
      {"diary", "<F5><PgDn>", "+1"},
  };
  for (const JumpCase& c : cases) {
    // SetUp runs again for each case, so program state and the clock are fresh, just as in a
    // separate test.
    SetUp();
    Use(c.keys);
    commands::nav.FileKind = c.book;
    console::state.SearchRunning = true;
    shell::flags.RunSearch = true;
    FillScreen();
    const ScreenState before = Capture();
    // A navigation key during a running search ends the wait with 27 and leaves its command in
    // PendingCommand. Home and End move by 7, PgDn and PgUp by 1. CtrlPgDn cycles appointments,
    // diary, journal, and CtrlPgUp runs the other way. An empty F5 answer names the current book.
    EXPECT_EQ(GetKey(KeyModeNormal), 27) << c.keys;
    EXPECT_EQ(console::state.LastScanCode, 27) << c.keys;
    EXPECT_TRUE(console::state.JumpPending) << c.keys;
    EXPECT_TRUE(commands::nav.GoToCommand) << c.keys;
    EXPECT_FALSE(shell::flags.RunSearch) << c.keys;
    EXPECT_TRUE(console::state.SearchRunning) << c.keys;
    EXPECT_FALSE(console::state.NavKeysAsCommands) << c.keys;
    EXPECT_EQ(commands::nav.PendingCommand, c.command) << c.keys << " from " << c.book;
    ExpectSameScreen(before, c.keys);
  }
}

TEST_F(KeyReader, EscAtTheJumpPromptResumesTheSearch) {
  RecordingBackend& backend = Use("<F5>ab<Esc><Esc>z");
  console::state.SearchRunning = true;
  shell::flags.RunSearch = true;
  commands::nav.SearchRequested = true;
  search::options.SearchText = "dentist";
  search::options.SearchHelpRow = 8;
  FillScreen();
  const ScreenState before = Capture();
  // Esc at the jump prompt keeps the search running but clears SearchText and SearchRequested. The
  // wait then goes on until z.
  EXPECT_EQ(GetKey(KeyModeNormal), 'z');
  EXPECT_FALSE(console::state.JumpPending);
  EXPECT_TRUE(shell::flags.RunSearch);
  EXPECT_FALSE(commands::nav.SearchRequested);
  EXPECT_EQ(search::options.SearchText, "");
  EXPECT_TRUE(console::state.SearchRunning);
  ExpectSameScreen(before, "F5 Esc");
  // The red window sits above the search's prompt lines.
  ASSERT_GE(backend.seen.size(), 2u);
  EXPECT_NE(backend.seen[1].find("\n JUMP TO COMMAND: <esc>=resume search    <enter>=exits search  "
                                 "          i off"),
            std::string::npos)
      << backend.seen[1];
  // seen[3] is the pause after a and b were typed at the prompt.
  EXPECT_NE(backend.seen[3].find("\ncommand: ab"), std::string::npos) << backend.seen[3];
}

TEST_F(KeyReader, HelpInsideTheJumpPromptPutsBothScreensBack) {
  RecordingBackend& backend = Use("<F5>+<F1>x3<Enter>");
  console::state.SearchRunning = true;
  search::options.SearchHelpRow = 12;
  FillScreen();
  const ScreenState before = Capture();
  EXPECT_EQ(GetKey(KeyModeEditor), 27);
  EXPECT_EQ(commands::nav.PendingCommand, "+3");
  ExpectSameScreen(before, "F5 F1");
  // Main help (not search help: the search is paused), then the prompt as it was.
  ASSERT_EQ(backend.seen.size(), 6u);
  EXPECT_NE(backend.seen[3].find("Kalmote Help"), std::string::npos);
  EXPECT_EQ(backend.seen[4], backend.seen[2]);
}

TEST_F(KeyReader, NavigationKeysOutsideASearchAreOrdinaryKeys) {
  Use("<F5><PgDn>");
  // Outside a search, F5 and PgDn start no jump prompt; each comes back as an ordinary extended
  // key.
  EXPECT_EQ(GetKey(KeyModeNormal), 0);
  EXPECT_EQ(console::state.LastScanCode, platform::scan::F5);
  EXPECT_EQ(GetKey(KeyModeNormal), 0);
  EXPECT_EQ(console::state.LastScanCode, platform::scan::PgDn);
  EXPECT_FALSE(console::state.JumpPending);
}

TEST_F(KeyReader, HelpInsideAPromptLeavesTheAnswerAlone) {
  testing_support::Headless("ab<F1>x<F10>yc<Enter>");
  platform::Window(1, 16, 80, 25);
  platform::Write("command: ");
  std::string text = "old";
  console::PromptLine(text, 70, console::state.InsertMode);
  // The old text is replaced by what is typed. The keys that open and close help and the status
  // screen add no letters.
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(ScreenRow(16), "command: abc");
  EXPECT_EQ(testing_support::ScreenText().find("Kalmote Help"), std::string::npos);
  // LastScanCode is still 68 from F10, after the plain keys that followed it.
  EXPECT_EQ(console::state.LastScanCode, 68);
}

} // namespace
