// Loading and saving the current day page (record TargetDay of file FileNumber).
#pragma once

namespace store {

void LoadDayPage();  // ends the program in an orderly way when the file cannot be read
void SaveDayPage();  // applies deletions and the move, writes and flushes the record

}  // namespace store
