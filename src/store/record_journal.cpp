#include "store/record_journal.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "store/record_layout.h"

namespace store {

namespace {

// "KALJOURNAL 2 <sequence> <file> <day> <checksum>": an entry of this program. Version 1 (no
// sequence number) was written by earlier versions, one journal per save; it is still read.
constexpr std::string_view kMagic = "KALJOURNAL";

struct Entry {
  int version = 0;
  std::uint64_t sequence = 0;
  int fileNumber = 0;
  int targetDay = 0;
  std::string record;
};

// FNV-1a over the sequence number (version 2), the place and the record: an entry cut
// anywhere, or changed in any byte, fails the check.
std::uint64_t Checksum(const Entry& e) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  if (e.version >= 2) {
    for (int shift = 0; shift < 64; shift += 8)
      add(static_cast<unsigned char>(e.sequence >> shift));
  }
  add(static_cast<unsigned char>(e.fileNumber));
  add(static_cast<unsigned char>(e.targetDay & 0xff));
  add(static_cast<unsigned char>(e.targetDay >> 8));
  for (char c : e.record)
    add(static_cast<unsigned char>(c));
  return hash;
}

void AppendNumber(std::string& out, std::uint64_t value, int base = 10) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
  out.append(digits, end);
}

// The entry's two records: its head, then the record.
std::string EntryBytes(const Entry& e) {
  std::string head(kMagic);
  head += " 2 ";
  AppendNumber(head, e.sequence);
  head += ' ';
  AppendNumber(head, static_cast<std::uint64_t>(e.fileNumber));
  head += ' ';
  AppendNumber(head, static_cast<std::uint64_t>(e.targetDay));
  head += ' ';
  AppendNumber(head, Checksum(e), 16);
  head.resize(kRecordSize, ' ');
  return head + e.record;
}

// The next blank-separated word of text, taken off its front.
std::string_view NextWord(std::string_view& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return text = {};
  text.remove_prefix(start);
  const std::size_t end = std::min(text.find(' '), text.size());
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

template <class Number> bool ParseNumber(std::string_view word, Number& value, int base = 10) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return error == std::errc() && end == word.data() + word.size() && !word.empty();
}

// A whole entry of either version from the journal's two records; false for anything else.
bool ParseEntry(std::string_view head, std::string_view record, Entry& e) {
  std::uint64_t sum = 0;
  if (NextWord(head) != kMagic) return false;
  const std::string_view version = NextWord(head);
  if (version == "2") {
    e.version = 2;
    if (!ParseNumber(NextWord(head), e.sequence)) return false;
  } else if (version == "1") {
    e.version = 1;
  } else {
    return false;
  }
  if (!ParseNumber(NextWord(head), e.fileNumber) || !ParseNumber(NextWord(head), e.targetDay) ||
      !ParseNumber(NextWord(head), sum, 16) || !NextWord(head).empty()) {
    return false;
  }
  e.record.assign(record);
  return e.fileNumber >= 1 && e.fileNumber <= 6 && e.targetDay >= 1 && e.targetDay <= 184 &&
         sum == Checksum(e);
}

// The journal's entry: whole false (and io::Ok) for a torn or foreign one. A missing journal
// is FileNotFound.
int ReadEntry(platform::RecordFile& journal, bool& whole, Entry& e) {
  std::string both(2 * kRecordSize, ' ');
  std::int64_t records = 0;
  whole = false;
  int rc = journal.RecordCount(records);
  if (rc != platform::io::Ok || records < 2) return rc;
  rc = journal.Seek(0);
  if (rc == platform::io::Ok) rc = journal.ReadMany(both.data(), 2);
  if (rc != platform::io::Ok) return rc;
  whole = ParseEntry(std::string_view(both).substr(0, kRecordSize),
                     std::string_view(both).substr(kRecordSize), e);
  return platform::io::Ok;
}

int WriteInPlace(platform::RecordFile& file, int targetDay, const std::string& record) {
  int rc = file.Seek(targetDay - 1);
  if (rc == platform::io::Ok) rc = file.Write(record.data());
  if (rc == platform::io::Ok) rc = file.FlushData();
  return rc;
}

// Whether the entry's record is what its place holds; read through open where that is the
// entry's file, open already.
bool InPlace(const std::string& dataPath, const Entry& e, platform::RecordFile* open) {
  platform::RecordFile own;
  platform::RecordFile& file = open != nullptr ? *open : own;
  std::string stored(kRecordSize, ' ');
  const bool read = (open != nullptr ||
                     file.Open(dataPath + DataFileName(e.fileNumber), false) == platform::io::Ok) &&
                    file.Seek(e.targetDay - 1) == platform::io::Ok &&
                    file.Read(stored.data()) == platform::io::Ok;
  return read && stored == e.record;
}

