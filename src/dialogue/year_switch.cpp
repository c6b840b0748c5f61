/*
 * Moves the program to another year directory. ClaimYear locks the directory, recovers it and
 * probes it for writing. UseYear then points the start-up state and the disk check at it, and
 * ClaimRefusalText turns a failed claim into one line.
 */
#include "dialogue/year_switch.h"

#include "dialogue/disk_check.h"
#include "dialogue/year_guard.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/write_probe.h"
#include "platform/year_lock.h"
#include "state/shell_state.h"
#include "store/data_path.h"
#include "store/date_tables.h"
#include "store/record_layout.h"
#include "store/year_recovery.h"

namespace dialogue {

int ClaimYear(const std::string& path, long& holderPid) {
  // Read before LockYear, because a lock that is taken changes the locked path.
  const std::string inUse = platform::LockedYearPath();
  int rc = platform::LockYear(path, holderPid);
  if (rc == platform::io::Ok) {
    store::RecoverDataDirectory(path);
    rc = platform::ProbeWritable(path);
  }
  // On any failure, a lock that moved off the year in use is taken back for that year.
  if (rc != platform::io::Ok && !inUse.empty() && platform::LockedYearPath() != inUse) {
    long ignored = 0;
    platform::LockYear(inUse, ignored);
  }
  return rc;
}

void UseYear(const std::string& path, int year) {
  auto& startup = shell::startup;
  startup.DataPath = path;
  startup.DataYear = year;
  startup.LeapFlag = store::LeapFlag(year);
  startup.DataYearIsThisYear = year == platform::Now().year;
  store::SetMonthLengths(startup.LeapFlag);
  PrepareDiskCheckFile();
}

std::string ClaimRefusalText(const std::string& path, int code, long holderPid) {
  const std::string shown = store::ShownPath(path);
  if (code == platform::io::LockViolation) return YearHeldText(shown, holderPid);
  if (code == platform::io::WriteProtected || code == platform::io::WriteError)
    return shown + " is write protected";
  return shown + " cannot be used (error " + std::to_string(code) + ")";
}

} // namespace dialogue
