// All-or-nothing record writes. A day record written in place spans two disk pages, so a power
// cut in the middle could leave half of the new record and half of the old. Each save first
// writes the new record and its place as the entry of a small journal file beside the year
// files and puts it on the disk; then it writes the record in place and puts that on the disk.
// The journal is made at the first save and kept for the life of the year: every save writes
// its entry over the one before, numbered one higher and with a checksum over the number, the
// place and the record. A start (and each save) that finds a whole entry whose record is not
// in its place writes it there; replaying an entry whose record is in place already would be
// harmless, as it holds the newest record of that place, and is skipped. An entry cut while it
// was written fails its checksum and is passed over: the record in place is then the old one,
// untouched, since the save before had finished.
//
// A program that saves right after it starts (kal add) opens the journal once for both: before
// it reads the page it puts the record of a whole entry in place, as a start does (so the page
// it reads is the newest), and its save then writes its entry into the journal it holds open.
// The steps on the disk are those above, in the same order. A torn entry it finds stays until
// its save writes over it, as every save does, and then the directory is synced once more: a
// whole entry only ever stands in a journal whose name is on the disk.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace store {

// Hidden, so no directory listing shows it.
constexpr const char* kJournalName = ".kaljournal";

// Writes record as record targetDay (1-based) of file fileNumber, already open for writing in
// file, and closes it. A journal entry whose record an earlier save could not put in place is
// finished first. A DOS result code. After a failure past the journal's sync the new record
// stays in the journal for the next save or start to put in place (JournalHoldsRecord); after
// one before it, the journal is removed and the record in place is the old one.
int WriteRecordSafely(platform::RecordFile& file, const std::string& dataPath, int fileNumber,
                      int targetDay, const std::string& record);

// The journal held open from before a page is read until its save, so that it is opened and
// read once. For one save, or several in turn.
class JournalWriter {
public:
  // With the year's lock held: opens the journal of dataPath, when there is one, and puts the
  // record of its whole entry in place when it is not there, read (and checked) through open,
  // the year file of number openNumber open already, when the entry is of that file. A link in
  // the journal's place is removed. A DOS result code; after a failure the entry stays for the
  // next start.
  int Open(const std::string& dataPath, platform::RecordFile& open, int openNumber);
  // As WriteRecordSafely, with the journal of Open (made here when there was none), and file
  // left open. After a failed write in place, no further Write is taken (FileNotOpen).
  int Write(platform::RecordFile& file, int fileNumber, int targetDay, const std::string& record);

private:
  std::string dataPath_;
  std::string path_;
  platform::RecordFile journal_;
  std::uint64_t sequence_ = 1; // of the next entry
  // Whether the journal's name may not yet be on the disk with its directory (it held no
  // whole entry): the directory is synced after the first entry written into it.
  bool nameUnsynced_ = false;
  bool spent_ = false;
};

// At start, with the year's lock held: puts the record of a whole journal entry in place when
// it is not there already, and removes a torn or foreign journal (or a link in its place).
// io::Ok when no record is left waiting in the journal.
int ReplayRecordJournal(const std::string& dataPath);

// True when the directory's journal holds a whole entry of record for that place: after a
// failed save, the record that the next save or start puts in place (if it is not there).
bool JournalHoldsRecord(const std::string& dataPath, int fileNumber, int targetDay,
                        const std::string& record);

} // namespace store
