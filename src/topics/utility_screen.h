// The index utility's part of the screen: rows 16 to 25 under the menu bar. Positions given
// here are screen positions.
#pragma once

#include <string>
#include <string_view>

namespace topics {

constexpr int kAreaTop = 16;
constexpr int kAreaBottom = 25;

void UseUtilityArea();           // window rows 16-25, cursor at its top left
void AreaGoto(int col, int row); // a screen position inside the area
void ClearArea();                // clears the area in the page background
void WriteHeading();             // "Index Utility for <year> <book>" on its first row
std::string BookName();          // the current book, "appointments" ...
int CurrentBook();               // 1..3
void WaitForAnyKey();            // a key through the key reader (clock running)

} // namespace topics
