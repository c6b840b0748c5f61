// The fixed texts of the four menu sets, built afresh for every call of the menu engine so the
// descriptions name the current year, book and switch states.
#pragma once

#include <string>
#include <vector>

namespace commands {

struct MenuItem {
  std::string text;        // leading blank, blank-filled to 10: " Appoint  "
  std::string description; // at most 50 characters
};

struct Menu {
  std::string title;
  int column; // screen column of the title; the pull-down stands from column - 1
  std::vector<MenuItem> items;
};

// Set 1 main bar, 2 index utility, 3 clipboard, 4 colours; any other number gives no menus.
std::vector<Menu> BuildMenuSet(int set);

} // namespace commands