// Puts a whole entry's record in place unless it is there already (open: as for InPlace).
int FinishEntry(const std::string& dataPath, const Entry& e, platform::RecordFile* open = nullptr) {
  if (InPlace(dataPath, e, open)) return platform::io::Ok;
  platform::RecordFile file;
  const int rc = file.Open(dataPath + DataFileName(e.fileNumber), true);
  return rc == platform::io::Ok ? WriteInPlace(file, e.targetDay, e.record) : rc;
}

} // namespace

int JournalWriter::Open(const std::string& dataPath, platform::RecordFile& open, int openNumber) {
  dataPath_ = dataPath;
  path_ = dataPath + kJournalName;
  sequence_ = 1;
  nameUnsynced_ = false;
  spent_ = false;
  int rc = journal_.Open(path_, true);
  // The open follows no link: a link in the journal's place reads as no journal, and goes.
  if (rc == platform::io::FileNotFound) {
    return platform::IsSymbolicLink(path_) ? platform::DeleteFile(path_) : platform::io::Ok;
  }
  if (rc != platform::io::Ok) return rc;
  // The entry there may hold the only whole copy of its record (a save whose write in place
  // failed): it goes in before the page is read, and before this save's entry replaces it.
  Entry last;
  bool whole = false;
  rc = ReadEntry(journal_, whole, last);
  if (rc != platform::io::Ok) return rc;
  // A whole entry is only ever written into a journal whose name is on the disk.
  nameUnsynced_ = !whole;
  if (!whole) return platform::io::Ok;
  sequence_ = last.sequence + 1;
  return FinishEntry(dataPath, last, last.fileNumber == openNumber ? &open : nullptr);
}

int JournalWriter::Write(platform::RecordFile& file, int fileNumber, int targetDay,
                         const std::string& record) {
  if (spent_) return platform::io::FileNotOpen;
  if (record.size() != static_cast<std::size_t>(kRecordSize)) return platform::io::WriteError;
  int rc = platform::io::Ok;
  if (!journal_.IsOpen()) {
    rc = journal_.Create(path_);
    if (rc == platform::io::Ok) rc = platform::SyncDirectory(dataPath_);
    if (rc != platform::io::Ok) return rc;
  }
  const Entry entry{2, sequence_, fileNumber, targetDay, record};
  rc = journal_.Seek(0);
  if (rc == platform::io::Ok) rc = journal_.WriteMany(EntryBytes(entry).data(), 2);
  if (rc == platform::io::Ok) rc = journal_.FlushData();
  if (rc == platform::io::Ok && nameUnsynced_) rc = platform::SyncDirectory(dataPath_);
  if (rc != platform::io::Ok) {
    // The entry may be whole in memory though not on the disk: this save did not happen, and
    // no later start may make it happen. The entry before it is in place already.
    journal_.Close();
    platform::DeleteFile(path_);
    return rc;
  }
  nameUnsynced_ = false;
  ++sequence_;
  rc = WriteInPlace(file, targetDay, record);
  // The entry now holds the only whole copy of its record: no later entry may replace it
  // before a start (or another Open) has put it in place.
  spent_ = rc != platform::io::Ok;
  return rc;
}

int WriteRecordSafely(platform::RecordFile& file, const std::string& dataPath, int fileNumber,
                      int targetDay, const std::string& record) {
  JournalWriter journal;
  int rc = record.size() == static_cast<std::size_t>(kRecordSize) ? platform::io::Ok
                                                                  : platform::io::WriteError;
  if (rc == platform::io::Ok) rc = journal.Open(dataPath, file, fileNumber);
  if (rc == platform::io::Ok) rc = journal.Write(file, fileNumber, targetDay, record);
  const int closed = file.IsOpen() ? file.Close() : platform::io::Ok;
  return rc == platform::io::Ok ? closed : rc;
}

int ReplayRecordJournal(const std::string& dataPath) {
  const std::string path = dataPath + kJournalName;
  platform::RecordFile journal;
  int rc = journal.Open(path, false);
  // The open follows no link: a link in the journal's place reads as no journal, and goes.
  if (rc == platform::io::FileNotFound) {
    return platform::IsSymbolicLink(path) ? platform::DeleteFile(path) : platform::io::Ok;
  }
  Entry entry;
  bool whole = false;
  if (rc == platform::io::Ok) rc = ReadEntry(journal, whole, entry);
  journal.Close();
  if (rc != platform::io::Ok) return rc;
  if (whole) return FinishEntry(dataPath, entry); // on a failure kept for the next start
  rc = platform::DeleteFile(path);
  if (rc == platform::io::Ok) rc = platform::SyncDirectory(dataPath);
  return rc;
}

bool JournalHoldsRecord(const std::string& dataPath, int fileNumber, int targetDay,
                        const std::string& record) {
  platform::RecordFile journal;
  Entry entry;
  bool whole = false;
  const bool read = journal.Open(dataPath + kJournalName, false) == platform::io::Ok &&
                    ReadEntry(journal, whole, entry) == platform::io::Ok;
  return read && whole && entry.fileNumber == fileNumber && entry.targetDay == targetDay &&
         entry.record == record;
}

} // namespace store
