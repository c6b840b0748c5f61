/*
 * Converts text between the stored code page 437 bytes and UTF-8, both ways. Decoding copies runs
 * of printable ASCII as they are and turns every other byte into its screen glyph. Strict encoding
 * stops at the first invalid sequence, control character or character the code page cannot spell.
 * Imported encoding never fails: it puts "?" for what it cannot place and counts each one in the
 * caller's unmapped.
 */
#include "cli/text_codec.h"

#include <cstdint>
#include <cstdio>

#include "platform/code_page_text.h"
#include "platform/cp437.h"
#include "platform/plain_forms.h"
#include "platform/utf8.h"

namespace cli {

std::string Utf8OfCodePage(std::string_view bytes) {
  std::string out;
  // Only a capacity hint, since each non-ASCII byte grows to several UTF-8 bytes; appending grows
  // the string past it as needed.
  out.reserve(bytes.size() + bytes.size() / 4);
  AppendUtf8OfCodePage(out, bytes);
  return out;
}

// Runs of printable ASCII, their own glyphs, go in whole.
void AppendUtf8OfCodePage(std::string& out, std::string_view bytes) {
  // run is where the pending printable run starts. For "ab\x01c", at i = 2 it appends "ab" and
  // then the glyph of 0x01, and sets run to 3; the loop's tail then appends "c".
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7F) continue;
    out.append(bytes.data() + run, i - run);
    platform::AppendUtf8(out, platform::Cp437ToUnicode(byte));
    run = i + 1;
  }
  out.append(bytes.data() + run, bytes.size() - run);
}

bool CodePageOfUtf8(std::string_view utf8, std::string& bytes, std::string& why) {
  bytes.clear();
  std::string spelling;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    if (!platform::NextUtf8Character(utf8, i, ch)) {
      why = "the text is not valid UTF-8";
      return false;
    }
    // Refuses C0 controls (tab and line breaks among them), DEL and the C1 range before any
    // spelling is looked up.
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) {
      why = "the text holds a control character";
      return false;
    }
    // A spelling may be more than one byte. On any refusal, bytes keeps what was built up to that
    // point.
    if (platform::SpellInCodePage(ch, spelling) == platform::CodePageFit::Lacking) {
      char code[16];
      // For example, 0x20AC prints as "U+20AC". Code points above 0xFFFF print with more digits,
      // which still fit the buffer.
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
      std::string shown;
      platform::AppendUtf8(shown, ch);
      why = "the text holds \"" + shown + "\" (" + code + "), a character the code page lacks";
      return false;
    }
    bytes += spelling;
  }
  return true;
}

namespace {

// The code page byte whose glyph is ch, control bytes included; -1 for none.
int GlyphByte(char32_t ch) {
  // Printable ASCII is itself. Then the table's high bytes are tried, then the glyphs of control
  // bytes 0x00 to 0x1F, then that of 0x7F.
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  const int high = platform::UnicodeToCp437(ch);
  if (high >= 0) return high;
  for (int byte = 0; byte < 0x20; ++byte)
    if (platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte)) == ch) return byte;
  if (platform::Cp437ToUnicode(0x7F) == ch) return 0x7F;
  return -1;
}

} // namespace

std::string CodePageOfImported(std::string_view utf8, bool exactGlyphs, int& unmapped) {
  std::string bytes;
  bytes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    char32_t ch = 0;
    if (!platform::NextUtf8Character(utf8, i, ch)) {
      bytes += '?';
      ++unmapped;
      // Restarts one byte past where the bad sequence began, whatever NextUtf8Character left in i,
      // so each bad byte becomes exactly one "?".
      i = at + 1;
      continue;
    }
    // Tried before the tab, line-break and plain-form rules, so a glyph the code page shows always
    // turns back into its own byte.
    if (exactGlyphs) {
      if (const int byte = GlyphByte(ch); byte >= 0) {
        bytes += static_cast<char>(byte);
        continue;
      }
    }
    if (ch == '\t' || ch == '\n' || ch == '\r') {
      bytes += ' ';
    } else if (ch >= 0x20 && ch < 0x7F) {
      bytes += static_cast<char>(ch);
    } else if (const std::string_view plain = platform::PlainFormOf(ch); !plain.empty()) {
      bytes += plain;
    } else if (const int byte = ch >= 0xA0 ? platform::UnicodeToCp437(ch) : -1; byte >= 0) {
      bytes += static_cast<char>(byte);
    } else {
      bytes += '?';
      ++unmapped;
    }
  }
  return bytes;
}

} // namespace cli
