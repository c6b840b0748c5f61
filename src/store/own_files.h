// The files of a year and of kal's own set-up, which only their own saves may write: no
// output a user names (an export, the text dump, a printer file) may land on one of them.
#pragma once

#include <string>
#include <vector>

namespace store {

// The names a year's directory holds for kal: the six day files, the three topic indexes,
// the calendar picture, the save journal, the mark of indexes behind their pages and VSK's mark
// of a formatting under way.
std::vector<std::string> YearFileNames();

// Which of those files in dataPath, or of the files in `others` (the start-up file), a write to
// path would reach, however path is spelt: the same device and inode, so a relative name, "..",
// a symbolic or a hard link hides none of them. A path that does not exist yet counts when it
// would be made in the data directory under one of the year's names. The file's own path as
// kal names it ("…/calendy.dat"), or "" when path is none of them.
std::string OwnFileAt(const std::string& path, const std::string& dataPath,
                      const std::vector<std::string>& others = {});

} // namespace store
