/*
 * Checks how terminal input bytes become DOS-style keys, where an extended key is a NUL followed
 * by its scan code. DecodeKeys turns a whole buffer into keys in one call. KeyDecoder does the
 * same step by step: Feed may hold back an unfinished sequence or character (Pending), and Timeout
 * settles whatever is held once input goes quiet. TakeBell and TakeRepaint report flags that Feed
 * raises, and each clears its flag when read. Bracketed pastes come out as text between the
 * PasteBegin and PasteEnd marks.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

using namespace platform;

namespace {

// The brace form keeps the leading NUL, which a C string literal would end at.
std::string Ext(std::uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Shows each byte as itself when it is printable ASCII and as a backslash and its decimal value
// otherwise, each followed by a blank, so a failed comparison names the bytes: "a\x1b" prints as
// "a \27 ".
std::string Printable(const std::string& keys) {
  std::string out;
  for (unsigned char c : keys)
    out += (c < 32 || c > 126 ? "\\" + std::to_string(c) : std::string(1, c)) + " ";
  return out;
}

} // namespace

TEST(KeyDecoder, SequencesOfRealTerminals) {
  struct Case {
    const char* terminal;
    std::string bytes;
    std::string keys;
  };
  // Each case decodes its bytes in one DecodeKeys call. Sequences the decoder does not know, and
  // those carrying modifiers beyond what DOS keys have, vanish entirely, and the text around them
  // still comes through.
  const Case cases[] = {
      {"xterm up", "\x1b[A", Ext(scan::Up)},
      {"xterm app cursor down", "\x1bOB", Ext(scan::Down)},
      {"xterm left right", "\x1b[D\x1b[C", Ext(scan::Left) + Ext(scan::Right)},
      {"xterm home end", "\x1b[H\x1b[F", Ext(scan::Home) + Ext(scan::End)},
      {"xterm app home end", "\x1bOH\x1bOF", Ext(scan::Home) + Ext(scan::End)},
      {"tmux/screen home end", "\x1b[1~\x1b[4~", Ext(scan::Home) + Ext(scan::End)},
      {"rxvt home end", "\x1b[7~\x1b[8~", Ext(scan::Home) + Ext(scan::End)},
      {"ins del", "\x1b[2~\x1b[3~", Ext(scan::Ins) + Ext(scan::Del)},
      {"pgup pgdn", "\x1b[5~\x1b[6~", Ext(scan::PgUp) + Ext(scan::PgDn)},
      {"xterm F1 F4", "\x1bOP\x1bOS", Ext(scan::F1) + Ext(scan::F4)},
      {"rxvt F1 F2", "\x1b[11~\x1b[12~", Ext(scan::F1) + Ext(scan::F2)},
      {"linux console F1 F5", "\x1b[[A\x1b[[E", Ext(scan::F1) + Ext(scan::F5)},
      {"F5 F6 F10", "\x1b[15~\x1b[17~\x1b[21~", Ext(scan::F5) + Ext(scan::F6) + Ext(scan::F10)},
      {"xterm ctrl-left right", "\x1b[1;5D\x1b[1;5C", Ext(scan::CtrlLeft) + Ext(scan::CtrlRight)},
      {"rxvt ctrl-left right", "\x1bOd\x1bOc", Ext(scan::CtrlLeft) + Ext(scan::CtrlRight)},
      {"xterm ctrl-pgup pgdn", "\x1b[5;5~\x1b[6;5~", Ext(scan::CtrlPgUp) + Ext(scan::CtrlPgDn)},
      {"rxvt ctrl-pgup pgdn", "\x1b[5^\x1b[6^", Ext(scan::CtrlPgUp) + Ext(scan::CtrlPgDn)},
      {"ctrl-home end", "\x1b[1;5H\x1b[1;5F", Ext(scan::CtrlHome) + Ext(scan::CtrlEnd)},
      {"shift-tab", "\x1b[Z", Ext(scan::ShiftTab)},
      {"shift-up is up", "\x1b[1;2A", Ext(scan::Up)},
      {"backspace 127 and 8", "\x7f\x08", "\x08\x08"},
      {"enter cr and lf", "\r\n", "\r\r"},
      {"tab and ctrl-c", "\t\x03", "\t\x03"},
      {"text", "jan 5", "jan 5"},
      {"lone esc", "\x1b", "\x1b"},
      {"esc twice", "\x1b\x1b", "\x1b\x1b"},
      {"esc then arrow", "\x1b\x1b[A", "\x1b" + Ext(scan::Up)},
      // Dropped whole: unknown, modified beyond DOS, alt-keys, pastes, NUL.
      {"unknown csi", "a\x1b[99~b", "ab"},
      {"ctrl-del", "\x1b[3;5~x", "x"},
      {"alt-up", "\x1b[1;3A", ""},
      {"alt-x", "\x1bxy", "y"},
      {"long parameters", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17m!", "!"},
      {"cut short by a control byte", "\x1b[1;\rz", "\rz"},
      {"nul", std::string("a\0b", 3), "ab"},
      // UTF-8 typed text becomes code page 437 where it has the glyph.
      {"latin letters", "\xc3\xa4\xc3\xa9\xc3\x91\xc3\x9f", "\x84\x82\xa5\xe1"},
      {"pound and box line", "\xc2\xa3\xe2\x94\x82", "\x9c\xb3"},
      {"no glyph: euro, emoji", "a\xe2\x82\xac\xf0\x9f\x98\x80z", "az"},
      {"broken utf-8", "\xc3x\xa4y", "xy"},
  };
  // The expected and actual keys are compared in printable form so that a mismatch shows control
  // bytes and scan codes.
  for (const Case& c : cases)
    EXPECT_EQ(Printable(DecodeKeys(c.bytes)), Printable(c.keys)) << c.terminal;
}

// A key's bytes may arrive over several reads. Nothing is emitted for an unfinished sequence or
// character, and Pending stays true until it completes.
TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsForTheRest) {
  KeyDecoder d;
  std::string keys;
  d.Feed("\x1b", keys);
  EXPECT_TRUE(d.Pending());
  d.Feed("[1;", keys);
  EXPECT_TRUE(d.Pending());
  // This read completes the escape sequence and begins a two-byte UTF-8 character, so only
  // Ctrl-Left is emitted and the lead byte is held.
  d.Feed("5D\xc3", keys);
  EXPECT_EQ(keys, Ext(scan::CtrlLeft));
  d.Feed("\xbc", keys);
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(keys, Ext(scan::CtrlLeft) + "\x81");
}

// Timeout turns a lone pending ESC into the Esc key, but throws away a sequence that was only
// partly received.
TEST(KeyDecoder, SilenceEndsEscOrDropsAPartialSequence) {
  KeyDecoder d;
  std::string keys;
  d.Feed("\x1b", keys);
  d.Timeout(keys);
  EXPECT_EQ(keys, "\x1b");
  keys.clear();
  d.Feed("\x1b[1", keys);
  d.Timeout(keys);
  // Because the partial "\x1b[1" was dropped, this "~" is a plain character rather than the end of
  // a Home sequence.
  d.Feed("~", keys);
  EXPECT_EQ(keys, "~");
  EXPECT_FALSE(d.Pending());
}

// Quotes, dashes, the ellipsis and the no-break space become their ASCII forms. Anything with no
// glyph, and any malformed UTF-8, is dropped and raises the bell.
TEST(KeyDecoder, TypographicCharactersArePlainAndTheRestRingTheBell) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string keys;
    bool bell;
  };
  const Case cases[] = {
      {"em and en dash", "x\xe2\x80\x94y\xe2\x80\x93z", "x-y-z", false},
      {"curly single quotes", "\xe2\x80\x98x\xe2\x80\x99", "'x'", false},
      {"curly double quotes", "\xe2\x80\x9cx\xe2\x80\x9d", "\"x\"", false},
      {"no-break space is a blank, not byte 255", "x\xc2\xa0y", "x y", false},
      {"ellipsis", "so\xe2\x80\xa6", "so...", false},
      {"the code page's own letters", "M\xc3\xbcller", "M\x81ller", false},
      {"whole sentence", "Dr. M\xc3\xbcller \xe2\x80\x94 bring X-rays",
       "Dr. M\x81ller - bring X-rays", false},
      {"euro", "x\xe2\x82\xacy", "xy", true},
      {"emoji", "\xf0\x9f\x98\x80", "", true},
      {"broken utf-8", "\xc3x", "x", true},
      {"stray high byte", "\x80x", "x", true},
      {"half a character at the end", "x\xe2\x80", "x", true},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh decoder, so one case's bell cannot carry into the next.
    KeyDecoder d;
    std::string keys;
    d.Feed(c.bytes, keys);
    // Timeout settles a character cut short at the end of the input, as in the last case.
    d.Timeout(keys);
    EXPECT_EQ(Printable(keys), Printable(c.keys)) << c.what;
    EXPECT_EQ(d.TakeBell(), c.bell) << c.what;
    EXPECT_FALSE(d.TakeBell()) << c.what << ": taken once";
  }
}

// Ctrl-L is consumed and only raises the repaint flag, while other control keys such as Ctrl-K are
// passed on as keys.
TEST(KeyDecoder, CtrlLAsksForARepaintAndIsNoKey) {
  KeyDecoder d;
  std::string keys;
  d.Feed("x\x0cy", keys);
  EXPECT_EQ(keys, "xy");
  EXPECT_TRUE(d.TakeRepaint());
  EXPECT_FALSE(d.TakeRepaint());
  d.Feed("\x0b", keys); // Ctrl-K stays a key
  EXPECT_EQ(keys, "xy\x0b");
  EXPECT_FALSE(d.TakeRepaint());
}

// Inside a paste, LF and CR LF each become one CR and a tab becomes a blank. A character the code
// page lacks, or a byte that is not UTF-8, becomes one "?". Editing and steering bytes such as
// backspace, Ctrl-L, arrows and ESC are removed and ring the bell. No case raises the repaint
// flag.
TEST(KeyDecoder, BracketedPasteIsTextBetweenTwoMarks) {
  const std::string begin = Ext(scan::PasteBegin), end = Ext(scan::PasteEnd);
  struct Case {
    const char* name;
    std::string bytes;
    std::string keys;
    bool bell;
  };
  const Case cases[] = {
      {"three lines", "\x1b[200~12:30 Lunch\rsecond\rthird\x1b[201~",
       begin + "12:30 Lunch\rsecond\rthird" + end, false},
      {"LF and CR LF are one Enter each", "\x1b[200~a\nb\r\nc\r\rd\x1b[201~",
       begin + "a\rb\rc\r\rd" + end, false},
      {"letters, plain forms and one ? per lacking character",
       "\x1b[200~Zo\xc3\xab \xe2\x80\x94 \xe2\x82\xac\xf0\x9f\x98\x80\x1b[201~",
       begin + "Zo\x89 - ??" + end, false},
      {"a tab is a blank", "\x1b[200~a\tb\x1b[201~", begin + "a b" + end, false},
      {"no key that steers comes out of a paste",
       "\x1b[200~a\x7f\x08\x0c\x1b[Ab\x1b\x1b"
       "c\x1b[201~",
       begin + "abc" + end, true},
      {"a byte that is no UTF-8 is ?", "\x1b[200~a\xff\xc3(\x1b[201~",
       begin +
           "a??"
           "(" +
           end,
       false},
      {"keys after the paste are keys again", "\x1b[200~x\x1b[201~\x1b[A\x7f",
       begin + "x" + end + Ext(scan::Up) + "\x08", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    std::string keys;
    decoder.Feed(c.bytes, keys);
    decoder.Timeout(keys);
    EXPECT_EQ(Printable(keys), Printable(c.keys));
    EXPECT_EQ(decoder.TakeBell(), c.bell);
    EXPECT_FALSE(decoder.TakeRepaint());
  }
}

// When a paste is cut off after an ESC and input goes quiet, the ESC does not become an Esc key
// and no PasteEnd mark is emitted, but the bell rings.
TEST(KeyDecoder, AnEscLeftAloneInAPasteIsNoEscKey) {
  KeyDecoder decoder;
  std::string keys;
  decoder.Feed("\x1b[200~a\x1b", keys);
  decoder.Timeout(keys);
  EXPECT_EQ(Printable(keys), Printable(Ext(scan::PasteBegin) + "a"));
  EXPECT_TRUE(decoder.TakeBell());
}
