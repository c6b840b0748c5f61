#include "store/record_journal.h"

#include <cstdint>
#include <cstdio>

#include "store/record_layout.h"

namespace store {

namespace {

constexpr const char* kMagic = "KALJOURNAL 1";

// FNV-1a over the record and its place: a journal cut anywhere fails the check.
std::uint64_t Checksum(int fileNumber, int targetDay, const std::string& record) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  add(static_cast<unsigned char>(fileNumber));
  add(static_cast<unsigned char>(targetDay & 0xff));
  add(static_cast<unsigned char>(targetDay >> 8));
  for (char c : record)
    add(static_cast<unsigned char>(c));
  return hash;
}

// The first of the journal's two records: what follows and where it goes.
std::string JournalHead(int fileNumber, int targetDay, const std::string& record) {
  char text[80];
  std::snprintf(text, sizeof text, "%s %d %d %016llx", kMagic, fileNumber, targetDay,
                static_cast<unsigned long long>(Checksum(fileNumber, targetDay, record)));
  return FitWidth(text, kRecordSize);
}

bool ParseHead(const std::string& head, int& fileNumber, int& targetDay, unsigned long long& sum) {
  char magic[16] = {};
  char version[4] = {};
  return std::sscanf(head.c_str(), "%10s %3s %d %d %16llx", magic, version, &fileNumber, &targetDay,
                     &sum) == 5 &&
         std::string(magic) + " " + version == kMagic && fileNumber >= 1 && fileNumber <= 6 &&
         targetDay >= 1 && targetDay <= 184;
}

int WriteJournal(const std::string& dataPath, int fileNumber, int targetDay,
                 const std::string& record) {
  const std::string path = dataPath + kJournalName;
  const std::string entry = JournalHead(fileNumber, targetDay, record) + record;
  platform::RecordFile journal;
  int rc = journal.Create(path);
  if (rc == platform::io::Ok) rc = journal.WriteMany(entry.data(), 2);
  if (rc == platform::io::Ok) rc = journal.Flush();
  if (journal.IsOpen()) {
    const int closed = journal.Close();
    if (rc == platform::io::Ok) rc = closed;
  }
  if (rc == platform::io::Ok) rc = platform::SyncDirectory(dataPath);
  if (rc != platform::io::Ok) platform::DeleteFile(path);
  return rc;
}

int WriteInPlace(platform::RecordFile& file, int targetDay, const std::string& record) {
  int rc = file.Seek(targetDay - 1);
  if (rc == platform::io::Ok) rc = file.Write(record.data());
  if (rc == platform::io::Ok) rc = file.Flush();
  const int closed = file.IsOpen() ? file.Close() : platform::io::Ok;
  return rc == platform::io::Ok ? closed : rc;
}

// The record is whole in place: the journal has done its work.
void DropJournal(const std::string& dataPath) {
  if (platform::DeleteFile(dataPath + kJournalName) == platform::io::Ok) {
    platform::SyncDirectory(dataPath);
  }
}

} // namespace

int WriteRecordSafely(platform::RecordFile& file, const std::string& dataPath, int fileNumber,
                      int targetDay, const std::string& record) {
  if (record.size() != static_cast<std::size_t>(kRecordSize)) return platform::io::WriteError;
  // A journal still here holds a record its start could not put in place, perhaps the only
  // whole copy: it goes in before this save's journal replaces it.
  if (int rc = ReplayRecordJournal(dataPath); rc != platform::io::Ok) {
    file.Close();
    return rc;
  }
  if (int rc = WriteJournal(dataPath, fileNumber, targetDay, record); rc != platform::io::Ok) {
    file.Close();
    return rc;
  }
  if (int rc = WriteInPlace(file, targetDay, record); rc != platform::io::Ok) return rc;
  DropJournal(dataPath);
  return platform::io::Ok;
}

namespace {

// The journal's record and place; io::Ok with whole false for a torn or foreign journal.
int ReadJournal(const std::string& path, bool& whole, int& fileNumber, int& targetDay,
                std::string& record) {
  platform::RecordFile journal;
  std::string head(kRecordSize, ' ');
  record.assign(kRecordSize, ' ');
  std::int64_t records = 0;
  int rc = journal.Open(path, false);
  if (rc == platform::io::Ok) rc = journal.RecordCount(records);
  whole = rc == platform::io::Ok && records == 2 && journal.Read(head.data()) == platform::io::Ok &&
          journal.Read(record.data()) == platform::io::Ok;
  journal.Close();
  unsigned long long sum = 0;
  whole = whole && ParseHead(head, fileNumber, targetDay, sum) &&
          sum == Checksum(fileNumber, targetDay, record);
  return rc;
}

} // namespace

int ReplayRecordJournal(const std::string& dataPath) {
  const std::string path = dataPath + kJournalName;
  if (platform::IsSymbolicLink(path)) return platform::DeleteFile(path);
  if (!platform::FileExists(path)) return platform::io::Ok;
  bool whole = false;
  int fileNumber = 0, targetDay = 0;
  std::string record;
  int rc = ReadJournal(path, whole, fileNumber, targetDay, record);
  if (rc != platform::io::Ok) return rc;
  if (whole) {
    platform::RecordFile file;
    rc = file.Open(dataPath + DataFileName(fileNumber), true);
    if (rc == platform::io::Ok) rc = WriteInPlace(file, targetDay, record);
    if (rc != platform::io::Ok) return rc; // kept for the next start
  }
  rc = platform::DeleteFile(path);
  if (rc == platform::io::Ok) rc = platform::SyncDirectory(dataPath);
  return rc;
}

bool RecordJournalWhole(const std::string& dataPath) {
  const std::string path = dataPath + kJournalName;
  if (platform::IsSymbolicLink(path) || !platform::FileExists(path)) return false;
  bool whole = false;
  int fileNumber = 0, targetDay = 0;
  std::string record;
  return ReadJournal(path, whole, fileNumber, targetDay, record) == platform::io::Ok && whole;
}

} // namespace store
