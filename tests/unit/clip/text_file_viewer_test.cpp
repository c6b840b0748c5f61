// The text file viewer on the headless screen: what it shows, what it clips, how it pages
// through blocks, and what it does with files that are no text files.
#include "clip/text_file_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "program_state.h"
#include "state/clip_state.h"
#include "state/console_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "test_support.h"

using testing_support::AttrAt;
using testing_support::Headless;
using testing_support::Keys;
using testing_support::PutFileBytes;
using testing_support::ScreenRow;
using testing_support::TempDir;

namespace {

constexpr int kTextTop = 4;

// A clipped line as the clipboard keeps it: 49 characters and a blank.
std::string ClipSlot(const std::string& text) {
  return (text + std::string(50, ' ')).substr(0, 50);
}

// "L" and a 9-digit line number: 11 bytes a line, so block ends fall inside lines.
std::string NumberedLines(int count) {
  std::string text;
  char line[16];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(line, sizeof line, "L%09d\n", i);
    text += line;
  }
  return text;
}

class TextViewer : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::ResetProgramState();
    platform::Window(1, 17, 80, 25);
  }

  std::string File(const std::string& name, const std::string& bytes) {
    PutFileBytes(dir_.path() / name, bytes);
    return dir_.str() + name;
  }

  // Runs the viewer on the keys; true when it ended by itself, false when it still waited.
  bool View(const std::string& script) {
    auto& backend = Headless(Keys(script));
    platform::Window(1, 17, 80, 25);
    try {
      clip::TextFileViewer();
    } catch (const platform::KeysExhausted&) {
      bells_ = backend.bells;
      return false;
    }
    bells_ = backend.bells;
    return true;
  }

  std::string TextRow(int row) { return ScreenRow(row + kTextTop - 1); }

  TempDir dir_;
  int bells_ = 0;
};

TEST_F(TextViewer, AsksForTheFileUnderItsHeader) {
  EXPECT_FALSE(View(""));
  EXPECT_EQ(ScreenRow(3), "TEXT IMPORT <esc>= exit   <PgUp> <PgDn> \x18\x19\x1a\x1b"
                          "    Free lines: 10   <ENTER> to clip");
  EXPECT_EQ(AttrAt(1, 3), 14);
  EXPECT_EQ(ScreenRow(8), "              \"CLIPBOARD F7 GET-FILE-PAGE\"");
  EXPECT_EQ(ScreenRow(13), "              TEXT FILE PATHNAME TO DISPLAY:");
  // An empty name ends it, with the caller's window cleared and back.
  EXPECT_TRUE(View("<Enter>"));
  EXPECT_EQ(platform::CurrentWindow().y1, 17);
}

TEST_F(TextViewer, ClipsTheLinesUnderTheBar) {
  const std::string path = File("notes.txt", "first\r\n\r\ncaf\xc3\xa9 au lait\r\n\tx\r\n");
  EXPECT_FALSE(View(path + "<Enter><Enter><Down><Enter><Down><Enter><Down><Enter>"));
  EXPECT_EQ(TextRow(1), "first");
  EXPECT_EQ(TextRow(3), "caf\x82 au lait");
  EXPECT_EQ(AttrAt(1, kTextTop + 3), 112); // the bar is on row 4 now
  EXPECT_EQ(AttrAt(49, kTextTop + 3), 112);
  EXPECT_EQ(AttrAt(50, kTextTop + 3), 15);
  EXPECT_EQ(AttrAt(1, kTextTop), 15);
  // The empty row 2 added nothing and sounded nothing.
  EXPECT_EQ(clip::state.FileClipCount, 3);
  EXPECT_EQ(bells_, 3);
  EXPECT_EQ(clip::state.FileClip[1], ClipSlot("first"));
  EXPECT_EQ(clip::state.FileClip[2], ClipSlot("caf\x82 au lait"));
  EXPECT_EQ(clip::state.FileClip[3], ClipSlot("        x"));
  EXPECT_EQ(platform::ReadText(47, 3, 16), "  Free lines: 7 ");
}

TEST_F(TextViewer, BarMovesWithinTheRowsAndColumns) {
  std::string digits;
  for (int i = 0; i < 8; ++i)
    digits += "0123456789";
  const std::string path = File("wide.txt", digits);
  // Left at column 1 and Up at row 1 do nothing; Right stops with the bar's end at column 80.
  EXPECT_FALSE(View(path + "<Enter><Left><Up>" + std::string() + [] {
    std::string keys;
    for (int i = 0; i < 40; ++i)
      keys += "<Right>";
    return keys;
  }() + "<Enter>"));
  EXPECT_EQ(clip::state.FileClip[1], digits.substr(31) + " ");
  EXPECT_EQ(AttrAt(31, kTextTop), 15);
  EXPECT_EQ(AttrAt(32, kTextTop), 112);
  EXPECT_EQ(AttrAt(80, kTextTop), 112);
}

