// Telling the user, once per index file, that a book's index holds more than kal uses: topics
// beyond the 50th, or names longer than 50 characters. Nothing of it is lost (the file keeps it
// all when written back), but searches and the printout see only what is used.
#pragma once

#include <string>
#include <vector>

#include "state/topic_state.h"

namespace topics {

// The lines of the notice for a loaded index (code page text; the path already in it), empty
// when nothing was cut. At most a screen's worth: a long list of names ends in "and n more".
std::vector<std::string> IndexCutLines(const BookIndex& index, const std::string& bookName,
                                       const std::string& shownPath);

// Shows the notice for book (1..3) under the load's "Please wait.." and waits for a key, when
// its index was cut and this file was not told of before in this run.
void TellIndexCut(int book);

} // namespace topics
