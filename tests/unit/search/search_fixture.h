// A year of day pages on disk for the search driver's tests, and a scripted hit browser.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "test_support.h"

namespace search_testing {

// A year in its own directory (2028, a leap year, unless told otherwise): both files of each
// book, fresh, with the program state pointing at them and the current book "appointments".
class SearchYear {
public:
  explicit SearchYear(int year = 2028);
  // Writes entries of a day of the current book ("*" first for a highlighted one).
  void PutDay(int dayOfYear, const std::vector<std::string>& entries,
              const std::string& book = "appointments");
  std::string FilePath(int fileNumber) const;
  const testing_support::TempDir& dir() const { return dir_; }
  int leap() const { return leap_; }

private:
  testing_support::TempDir dir_;
  int year_;
  int leap_;
};

// The fake browser: each call notes the page on screen, then takes one key from the script.
struct BrowseCall {
  int pageHits = 0;               // PageHitCount
  int firstHit = 0;               // PageFirstHit
  int hitCount = 0;               // SearchHitCount
  std::vector<std::string> lines; // the list area
};
extern std::vector<BrowseCall> browseCalls;
void ScriptedBrowse(int& key);

// A headless screen that keeps the screen as it was at every wait for a key, and can put keys
// in the keyboard buffer ahead of time: typeAhead arrives together with the next scripted key,
// so the search finds it waiting while it runs.
class WatchedScreen : public platform::HeadlessBackend {
public:
  bool WaitInput(int timeoutMs) override;
  std::string typeAhead;
  std::vector<std::string> screens; // ScreenText() at each wait
  bool Showed(const std::string& text) const;
};
// Installs one with the script; it lives until the next test resets the screen.
WatchedScreen& Watch(std::string_view script);

// The lines of the list area (screen rows 5 to 25, columns 1 to 62), blank rows dropped.
std::vector<std::string> ListedLines();

// The hits recorded for the browser, as "day:linecode".
std::vector<std::string> RecordedHits();

} // namespace search_testing
