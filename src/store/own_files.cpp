/*
 * Finds which of a year's own files, or of the caller's extra files, a given path would write to.
 * It matches by file identity first, and by name and directory second.
 */
#include "store/own_files.h"

#include "platform/file_identity.h"
#include "store/index_mark.h"
#include "store/record_journal.h"
#include "store/record_layout.h"
#include "store/year_recovery.h"

namespace store {

std::vector<std::string> YearFileNames() {
  std::vector<std::string> names;
  for (int fileNumber = 1; fileNumber <= 6; ++fileNumber)
    names.emplace_back(DataFileName(fileNumber));
  for (int book = 1; book <= 3; ++book)
    names.emplace_back(IndexFileName(book));
  names.emplace_back("displcal.dat");
  names.emplace_back(kJournalName);
  names.emplace_back(kFormattingMarkName);
  names.emplace_back(kIndexMarkName);
  return names;
}

std::string OwnFileAt(const std::string& path, const std::string& dataPath,
                      const std::vector<std::string>& others) {
  if (path.empty()) return {};
  std::vector<std::string> own;
  for (const std::string& name : YearFileNames())
    own.push_back(dataPath + name);
  for (const std::string& other : others) {
    if (!other.empty()) own.push_back(other);
  }
  for (const std::string& file : own) {
    if (platform::SameFile(path, file)) return file;
  }
  // Not there yet: it would be made under its name in the directory it names.
  const std::string written = platform::WrittenPath(path);
  const std::string name = platform::NameOf(written);
  for (const std::string& file : own) {
    if (name == platform::NameOf(file) &&
        platform::SameFile(platform::DirectoryOf(written), platform::DirectoryOf(file))) {
      return file;
    }
  }
  return {};
}

} // namespace store
