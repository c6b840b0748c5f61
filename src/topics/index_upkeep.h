#pragma once

namespace topics {
void RefreshDayInIndex();
void SaveBookIndex(int book);
void OpenBookIndex(int book);

// The end of an index write the user cannot complete: line, "Press any key to exit", a key.
[[noreturn]] void ExitAfterKey(const char* line);
bool IsAbort(char key); // "A" or "a" at a continue/abort question
} // namespace topics
