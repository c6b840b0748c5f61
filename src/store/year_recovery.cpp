#include "store/year_recovery.h"

#include <cstdint>

#include "platform/files.h"
#include "store/record_journal.h"
#include "store/record_layout.h"

namespace store {

namespace {

// "<digits>.<digits>" and nothing else; pid gets the first number.
bool PidAndSerial(const std::string& rest, long& pid) {
  const auto dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 >= rest.size() || dot > 9) return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i != dot && (rest[i] < '0' || rest[i] > '9')) return false;
  }
  pid = std::stol(rest.substr(0, dot));
  return true;
}

} // namespace

bool IsOwnTempName(const std::string& name, long& pid) {
  const std::string probe = "pivextst.";
  if (name.rfind(probe, 0) == 0) return PidAndSerial(name.substr(probe.size()), pid);
  for (int book = 1; book <= 3; ++book) {
    const std::string prefix = std::string(".") + IndexFileName(book) + ".";
    if (name.rfind(prefix, 0) == 0) return PidAndSerial(name.substr(prefix.size()), pid);
  }
  return false;
}

void RecoverDataDirectory(const std::string& dataPath) {
  store::ReplayRecordJournal(dataPath);
  bool removed = false;
  for (const std::string& name : platform::RegularFileNames(dataPath)) {
    long pid = 0;
    if (!IsOwnTempName(name, pid) || platform::ProcessExists(pid)) continue;
    removed |= platform::DeleteFile(dataPath + name) == platform::io::Ok;
  }
  if (removed) platform::SyncDirectory(dataPath);
}

std::string IncompleteYearFile(const std::string& dataPath, int year) {
  const int leap = store::LeapFlag(year);
  const int firstHalf = store::FirstHalfDays(leap);
  for (int fileNumber = 1; fileNumber <= 6; ++fileNumber) {
    const int needed = fileNumber % 2 == 1 ? firstHalf : 365 + leap - firstHalf;
    platform::RecordFile file;
    std::int64_t records = 0;
    int rc = file.Open(dataPath + store::DataFileName(fileNumber), false);
    if (rc == platform::io::Ok) rc = file.RecordCount(records);
    file.Close();
    if (rc != platform::io::Ok || records < needed) return store::DataFileName(fileNumber);
  }
  return {};
}

} // namespace store
