/*
 * Builds a small year of book files on disk for the search tests and fakes the hit browser those
 * tests hand to the search. SearchYear writes the six book files into its own temporary directory,
 * points the startup state and month lengths at that year, and empties browseCalls. PutDay then
 * rewrites one day's record in place. Watch installs a WatchedScreen backend that keeps a copy of
 * the screen each time the code under test blocks for a key. ScriptedBrowse logs the page and hit
 * counters before taking one scripted key, while ListedLines and RecordedHits read the list area
 * and the hit table back for assertions.
 */
#include "search_fixture.h"

#include <array>
#include <fstream>
#include <memory>

#include "console/key_reader.h"
#include "dialogue/disk_check.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/console_state.h"
#include "state/hit_list_state.h"
#include "state/navigation_state.h"
#include "state/shell_state.h"
#include "store/date_tables.h"
#include "store/record_layout.h"
#include "year_fixture.h"

namespace search_testing {

using testing_support::WriteYearFile;

// Global so that ScriptedBrowse, passed to the search as a plain function, can append to it; each
// SearchYear constructor clears it.
std::vector<BrowseCall> browseCalls;

SearchYear::SearchYear(int year) : year_(year), leap_(store::LeapFlag(year)) {
  static constexpr std::array<const char*, 6> kFiles = {
      "calendy.dat", "calendz.dat", "journaly.dat", "journalz.dat", "newsy.dat", "newsz.dat"};
  for (std::size_t f = 0; f < kFiles.size(); ++f) {
    // Even indexes (the "y" files) get 181 + leap_ records and odd indexes get 184; for 2028 that
    // is 182 + 184 = 366, and for 2026 it is 181 + 184 = 365.
    WriteYearFile(dir_.str(), kFiles[f], year, f % 2 == 0 ? 181 + leap_ : 184);
  }
  shell::startup.DataPath = dir_.str();
  shell::startup.DataYear = year;
  shell::startup.LeapFlag = leap_;
  // Month lengths follow the same leap flag the files were written with, so day-to-date
  // conversions agree with the records on disk.
  store::SetMonthLengths(leap_);
  commands::nav.FileKind = "appointments";
  // Runs only after the data path and year above are set.
  dialogue::PrepareDiskCheckFile();
  browseCalls.clear();
}

std::string SearchYear::FilePath(int fileNumber) const {
  return dir_.str() + store::DataFileName(fileNumber);
}

void SearchYear::PutDay(int dayOfYear, const std::vector<std::string>& entries,
                        const std::string& book) {
  // Turns the book name and day into the file number and 1-based record holding that day.
  const store::DayLocation at = store::LocateDay(store::BookNumber(book), dayOfYear, leap_);
  std::array<std::string, 13> slots;
  // Slot 0 stays empty and entries fill slots 1 onward, so a day takes at most 12 entries; each
  // entry is padded or cut to 50 characters.
  for (std::size_t i = 0; i < entries.size(); ++i)
    slots[i + 1] = store::FitWidth(entries[i], 50);
  std::fstream file(FilePath(at.fileNumber), std::ios::in | std::ios::out | std::ios::binary);
  // The header stays: record 1 carries the year the disk check looks for.
  std::string header(80, ' ');
  // Records are 580 bytes, so record r starts at (r - 1) * 580; record 3, for example, starts at
  // byte 1160.
  file.seekg(static_cast<std::streamoff>(at.record - 1) * 580);
  file.read(header.data(), 80);
  // The record is rebuilt around the header read back from disk, so only the count and the slots
  // change.
  const std::string record = store::EncodeRecord(header, static_cast<int>(entries.size()), slots);
  file.seekp(static_cast<std::streamoff>(at.record - 1) * 580);
  file.write(record.data(), static_cast<std::streamsize>(record.size()));
}

bool WatchedScreen::WaitInput(int timeoutMs) {
  // Only a real wait with no key already queued is recorded, which is when the code would block;
  // polls with a zero timeout add no snapshot.
  if (timeoutMs != 0 && platform::KeyQueueEmpty()) screens.push_back(testing_support::ScreenText());
  const bool got = HeadlessBackend::WaitInput(timeoutMs);
  // typeAhead is queued only after a scripted key has arrived, so the search finds it already
  // buffered on its next check.
  if (got && !typeAhead.empty()) {
    platform::PushKeyBytes(typeAhead);
    typeAhead.clear();
  }
  return got;
}

bool WatchedScreen::Showed(const std::string& text) const {
  for (const std::string& screen : screens) {
    if (screen.find(text) != std::string::npos) return true;
  }
  return false;
}

WatchedScreen& Watch(std::string_view script) {
  auto screen = std::make_unique<WatchedScreen>();
  WatchedScreen& watched = *screen;
  // The backend takes ownership; the returned reference stays valid only while this backend
  // remains installed.
  platform::SetBackend(std::move(screen));
  platform::ResetScreen();
  watched.Script(testing_support::Keys(script));
  return watched;
}

void ScriptedBrowse(int& key) {
  browseCalls.push_back({search::hits.PageHitCount, search::hits.PageFirstHit,
                         search::hits.SearchHitCount, ListedLines()});
  const char c = console::GetKey(console::KeyModeNormal);
  // A zero byte marks an extended key, so the scan code the console kept is reported instead;
  // other bytes are widened as unsigned so codes above 127 stay positive.
  key = c == 0 ? console::state.LastScanCode : static_cast<unsigned char>(c);
}

std::vector<std::string> ListedLines() {
  std::vector<std::string> lines;
  for (int row = 5; row <= 25; ++row) {
    std::string text = platform::ReadText(1, row, 62);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased and then dropped.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> RecordedHits() {
  std::vector<std::string> out;
  // The hit table is 1-based: entries 1 to SearchHitCount are read and entry 0 is never used.
  for (int i = 1; i <= search::hits.SearchHitCount; ++i) {
    const auto& hit = search::hits.SearchHits[static_cast<std::size_t>(i)];
    out.push_back(std::to_string(hit.Day) + ":" + std::to_string(hit.LineCode));
  }
  return out;
}

} // namespace search_testing
