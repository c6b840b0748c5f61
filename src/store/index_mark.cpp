#include "store/index_mark.h"

#include "platform/file_times.h"
#include "platform/files.h"
#include "store/record_layout.h"

namespace store {
namespace {

// One line per file: its name, then its size and time of change ("-" when it is missing).
std::string Stamps(const std::string& dataPath) {
  std::string text;
  const auto add = [&](const std::string& name) {
    text += name;
    text += ' ';
    text += platform::FileStamp(dataPath + name);
    text += "\r\n";
  };
  for (int fileNumber = 1; fileNumber <= 6; ++fileNumber)
    add(DataFileName(fileNumber));
  for (int book = 1; book <= 3; ++book)
    add(IndexFileName(book));
  return text;
}

} // namespace

bool IndexesMarkedCurrent(const std::string& dataPath) {
  platform::TextFile mark;
  if (mark.OpenRead(dataPath + kIndexMarkName, platform::TextFile::Links::Refuse) !=
      platform::io::Ok) {
    return false;
  }
  std::string text, line;
  while (!mark.Eof() && mark.ReadLine(line) == platform::io::Ok) {
    text += line;
    text += "\r\n";
  }
  mark.Close();
  return text == Stamps(dataPath);
}

void MarkIndexesCurrent(const std::string& dataPath) {
  platform::TextFile mark;
  if (mark.Create(dataPath + kIndexMarkName) != platform::io::Ok) return;
  mark.Write(Stamps(dataPath));
  mark.Close();
}

int UnmarkIndexesCurrent(const std::string& dataPath) {
  const std::string path = dataPath + kIndexMarkName;
  if (!platform::FileExists(path) && !platform::IsSymbolicLink(path)) return platform::io::Ok;
  int rc = platform::DeleteFile(path);
  if (rc == platform::io::Ok) rc = platform::SyncDirectory(dataPath);
  return rc;
}

} // namespace store
