/*
 * Finds the plain form of a typographic character by a linear search of a short table of code
 * points and their replacement text.
 */
#include "platform/plain_forms.h"

namespace platform {
namespace {

struct PlainForm {
  char32_t ch;
  std::string_view plain;
};
// Each entry is one code point; a form may be longer than one byte, as the ellipsis's three dots.
constexpr PlainForm kPlainForms[] = {
    {0x2010, "-"}, {0x2011, "-"},  {0x2012, "-"},  {0x2013, "-"},   {0x2014, "-"},
    {0x2015, "-"}, {0x2212, "-"},  {0x2018, "'"},  {0x2019, "'"},   {0x201A, "'"},
    {0x2032, "'"}, {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},  {0x2033, "\""},
    {0x00A0, " "}, {0x2007, " "},  {0x202F, " "},  {0x2026, "..."},
};

} // namespace

std::string_view PlainFormOf(char32_t ch) {
  for (const PlainForm& p : kPlainForms)
    if (p.ch == ch) return p.plain;
  return {};
}

} // namespace platform