TEST_F(TextViewer, TenClipsThenBufferFull) {
  const std::string path = File("twelve.txt", NumberedLines(12));
  std::string keys = path + "<Enter>";
  for (int i = 0; i < 10; ++i)
    keys += "<Enter><Down>";
  EXPECT_FALSE(View(keys));
  EXPECT_EQ(platform::ReadText(47, 3, 17), "  Free lines: 0  ");
  EXPECT_FALSE(View(keys + "<Enter>"));
  EXPECT_EQ(TextRow(8).substr(39), "BUFFER FULL");
  EXPECT_EQ(TextRow(9).substr(39), "press any key to exit");
  EXPECT_EQ(AttrAt(40, kTextTop + 7), 0x4F);
  EXPECT_TRUE(View(keys + "<Enter>x"));
  EXPECT_EQ(clip::state.FileClipCount, 10);
  EXPECT_EQ(clip::state.FileClip[10], ClipSlot("L000000010"));
}

TEST_F(TextViewer, PagesCrossBlocksBothWays) {
  // 25,000 bytes: line 910 starts at byte 9,999, so block 1 ends after its "L".
  const std::string path = File("long.txt", NumberedLines(25000 / 11));
  std::string keys = path + "<Enter>";
  for (int i = 0; i < 41; ++i)
    keys += "<PgDn>";
  EXPECT_FALSE(View(keys));
  EXPECT_EQ(TextRow(1), "L000000903");
  EXPECT_EQ(TextRow(8), "L");
  EXPECT_FALSE(View(keys + "<PgDn>"));
  EXPECT_EQ(TextRow(1), " 000000910"); // the rest of the line, from the column it reached
  EXPECT_EQ(TextRow(2), "L000000911");
  EXPECT_FALSE(View(keys + "<PgDn><PgDn><PgUp>"));
  EXPECT_EQ(TextRow(1), " 000000910");
  EXPECT_FALSE(View(keys + "<PgDn><PgUp>"));
  EXPECT_EQ(TextRow(1), "L000000903");
  // Into the third block and all the way back to the start.
  std::string far = path + "<Enter>";
  for (int i = 0; i < 100; ++i)
    far += "<PgDn>";
  EXPECT_FALSE(View(far));
  const int top = std::stoi(TextRow(1).substr(1));
  EXPECT_GT(top, 1819); // the third block begins inside line 1819
  EXPECT_EQ(std::stoi(TextRow(22).substr(1)), top + 21);
  for (int i = 0; i < 100; ++i)
    far += "<PgUp>";
  EXPECT_FALSE(View(far + "<PgUp>"));
  EXPECT_EQ(TextRow(1), "L000000001");
}

TEST_F(TextViewer, ALetterCutByTheBlockEndIsShownWhole) {
  // The "é" takes bytes 9,999 and 10,000: its first byte ends block 1.
  const std::string path = File("split.txt", std::string(9999, 'a') + "\xc3\xa9"
                                                                      "b");
  std::string keys = path + "<Enter>";
  for (int i = 0; i < 5; ++i)
    keys += "<PgDn>";
  EXPECT_FALSE(View(keys));
  EXPECT_EQ(TextRow(15), std::string(79, 'a') + "\x82");
  EXPECT_FALSE(View(keys + "<PgDn>"));
  EXPECT_EQ(TextRow(1), "b");
  EXPECT_FALSE(View(keys + "<PgDn><PgUp>"));
  EXPECT_EQ(TextRow(15), std::string(79, 'a') + "\x82");
}

TEST_F(TextViewer, PgDnStopsAtTheEndOfTheFile) {
  for (const std::size_t size : {std::size_t{500}, std::size_t{10000}, std::size_t{10001}}) {
    const std::string path = File("a.txt", std::string(size, 'a'));
    std::string keys = path + "<Enter>";
    for (int i = 0; i < 10; ++i)
      keys += "<PgDn>";
    EXPECT_FALSE(View(keys)) << size;
    const std::size_t last = size % 1760; // bytes on the last page of 22 rows of 80
    if (size == 10001) {
      EXPECT_EQ(TextRow(1), "a") << "the second block holds one byte";
      EXPECT_EQ(TextRow(2), "");
    } else {
      EXPECT_EQ(TextRow(static_cast<int>((last + 79) / 80)).size(), (last - 1) % 80 + 1) << size;
    }
  }
}

