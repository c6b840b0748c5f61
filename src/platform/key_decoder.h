// Turns the bytes a terminal sends for keys into DOS key bytes: a character, or 0 and a scan
// code for an extended key. Fed from any byte source, so the sequences of real terminals can be
// fed as strings.
//
// Bracketed paste: what the terminal sends between ESC [200~ and ESC [201~ is text, put between
// the marks scan::PasteBegin and scan::PasteEnd. A line end in it (CR, LF or CR LF) is Enter, a
// tab a blank, a character the code page lacks "?"; no byte of it is a key that steers (Esc,
// Backspace, a sequence, Ctrl-L): those are left out and the bell is due.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class KeyDecoder {
public:
  // Decodes bytes; the DOS key bytes of every key completed so far are appended to keys.
  void Feed(std::string_view bytes, std::string& keys);
  // No byte came within the escape delay: a lone Esc is the Esc key; any other unfinished
  // sequence is dropped.
  void Timeout(std::string& keys);
  // A sequence (or a UTF-8 character) has begun and waits for more bytes.
  bool Pending() const { return !partial_.empty(); }
  // A typed character the code page has no glyph for came since the last call: it was left out
  // and the bell is due.
  bool TakeBell();
  // Ctrl-L came since the last call: the whole terminal is to be painted again. The key itself
  // is not passed on.
  bool TakeRepaint();

private:
  void FeedByte(unsigned char b, std::string& keys);
  void FinishEscape(std::string& keys);
  void FinishUtf8(std::string& keys);
  void FeedPastedByte(unsigned char b, std::string& keys);
  std::string partial_;
  bool overlong_ = false; // the sequence outgrew any key; it is being skipped
  bool pasting_ = false;  // between the marks of a bracketed paste
  bool afterCr_ = false;  // in a paste, the byte before was a CR (a LF after it adds nothing)
  bool bell_ = false;
  bool repaint_ = false;
};

// Decodes a whole string as if the terminal then fell silent (test and tool convenience).
std::string DecodeKeys(std::string_view bytes);

} // namespace platform
