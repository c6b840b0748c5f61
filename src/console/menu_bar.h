// The menu engine of the command area: a bar of titles on its top row, one pull-down at a time
// beneath it, and the current item's description on its bottom row. Each tool brings its own
// menus.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace console {

struct MenuItem {
  std::string text;        // leading blank, blank-filled to 10: " Appoint  "
  std::string description; // at most 50 characters
};

struct Menu {
  std::string title;
  int column; // screen column of the title; the pull-down stands from column - 1
  std::vector<MenuItem> items;
};

inline constexpr std::size_t kMenuDescriptionWidth = 50;

// A menu of {text, description} items, each description cut to 50 characters.
Menu MakeMenu(std::string title, int column,
              std::initializer_list<std::pair<const char*, std::string>> items);

struct MenuBehaviour {
  bool remembered = false;   // reopens on the menu and items it was left on (MenuMemory)
  bool lettersChoose = true; // a letter chooses the item whose first letter it is
  // Pasted text is not menu keys: it leaves the menus as Esc does, for the typed prompt, which
  // takes it as typed.
  bool pasteLeaves = false;
};

// Returns the chosen item trimmed and lower-cased, or a navigation command made by a key.
// Left without a choice: command "date" and key Esc. A single menu is shown on its own (no bar
// to move along) while the index utility or the clipboard menu runs.
void ShowMenu(char& key, std::string& command, const std::vector<Menu>& menus,
              MenuBehaviour behaviour = {});

} // namespace console
