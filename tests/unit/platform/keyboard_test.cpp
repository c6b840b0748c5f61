// The key queue: which keys came in a paste, and the questions' view of a paste under way.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

using namespace platform;

namespace {
const std::string kBegin{'\0', static_cast<char>(scan::PasteBegin)};
const std::string kEnd{'\0', static_cast<char>(scan::PasteEnd)};
} // namespace

TEST(KeyQueue, MarksEachKeyThatCameInAPaste) {
  UseHeadless();
  PushKeyBytes("a" + kBegin + "b\r" + kEnd + "c");
  std::string pasted;
  while (!KeyQueueEmpty()) {
    const char key = ReadKey();
    pasted += LastKeyPasted() ? key : '.';
  }
  EXPECT_EQ(pasted, ".b\r.");
}

TEST(KeyQueue, APasteIsUnderwayUntilItsLastKeyIsRead) {
  UseHeadless();
  EXPECT_FALSE(PasteUnderway());
  PushKeyBytes("x" + kBegin + "ab" + kEnd);
  EXPECT_FALSE(PasteUnderway()); // the typed x comes first
  ReadKey();
  EXPECT_TRUE(PasteUnderway());
  ReadKey();
  const char b = ReadKey();
  EXPECT_FALSE(PasteUnderway());
  UnreadKey(b); // put back, it is a pasted key again
  EXPECT_TRUE(PasteUnderway());
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_TRUE(LastKeyPasted());
}

TEST(KeyQueue, APasteWhoseRestIsStillToComeIsUnderway) {
  HeadlessBackend& screen = UseHeadless();
  PushKeyBytes(kBegin + "a");
  ReadKey();
  screen.Script("b" + kEnd);
  EXPECT_TRUE(PasteUnderway()); // waits for the rest: the b is pasted
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_FALSE(PasteUnderway());
}

TEST(KeyQueue, DiscardThrowsAwayTypedKeysButNeverAPaste) {
  struct Case {
    std::string queued; // what the terminal sent before the discard
    std::string left;   // the keys still there to be read after it
  };
  const Case cases[] = {
      {"abc", ""},
      {kBegin + "jan 5\radd\r" + kEnd, "jan 5\radd\r"},
      {"xy" + kBegin + "lunch\r" + kEnd + "z", "lunch\rz"},
      {kBegin + "open", "open"}, // the paste's end still to come
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queued);
    UseHeadless();
    PushKeyBytes(c.queued);
    DiscardKeys();
    std::string left;
    while (!KeyQueueEmpty())
      left += ReadKey();
    EXPECT_EQ(left, c.left);
  }
}

TEST(KeyQueue, AHeldPasteWaitsBehindTheUsersKeyAndGoesOnWhole) {
  HeadlessBackend& screen = UseHeadless();
  PushKeyBytes("t" + kBegin + "ab");
  std::string pasted;
  {
    const PasteHeldBack hold;
    PushKeyBytes("c" + kEnd); // the rest of the paste, come while it is held
    screen.Script("x");
    EXPECT_EQ(ReadKey(), 't'); // typed before the paste
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_FALSE(LastKeyPasted());
    const PasteHeldBack inner; // a hold inside a hold changes nothing
  }
  while (!KeyQueueEmpty()) {
    pasted += ReadKey();
    EXPECT_TRUE(LastKeyPasted());
  }
  EXPECT_EQ(pasted, "abc");
}