TEST_F(TextViewer, ThePageTableEndsAtPage1500) {
  std::string text;
  for (int i = 1; i <= 34000; ++i)
    text += std::to_string(i) + "\n";
  const std::string path = File("many.txt", text);
  std::string keys = path + "<Enter>";
  for (int i = 0; i < 1498; ++i)
    keys += "<PgDn>";
  EXPECT_FALSE(View(keys));
  const std::string page1499 = TextRow(1);
  keys += "<PgDn>";
  EXPECT_FALSE(View(keys));
  const std::string page1500 = TextRow(1);
  EXPECT_NE(page1500, page1499);
  EXPECT_LT(std::stoi(TextRow(22)), 34000); // the file goes on
  EXPECT_FALSE(View(keys + "<PgDn><PgDn>"));
  EXPECT_EQ(TextRow(1), page1500);
  EXPECT_FALSE(View(keys + "<PgDn><PgUp>"));
  EXPECT_EQ(TextRow(1), page1499);
}

TEST_F(TextViewer, WhatIsNoRegularFileCannotBeOpened) {
  std::filesystem::create_directory(dir_.path() / "sub");
  ASSERT_EQ(::mkfifo((dir_.str() + "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir_.path() / "loop", dir_.path() / "loop");
  const std::string cases[] = {
      dir_.str() + "missing.txt", dir_.str() + "sub", dir_.str() + "sub/", dir_.str() + "fifo",
      dir_.str() + "loop",        "/dev/zero",        "/dev/tty",          std::string(255, 'n'),
      File("f.txt", "x") + "/",
  };
  for (const std::string& name : cases) {
    EXPECT_FALSE(View(name + "<Enter>")) << name;
    EXPECT_EQ(TextRow(10), "         Can't access this file  Press any key to exit") << name;
    EXPECT_EQ(AttrAt(10, kTextTop + 9), 0x4F) << name;
    EXPECT_TRUE(View(name + "<Enter>x")) << name;
  }
}

TEST_F(TextViewer, EmptyFileEndsAtOnceAndNamesAreOnlyTrimmed) {
  EXPECT_TRUE(View(File("empty.txt", "") + "<Enter>"));
  File("Mixed Case.TXT", "here");
  EXPECT_FALSE(View("  " + dir_.str() + "Mixed Case.TXT  <Enter>"));
  EXPECT_EQ(TextRow(1), "here");
  setenv("HOME", dir_.path().c_str(), 1);
  EXPECT_FALSE(View("~/Mixed Case.TXT<Enter>"));
  EXPECT_EQ(TextRow(1), "here");
}

// A typed "é" arrives as its code page byte (130); the file's name on the disk is UTF-8.
TEST_F(TextViewer, ANameWithAccentsOpens) {
  File("caf\xC3\xA9.txt", "au lait");
  EXPECT_FALSE(View(dir_.str() + "caf\x82.txt<Enter>"));
  EXPECT_EQ(TextRow(1), "au lait");
}

TEST_F(TextViewer, AReadErrorEndsWithAMessageAndKeepsTheClips) {
  const std::string path = File("long.txt", NumberedLines(2000));
  platform::InjectFault(platform::FileOp::Read, 2, platform::io::ReadError);
  std::string keys = path + "<Enter><Enter>";
  for (int i = 0; i < 42; ++i)
    keys += "<PgDn>";
  EXPECT_FALSE(View(keys));
  EXPECT_EQ(TextRow(10), "         Can't access this file  Press any key to exit");
  platform::InjectFault(platform::FileOp::Read, 2, platform::io::ReadError);
  EXPECT_TRUE(View(keys + "x"));
  EXPECT_EQ(clip::state.FileClipCount, 1);
  EXPECT_EQ(clip::state.FileClip[1], ClipSlot("L000000001"));
}

TEST_F(TextViewer, ANavigationKeyAtTheNameLeavesThePage) {
  console::state.NavKeysAsCommands = true;
  EXPECT_TRUE(View("<PgDn>"));
  EXPECT_TRUE(shell::flags.LeaveDayPage);
  EXPECT_TRUE(commands::nav.GoToCommand);
  EXPECT_EQ(commands::nav.PendingCommand, "+1");
}

} // namespace
