#include "year_fixture.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shell/disk_check.h"
#include "shell/program_end.h"
#include "shell/state.h"
#include "store/record_layout.h"

namespace testing_support {

std::string GeneralListHeader(int year) {
  return store::FitWidth(" " + std::to_string(year) + " General List  (appoint)", 80);
}

void WriteYearFile(const std::string& directory, const std::string& fileName, int year,
                   int records) {
  std::ofstream out(directory + fileName, std::ios::binary | std::ios::trunc);
  const std::string emptyBlock = store::FitWidth(store::EndMarker, 250);
  for (int r = 1; r <= records; ++r) {
    const std::string header = r == 1 && fileName.back() != 'z'
                                   ? GeneralListHeader(year)
                                   : store::FitWidth("day " + std::to_string(r), 80);
    out << header << emptyBlock << emptyBlock;
  }
}

void UseYearDirectory(const TempDir& directory, int year) {
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  WriteYearFile(directory.str(), "calendy.dat", year, leap ? 182 : 181);
  shell::startup.DataPath = directory.str();
  shell::startup.DataYear = year;
  shell::PrepareDiskCheckFile();
}

void WriteBookYear(const TempDir& directory, int book) {
  const int leap = shell::startup.LeapFlag;
  WriteYearFile(directory.str(), store::DataFileName(2 * book - 1), shell::startup.DataYear,
                store::FirstHalfDays(leap));
  WriteYearFile(directory.str(), store::DataFileName(2 * book), shell::startup.DataYear,
                365 + leap - store::FirstHalfDays(leap));
}

void PutDayEntries(const TempDir& directory, int book, int dayOfYear,
                   const std::vector<std::string>& entries) {
  const store::DayLocation at = store::LocateDay(book, dayOfYear, shell::startup.LeapFlag);
  std::array<std::string, 13> slots;
  for (std::size_t i = 0; i < entries.size() && i < 10; ++i)
    slots[i + 1] = store::FitWidth(entries[i], 50);
  const std::string path = directory.str() + store::DataFileName(at.fileNumber);
  const std::string record =
      store::EncodeRecord(RecordOf(path, at.record).substr(0, 80),
                          static_cast<int>(std::min<std::size_t>(entries.size(), 10)), slots);
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(at.record - 1) * 580);
  file.write(record.data(), static_cast<std::streamsize>(record.size()));
}

std::string RecordOf(const std::string& path, int record) {
  const std::string bytes = FileBytes(path);
  const std::size_t offset = static_cast<std::size_t>(record - 1) * 580;
  if (bytes.size() < offset + 580) return {};
  return bytes.substr(offset, 580);
}

EndCatcher::EndCatcher() {
  shell::SetProgramEndHook([](int code) { throw ProgramEnded{code}; });
}
EndCatcher::~EndCatcher() { shell::SetProgramEndHook(nullptr); }

} // namespace testing_support
