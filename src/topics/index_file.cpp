#include "topics/index_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_identity.h"
#include "platform/files.h"
#include "state/day_page.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "store/record_layout.h"

namespace topics {

namespace {

constexpr int kNameWidth = 50;

std::string FoldLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

BookIndex& Book(int book) { return state.Books[static_cast<std::size_t>(book - 1)]; }

// The day numbers of a day line: blank-separated decimals. Anything else on the line is
// skipped, so a damaged line costs only its damaged parts.
void MarkDays(std::string_view line, BookIndex& index, int topic, int lastDay) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ')
      ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ')
      ++i;
    const std::string_view word = line.substr(start, i - start);
    if (word.empty() || word.size() > 3) continue;
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    const int day = std::stoi(std::string(word));
    if (day >= 1 && day <= lastDay) {
      index.TopicDayMap[MapSlot(topic, day)] = 1;
    }
  }
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

} // namespace

void FillIndex(const std::vector<std::string>& lines, BookIndex& index, int lastDay) {
  std::fill(index.TopicDayMap.begin(), index.TopicDayMap.end(), 0);
  for (auto& name : index.IndexTopic)
    name.clear();
  index.TopicCount = 0;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const std::string& name = lines[i];
    // A nameless topic would occur everywhere; topics past the 50th have no room.
    if (name.empty() || index.TopicCount >= kMaxTopics) continue;
    const int topic = ++index.TopicCount;
    index.IndexTopic[static_cast<std::size_t>(topic)] = name.substr(0, kNameWidth);
    if (i + 1 < lines.size()) MarkDays(lines[i + 1], index, topic, lastDay);
  }
}

int LoadIndex(int book) {
  platform::TextFile file;
  int rc = file.OpenRead(shell::startup.DataPath + store::IndexFileName(book),
                         platform::TextFile::Links::Refuse);
  if (rc != platform::io::Ok) return rc;
  // 50 topics marked on every day fill some 75 KB; a file far beyond that is no index of ours,
  // and reading it would take memory and time without end.
  if (const std::int64_t size = file.Size(); size < 0 || size > kMaxIndexBytes) {
    file.Close();
    return platform::io::ReadError;
  }
  std::vector<std::string> lines;
  std::string line;
  std::int64_t bytes = 0;
  while (!file.Eof()) {
    rc = file.ReadLine(line);
    if (rc != platform::io::Ok) break;
    bytes += static_cast<std::int64_t>(line.size()) + 1;
    if (bytes > kMaxIndexBytes) { // grown while being read
      rc = platform::io::ReadError;
      break;
    }
    lines.push_back(line);
  }
  file.Close();
  FillIndex(lines, Book(book), 365 + shell::startup.LeapFlag);
  return rc;
}

bool IndexTooLarge(int book) {
  return platform::RegularFileSize(shell::startup.DataPath + store::IndexFileName(book)) >
         kMaxIndexBytes;
}

int WriteIndex(int book) {
  const BookIndex& index = Book(book);
  if (index.TopicCount == 0) return platform::io::Ok;
  std::string text;
  for (int t = 1; t <= index.TopicCount; ++t) {
    text += index.IndexTopic[static_cast<std::size_t>(t)];
    text += "\r\n";
    for (int d = 1; d <= kDaysInMap; ++d) {
      if (index.TopicDayMap[MapSlot(t, d)] == 1) {
        text += ' ';
        text += std::to_string(d);
      }
    }
    text += "\r\n";
  }
  return platform::WriteFileReplacing(shell::startup.DataPath + store::IndexFileName(book), text);
}

bool TopicOccursInBlocks(std::string_view topic, std::string_view block1, std::string_view block2) {
  const std::string name = FoldLower(topic);
  const std::size_t marker = store::EndMarker.size();
  if (block1.substr(0, marker) == store::EndMarker) return false;
  if (Contains(FoldLower(block1), name)) return true;
  if (block2.substr(0, marker) == store::EndMarker) return false;
  return Contains(FoldLower(block2), name);
}

bool TopicOccursInEntries(std::string_view topic) {
  // Within one entry only: a name that runs from one line into the next is no occurrence.
  const std::string name = FoldLower(topic);
  const int count = std::clamp(store::DayPage.count, 0, store::kMaxEntries);
  for (int i = 1; i <= count; ++i) {
    if (Contains(FoldLower(store::DayPage.entries[static_cast<std::size_t>(i)]), name)) {
      return true;
    }
  }
  return false;
}

} // namespace topics
