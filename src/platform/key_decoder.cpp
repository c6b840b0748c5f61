#include "platform/key_decoder.h"

#include <cstdint>

#include "platform/code_page_text.h"
#include "platform/keyboard.h"
#include "platform/plain_forms.h"

namespace platform {
namespace {

constexpr char kEsc = 0x1B;
constexpr char kCtrlL = 0x0C;
constexpr std::size_t kLongestSequence = 32; // anything longer is noise, dropped

struct SequenceKey {
  std::string_view sequence; // the bytes after ESC
  std::uint8_t scan;
};

// What xterm, tmux/screen, rxvt and the Linux console send for the keys DOS knew. Keys with a
// modifier parameter (ESC [ 1 ; 5 D) are reduced to these first; see ModifiedKey.
constexpr SequenceKey kSequences[] = {
    {"[A", scan::Up},
    {"[B", scan::Down},
    {"[C", scan::Right},
    {"[D", scan::Left},
    {"OA", scan::Up},
    {"OB", scan::Down},
    {"OC", scan::Right},
    {"OD", scan::Left},
    {"[H", scan::Home},
    {"[F", scan::End},
    {"OH", scan::Home},
    {"OF", scan::End},
    {"[1~", scan::Home},
    {"[7~", scan::Home},
    {"[4~", scan::End},
    {"[8~", scan::End},
    {"[2~", scan::Ins},
    {"[3~", scan::Del},
    {"[5~", scan::PgUp},
    {"[6~", scan::PgDn},
    {"OP", scan::F1},
    {"OQ", scan::F2},
    {"OR", scan::F3},
    {"OS", scan::F4},
    {"[11~", scan::F1},
    {"[12~", scan::F2},
    {"[13~", scan::F3},
    {"[14~", scan::F4},
    {"[15~", scan::F5},
    {"[17~", scan::F6},
    {"[18~", scan::F7},
    {"[19~", scan::F8},
    {"[20~", scan::F9},
    {"[21~", scan::F10},
    {"[[A", scan::F1},
    {"[[B", scan::F2},
    {"[[C", scan::F3},
    {"[[D", scan::F4},
    {"[[E", scan::F5},
    {"[Z", scan::ShiftTab},
    // rxvt: Ctrl-arrows in the keypad form, Shift-arrows in lower case.
    {"Od", scan::CtrlLeft},
    {"Oc", scan::CtrlRight},
    {"[a", scan::Up},
    {"[b", scan::Down},
    {"[c", scan::Right},
    {"[d", scan::Left},
};

struct CtrlKey {
  std::uint8_t plain, withCtrl;
};
constexpr CtrlKey kCtrlKeys[] = {
    {scan::Left, scan::CtrlLeft}, {scan::Right, scan::CtrlRight}, {scan::PgUp, scan::CtrlPgUp},
    {scan::PgDn, scan::CtrlPgDn}, {scan::Home, scan::CtrlHome},   {scan::End, scan::CtrlEnd},
};

int Lookup(std::string_view sequence) {
  for (const SequenceKey& k : kSequences)
    if (k.sequence == sequence) return k.scan;
  return -1;
}

int WithModifiers(int plain, int modifier) {
  if (plain < 0) return -1;
  const int bits = modifier - 1;            // 1 shift, 2 alt, 4 ctrl
  if (bits == 0 || bits == 1) return plain; // Shift adds nothing a DOS key had
  if (bits == 4) {
    for (const CtrlKey& k : kCtrlKeys)
      if (k.plain == plain) return k.withCtrl;
  }
  return -1;
}

// A sequence with a modifier: xterm's "[1;5D", "[5;5~", "O5P", or rxvt's "[5^" (Ctrl) and
// "[5$" (Shift). The key without the modifier is looked up, then the modifier applied.
int ModifiedKey(std::string_view sequence) {
  const char intro = sequence.front();
  const char final = sequence.back();
  std::string_view params = sequence.substr(1, sequence.size() - 2);
  std::string_view first = params, second;
  if (const auto semi = params.find(';'); semi != std::string_view::npos) {
    first = params.substr(0, semi);
    second = params.substr(semi + 1);
  } else if (intro == 'O') {
    second = params; // "O5P"
    first = {};
  }
  int modifier = 1;
  if (!second.empty()) {
    modifier = 0;
    for (char c : second) {
      if (c < '0' || c > '9' || modifier > 16) return -1;
      modifier = modifier * 10 + (c - '0');
    }
  }
  if (final == '^' || final == '$') {
    if (!second.empty()) return -1;
    return WithModifiers(Lookup("[" + std::string(first) + "~"), final == '^' ? 5 : 2);
  }
  if (final == '~') return WithModifiers(Lookup("[" + std::string(first) + "~"), modifier);
  if (!first.empty() && first != "1") return -1;
  int plain = Lookup(std::string("[") + final);
  if (plain < 0) plain = Lookup(std::string("O") + final);
  return WithModifiers(plain, modifier);
}

void PushScan(int scan, std::string& keys) {
  if (scan < 0) return; // a key DOS had no code for: dropped whole
  keys += '\0';
  keys += static_cast<char>(scan);
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

} // namespace

void KeyDecoder::Feed(std::string_view bytes, std::string& keys) {
  for (char b : bytes)
    FeedByte(static_cast<unsigned char>(b), keys);
}

void KeyDecoder::FeedPastedByte(unsigned char b, std::string& keys) {
  const bool afterCr = afterCr_;
  afterCr_ = b == '\r';
  if (b == '\r' || (b == '\n' && !afterCr)) {
    keys += key::Enter;
  } else if (b == '\n') {
    // the LF of a CR LF
  } else if (b == '\t') {
    keys += ' ';
  } else if (b < 0x20 || b == 0x7F) {
    bell_ = true;
  } else if (b < 0x80) {
    keys += static_cast<char>(b);
  } else {
    keys += '?'; // a byte that begins no character
  }
}

void KeyDecoder::FeedByte(unsigned char b, std::string& keys) {
  if (partial_.empty() && pasting_ && b != kEsc && !(b >= 0xC2 && b <= 0xF4)) {
    FeedPastedByte(b, keys);
    return;
  }
  if (partial_.empty()) {
    if (b == kEsc || (b >= 0xC2 && b <= 0xF4)) {
      partial_ += static_cast<char>(b);
    } else if (b == 0x7F || b == 0x08) {
      keys += key::Backspace; // terminals differ in what Backspace sends
    } else if (b == '\r' || b == '\n') {
      keys += key::Enter;
    } else if (b == kCtrlL) {
      repaint_ = true;
    } else if (b != 0 && b < 0x80) {
      // A NUL would read as the start of an extended key.
      keys += static_cast<char>(b);
    } else if (b >= 0x80) {
      bell_ = true; // a stray high byte is no character: said, not typed
    }
    return;
  }

  if (partial_[0] != kEsc) { // inside a UTF-8 character
    if ((b & 0xC0) == 0x80) {
      partial_ += static_cast<char>(b);
      if (partial_.size() == Utf8Length(static_cast<unsigned char>(partial_[0]))) FinishUtf8(keys);
    } else {
      partial_.clear(); // a broken character: said, then the byte taken on its own
      if (pasting_) {
        keys += '?';
      } else {
        bell_ = true;
      }
      FeedByte(b, keys);
    }
    return;
  }

  if (partial_.size() == 1) {
    if (b == '[' || b == 'O') {
      partial_ += static_cast<char>(b);
    } else if (pasting_) {
      partial_.clear(); // no Esc key comes out of a paste; the byte after it is text again
      bell_ = true;
      FeedByte(b, keys);
    } else if (b == kEsc) {
      keys += key::Esc; // Esc pressed twice; the second may begin a sequence
    } else {
      partial_.clear(); // Alt with a key: no DOS code, dropped whole
    }
    return;
  }

  const bool linuxFunctionKey = partial_ == "\x1b[[";
  if (partial_ == "\x1b[" && b == '[') {
    partial_ += static_cast<char>(b);
  } else if ((b >= 0x40 && b <= 0x7E) || b == '$') {
    partial_ += static_cast<char>(b);
    FinishEscape(keys);
  } else if (!linuxFunctionKey && b >= 0x20 && b <= 0x3F) {
    // Past the longest real key the rest is only counted off, up to its final byte.
    if (partial_.size() < kLongestSequence) {
      partial_ += static_cast<char>(b);
    } else {
      overlong_ = true;
    }
  } else {
    // A byte that cannot belong to a sequence: drop what came so far, then take the byte.
    partial_.clear();
    overlong_ = false;
    FeedByte(b, keys);
  }
}

void KeyDecoder::FinishEscape(std::string& keys) {
  const std::string sequence = partial_.substr(1);
  partial_.clear();
  if (overlong_) {
    overlong_ = false;
    return;
  }
  if (sequence == "[200~" || sequence == "[201~") {
    pasting_ = sequence == "[200~";
    afterCr_ = false;
    PushScan(pasting_ ? scan::PasteBegin : scan::PasteEnd, keys);
    return;
  }
  if (pasting_) {
    bell_ = true; // a key sequence inside pasted text steers nothing
    return;
  }
  int scan = Lookup(sequence);
  if (scan < 0 && sequence.size() >= 3) scan = ModifiedKey(sequence);
  PushScan(scan, keys);
}

void KeyDecoder::FinishUtf8(std::string& keys) {
  const auto* p = reinterpret_cast<const unsigned char*>(partial_.data());
  const std::size_t n = partial_.size();
  char32_t ch = p[0] & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < n; ++i)
    ch = (ch << 6) | (p[i] & 0x3F);
  partial_.clear();
  afterCr_ = false;
  // An overlong form (E0 80 80 for NUL), a surrogate or a value past U+10FFFF names no
  // character: it is refused as one the code page lacks, never passed on as a control byte.
  const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  const bool valid = ch >= least && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
  std::string spelling;
  if (!valid || SpellInCodePage(ch, spelling) == CodePageFit::Lacking) {
    // Typed, the character is refused with the bell; pasted, it keeps its place as "?".
    if (pasting_) {
      keys += '?';
    } else {
      bell_ = true;
    }
  } else {
    keys += spelling;
  }
}

bool KeyDecoder::TakeBell() {
  const bool bell = bell_;
  bell_ = false;
  return bell;
}

bool KeyDecoder::TakeRepaint() {
  const bool repaint = repaint_;
  repaint_ = false;
  return repaint;
}

void KeyDecoder::Timeout(std::string& keys) {
  if (partial_ == "\x1b") {
    if (pasting_) {
      bell_ = true;
    } else {
      keys += key::Esc;
    }
  }
  if (!partial_.empty() && partial_[0] != kEsc) { // half a character
    if (pasting_) {
      keys += '?';
    } else {
      bell_ = true;
    }
  }

  partial_.clear();
  overlong_ = false;
}

std::string DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  std::string keys;
  decoder.Feed(bytes, keys);
  decoder.Timeout(keys);
  return keys;
}

} // namespace platform
