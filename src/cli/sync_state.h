// What the last `kal sync` of a vdir and a year left: each file's UID, name and hash, and the
// entries kal held for it. Kept outside the year directory and outside the vdir, one file per
// vdir and year, written whole or not at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/sync_plan.h"

namespace cli {

struct SyncState {
  std::string vdir; // the vdir's absolute path, for a person reading the file
  int year = 0;
  std::vector<SyncFile> files;
};

// $XDG_STATE_HOME/kalmote/ (~/.local/state/kalmote/ when that is unset or not absolute); empty
// when there is no home either.
std::string SyncStateDirectory();

// The state file of a vdir (its absolute path) and a year in directory: named by the vdir's last
// part and a hash of its whole path, so two vdirs never share one.
std::string SyncStateFileName(const std::string& vdir, int year);

// One line per field; texts escaped so that every byte survives and the file stays ASCII.
std::string FormatSyncState(const SyncState& state);
// False, with why naming the line, for anything FormatSyncState does not write.
bool ParseSyncState(std::string_view text, SyncState& state, std::string& why);

// Reads the state at path: a missing file is the empty state of a first sync. A DOS result
// code; Ok with why set when the file is there but not a state.
int ReadSyncState(const std::string& path, SyncState& state, std::string& why);
// Writes the state at path, making its directory when missing: a DOS result code.
int WriteSyncState(const std::string& path, const SyncState& state);

} // namespace cli
