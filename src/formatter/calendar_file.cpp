/*
 * Writes the year's calendar picture to displcal.dat, creates the three empty index files and then
 * syncs the directory so the new names reach the disk. Each function returns an empty WriteResult
 * on success, or the first failure with a text naming the step. RunFormatter calls them in that
 * order.
 */
#include "formatter/calendar_file.h"

#include "formatter/calendar_picture.h"
#include "platform/files.h"

namespace formatter {

// The whole picture is joined into one string before the file is created, so a single Write
// carries it, with every line ending in CR LF.
WriteResult WriteCalendarFile(const std::string& dir, const YearCalendar& cal) {
  std::string text;
  for (const std::string& line : BuildCalendarPicture(cal)) {
    text += line;
    text += "\r\n";
  }
  platform::TextFile file;
  if (int rc = file.Create(dir + "displcal.dat"); rc != platform::io::Ok) {
    return WriteResult::WriteFailed(rc, "creating displcal.dat");
  }
  if (int rc = file.Write(text); rc != platform::io::Ok) {
    return WriteResult::WriteFailed(rc, "writing displcal.dat");
  }
  if (int rc = file.Flush(); rc != platform::io::Ok) {
    return WriteResult::WriteFailed(rc, "flushing displcal.dat");
  }
  // A failed close is reported as a run-time failure, unlike the create, write and flush failures.
  // RunFormatter's FailedStep turns it into a run-time error report instead of the file-write
  // screen.
  if (int rc = file.Close(); rc != platform::io::Ok) {
    return WriteResult::RunTimeFailure(rc, "closing displcal.dat");
  }
  return {};
}

WriteResult CreateIndexFiles(const std::string& dir) {
  for (const char* name : {"calindex.dat", "jorindex.dat", "newindex.dat"}) {
    platform::TextFile file;
    int rc = file.Create(dir + name);
    // Close is tried only after a successful create. Either failure stops the loop, so the later
    // names are not created.
    if (rc == platform::io::Ok) rc = file.Close();
    if (rc != platform::io::Ok)
      return WriteResult::WriteFailed(rc, std::string("creating ") + name);
  }
  return {};
}

WriteResult SyncDirectoryEntries(const std::string& dir) {
  if (int rc = platform::SyncDirectory(dir); rc != platform::io::Ok) {
    return WriteResult::WriteFailed(rc, "flushing the directory " + dir);
  }
  return {};
}

} // namespace formatter
