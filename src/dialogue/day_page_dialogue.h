// Loading and saving the current day page with the questions a failing disk asks.
#pragma once

namespace dialogue {

void LoadDayPage(); // ends the program in an orderly way when the file cannot be read
void SaveDayPage(); // applies deletions and the move, writes and flushes the record

} // namespace dialogue
