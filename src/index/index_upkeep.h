/*
 * Declares three functions of the topics namespace that work on a book's topic index.
 */
#pragma once

namespace topics {
void RefreshDayInIndex();
void SaveBookIndex(int book);
void OpenBookIndex(int book);
}
