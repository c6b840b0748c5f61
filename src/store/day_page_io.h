// Loading and saving the current day page (record TargetDay of file FileNumber).
#pragma once

namespace store {

void LoadDayPage(); // ends the program in an orderly way when the file cannot be read
// The read of LoadDayPage without a word on the screen: a DOS result code, and the DayPage
// untouched unless it is Ok.
int ReadDayPage();
void SaveDayPage(); // applies deletions and the move, writes and flushes the record
// The same without a word or a question, for an end that cannot ask (the terminal closed);
// false when the page could not be written.
bool SaveDayPageQuietly();

} // namespace store
