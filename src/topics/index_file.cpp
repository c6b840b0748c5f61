#include "topics/index_file.h"

#include <algorithm>
#include <string>
#include <string_view>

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

// Calls topic(name line, day line, where the next topic starts) for each pair of lines, without
// their line ends (LF or CR LF; the last line may have none), until it answers false.
template <class Topic> void ForEachTopic(std::string_view text, Topic topic) {
  const auto lineAt = [&](std::size_t at, std::size_t& next) {
    const std::size_t lf = text.find('\n', at);
    next = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string_view line = text.substr(at, (lf == std::string_view::npos ? text.size() : lf) - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = 0;
    const std::string_view name = lineAt(at, next);
    std::string_view days;
    if (next < text.size()) days = lineAt(next, next);
    if (!topic(name, days, next)) return;
    at = next;
  }
}

// The days of topic t as a day line: " 5 32" (no line end).
std::string DayLineOf(const BookIndex& index, int topic, int lastDay) {
  std::string line;
  for (int d = 1; d <= lastDay; ++d) {
    if (index.TopicDayMap[MapSlot(topic, d)] == 1) {
      line += ' ';
      line += std::to_string(d);
    }
  }
  return line;
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

} // namespace

void FillIndex(std::string_view text, BookIndex& index, int lastDay) {
  ClearMarks(index.TopicDayMap);
  for (auto& name : index.IndexTopic)
    name.clear();
  for (auto& name : index.LongName)
    name.clear();
  index.TopicCount = 0;
  index.KeptTail.clear();
  index.TopicsBeyond = 0;
  ForEachTopic(text, [&](std::string_view name, std::string_view days, std::size_t next) {
    // A nameless topic would occur everywhere.
    if (name.empty()) return true;
    const int topic = ++index.TopicCount;
    index.IndexTopic[static_cast<std::size_t>(topic)] = name.substr(0, kNameWidth);
    if (name.size() > kNameWidth) index.LongName[static_cast<std::size_t>(topic)] = name;
    MarkDays(days, index, topic, lastDay);
    if (topic < kMaxTopics) return true;
    // No room for more: what follows is kept as it is, to be written back after the 50.
    index.KeptTail = text.substr(next);
    ForEachTopic(index.KeptTail, [&](std::string_view beyond, std::string_view, std::size_t) {
      if (!beyond.empty()) ++index.TopicsBeyond;
      return true;
    });
    return false;
  });
}

const std::string& NameLineOf(const BookIndex& index, int topic) {
  const std::string& name = index.IndexTopic[static_cast<std::size_t>(topic)];
  const std::string& whole = index.LongName[static_cast<std::size_t>(topic)];
  if (name.size() == kNameWidth && whole.size() > kNameWidth &&
      whole.compare(0, kNameWidth, name) == 0) {
    return whole;
  }
  return name;
}

void ForgetDays(BookIndex& index) {
  ClearMarks(index.TopicDayMap);
  std::string names;
  ForEachTopic(index.KeptTail, [&](std::string_view name, std::string_view, std::size_t) {
    if (name.empty()) return true;
    names += name;
    names += "\r\n\r\n";
    return true;
  });
  index.KeptTail = names;
}

std::string IndexText(const BookIndex& index) {
  std::string text;
  for (int t = 1; t <= index.TopicCount; ++t) {
    text += NameLineOf(index, t);
    text += "\r\n";
    text += DayLineOf(index, t, kDaysInMap);
    text += "\r\n";
  }
  return text + index.KeptTail;
}

int LoadIndex(int book) {
  platform::TextFile file;
  int rc = file.OpenRead(shell::startup.DataPath + store::IndexFileName(book),
                         platform::TextFile::Links::Refuse);
  if (rc != platform::io::Ok) return rc;
  // Read whole, line ends and all: what kal does not use is written back byte for byte. 50
  // topics marked on every day fill some 75 KB; a file far beyond that is no index of ours, and
  // reading it would take memory and time without end.
  std::string text;
  rc = file.ReadAll(text, kMaxIndexBytes);
  file.Close();
  if (rc == platform::io::ReadError && static_cast<std::int64_t>(text.size()) > kMaxIndexBytes) {
    return rc;
  }
  FillIndex(text, Book(book), 365 + shell::startup.LeapFlag);
  return rc;
}

bool IndexTooLarge(int book) {
  return platform::RegularFileSize(shell::startup.DataPath + store::IndexFileName(book)) >
         kMaxIndexBytes;
}

int WriteIndex(int book) {
  const BookIndex& index = Book(book);
  if (index.TopicCount == 0) return platform::io::Ok;
  return platform::WriteFileReplacing(shell::startup.DataPath + store::IndexFileName(book),
                                      IndexText(index));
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
