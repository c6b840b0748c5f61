// The engine behind every line editor of kal and VSK. It lives apart from the key reader so
// that VSK can link it: the caller hands in where keys come from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// One key as the editor sees it: a character, or 0 and the scan code of an extended key.
struct EditKey {
  char key = 0;
  std::uint8_t scanCode = 0;
};
using EditKeySource = EditKey();
// Turns a navigation key into its command (kal's NavKeyCommand). Handed in by kal's forms, so
// that VSK, which has no navigation, links none of it.
using NavCommandSource = void(std::uint8_t scanCode, char& key, std::string& command);

// Edit: the caller's text is on screen and may be replaced on the first key (ReplaceOnType).
// Prompt: a fresh answer; Enter/Esc on an empty field may give the book name or "menubar".
// Vsk: a fresh answer, no navigation keys, Esc only clears, indicator at the top left.
enum class EditForm { Edit, Prompt, Vsk };

// Edits text in place at the cursor until Enter (or a navigation key under NavKeysAsCommands).
// length: the characters of text that count as content; maxLength is clamped to 1..255.
// bookName: the text Enter on an empty field gives under EnterGivesBookName (Prompt form).
// navCommand: the navigation key translation of kal's forms; none, no navigation keys.
void RunLineEditor(EditForm form, EditKeySource& readKey, std::string& text, int length,
                   int maxLength, bool& insertMode, std::string_view bookName = {},
                   NavCommandSource* navCommand = nullptr);

// The "i on"/"i off" mark of kal's editors at screen column 74, row 2: white on the installed
// background, else on the background in force (black on a monochrome screen).
void DrawInsertIndicator(bool insertMode);
// The mark sits on the header row, whose background only kal knows (its book's); a prompt's
// own background (black on cyan for a search) would put a patch of it into the header.
void InstallIndicatorBackground(int (*background)());

} // namespace console
