/*
 * Builds, checks, rewrites and removes the index mark as plain text. Stamps alone makes its text:
 * one "name stamp" line per day file and per index file, in a fixed order, each ended by CRLF.
 * CurrentIndexMark accepts the mark only when it equals Stamps taken now, byte for byte.
 * RemarkIndexesCurrent restamps only the named lines of a text got from CurrentIndexMark, and
 * WriteMark writes either result.
 */
#include "store/index_mark.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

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
  return !CurrentIndexMark(dataPath).empty();
}

std::string CurrentIndexMark(const std::string& dataPath) {
  platform::TextFile mark;
  if (mark.OpenRead(dataPath + kIndexMarkName, platform::TextFile::Links::Refuse) !=
      platform::io::Ok) {
    return {};
  }
  // Nine short lines: a mark of more is none of ours.
  constexpr std::int64_t kMostBytes = 4096;
  std::string text;
  const int rc = mark.ReadAll(text, kMostBytes);
  mark.Close();
  // A failed read, or a text that differs from the stamps now in any byte (a size or time changed,
  // a line missing or added), gives the empty string that means no mark.
  return rc == platform::io::Ok && text == Stamps(dataPath) ? text : std::string();
}

namespace {

void WriteMark(const std::string& dataPath, const std::string& text) {
  platform::TextFile mark;
  if (mark.Create(dataPath + kIndexMarkName) != platform::io::Ok) return;
  mark.Write(text);
  mark.Close();
}

} // namespace

void MarkIndexesCurrent(const std::string& dataPath) { WriteMark(dataPath, Stamps(dataPath)); }

void RemarkIndexesCurrent(const std::string& dataPath, const std::string& marked,
                          const std::vector<std::string>& changed) {
  std::string text;
  std::size_t at = 0;
  while (at < marked.size()) {
    // Lines are cut at CRLF, and a last line without one ends at the text's end. For example "a
    // 1\r\nb 2\r\n" gives "a 1" (at becomes 5), then "b 2" (at becomes 10, the size), which ends
    // the loop.
    const std::size_t end = std::min(marked.find("\r\n", at), marked.size());
    const std::string_view line = std::string_view(marked).substr(at, end - at);
    // The name is everything before the first blank; a line with no blank is taken whole as the
    // name.
    const std::string_view name = line.substr(0, line.find(' '));
    if (std::find(changed.begin(), changed.end(), name) == changed.end()) {
      text += line;
    } else {
      text += name;
      text += ' ';
      text += platform::FileStamp(dataPath + std::string(name));
    }
    text += "\r\n";
    at = end + 2;
  }
  WriteMark(dataPath, text);
}

int UnmarkIndexesCurrent(const std::string& dataPath) {
  const std::string path = dataPath + kIndexMarkName;
  // Nothing there is success, with no sync; the IsSymbolicLink test makes a link in the mark's
  // place go too.
  if (!platform::FileExists(path) && !platform::IsSymbolicLink(path)) return platform::io::Ok;
  int rc = platform::DeleteFile(path);
  // The directory is synced only after a good delete, so the removal is on the disk before the
  // caller goes on.
  if (rc == platform::io::Ok) rc = platform::SyncDirectory(dataPath);
  return rc;
}

} // namespace store
