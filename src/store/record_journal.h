// All-or-nothing record writes. A day record written in place spans two disk pages, so a power
// cut in the middle could leave half of the new record and half of the old. The new record and
// its place first go to a small journal file beside the year files and reach the disk; then the
// record is written in place and flushed; then the journal is removed. A start that finds a
// whole journal writes its record again; a torn journal (cut while it was written) is dropped,
// the record in place then being the old one, untouched. Between saves the directory holds only
// the year's own files.
#pragma once

#include <string>

#include "platform/files.h"

namespace store {

// Hidden, so no directory listing shows it while a save is under way.
constexpr const char* kJournalName = ".kaljournal";

// Writes record as record targetDay (1-based) of file fileNumber, already open for writing in
// file, and closes it. A journal left by an earlier save is finished first. A DOS result code;
// on a failure before the journal was whole the journal is removed, after that it stays for the
// next start to finish the write.
int WriteRecordSafely(platform::RecordFile& file, const std::string& dataPath, int fileNumber,
                      int targetDay, const std::string& record);

// At start, with the year's lock held: finishes the write a whole journal describes, drops a
// torn one. io::Ok when the directory holds no journal afterwards.
int ReplayRecordJournal(const std::string& dataPath);

// True when the directory holds a whole journal: a record that the next replay writes in place.
bool RecordJournalWhole(const std::string& dataPath);

} // namespace store
