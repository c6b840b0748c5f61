#include "year_fixture.h"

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

void WriteWholeYear(const std::string& directory, int year) {
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  for (int file = 1; file <= 6; ++file) {
    WriteYearFile(directory, store::DataFileName(file), year,
                  file % 2 == 1 ? (leap ? 182 : 181) : 184);
  }
}

void UseYearDirectory(const TempDir& directory, int year) {
  WriteWholeYear(directory.str(), year);
  shell::startup.DataPath = directory.str();
  shell::startup.DataYear = year;
  shell::PrepareDiskCheckFile();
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
