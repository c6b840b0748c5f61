/*
 * Exercises the platform file layer: fixed-size record files, text files with CRLF lines,
 * replacing a file whole, exclusive create, directory listing, free space, home expansion and
 * refusal of links. Every call returns an io code rather than a bool. A fault hook makes the Nth
 * call of one operation kind fail. The fixture clears that hook after each test and gives each
 * test its own temporary directory.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "test_support.h"

using namespace platform;
using testing_support::FileBytes;
using testing_support::PutFileBytes;
using testing_support::TempDir;

namespace {

// One whole record of a single repeated byte, so expected file contents can be built and compared
// record by record.
std::string Record(char fill) { return std::string(kRecordSize, fill); }

class Files : public ::testing::Test {
protected:
  // Injected faults outlive the call that set them, so clearing them here keeps a pending fault
  // from failing a later test.
  void TearDown() override { ClearFaults(); }
  TempDir dir;
};

} // namespace

// Opening for writing does not create a missing file, so it still gives FileNotFound. A missing
// directory, or a regular file used as a directory, gives PathNotFound. A directory opened as a
// record file gives AccessDenied.
TEST_F(Files, OpenFailuresGiveDosCodes) {
  PutFileBytes(dir.str() + "short.dat", Record('a') + "tail");
  std::filesystem::create_directory(dir.str() + "sub");
  struct Case {
    std::string path;
    bool forWriting;
    int code;
  };
  const Case cases[] = {
      {dir.str() + "missing.dat", false, io::FileNotFound},
      {dir.str() + "missing.dat", true, io::FileNotFound},
      {dir.str() + "nodir/x.dat", false, io::PathNotFound},
      {dir.str() + "short.dat/x.dat", false, io::PathNotFound},
      {dir.str() + "sub", false, io::AccessDenied},
      {dir.str() + "short.dat", true, io::Ok},
  };
  for (const Case& c : cases) {
    RecordFile f;
    EXPECT_EQ(f.Open(c.path, c.forWriting), c.code) << c.path;
    // A failed open must leave the object closed, not half open.
    EXPECT_EQ(f.IsOpen(), c.code == io::Ok) << c.path;
  }
  TextFile t;
  EXPECT_EQ(t.OpenRead(dir.str() + "nodir/x.txt"), io::PathNotFound);
  EXPECT_EQ(t.Create(dir.str() + "nodir/x.txt"), io::PathNotFound);
}

// The file holds one record plus 4 bytes, so RecordCount rounds down to 1. The partial second
// record is a ReadError, not a short read. A read past the end after Seek(5) fails the same way,
// and any read after Close gives FileNotOpen.
TEST_F(Files, ShortRecordIsReadError) {
  const std::string path = dir.str() + "short.dat";
  PutFileBytes(path, Record('a') + "tail");
  RecordFile f;
  ASSERT_EQ(f.Open(path, false), io::Ok);
  std::int64_t count = -1;
  EXPECT_EQ(f.RecordCount(count), io::Ok);
  EXPECT_EQ(count, 1);
  char buf[kRecordSize];
  EXPECT_EQ(f.Read(buf), io::Ok);
  EXPECT_EQ(f.Read(buf), io::ReadError);
  EXPECT_EQ(f.Seek(5), io::Ok);
  EXPECT_EQ(f.Read(buf), io::ReadError);
  EXPECT_EQ(f.Close(), io::Ok);
  EXPECT_EQ(f.Read(buf), io::FileNotOpen);
}

// Opening for writing must not truncate, and Seek(1) followed by Write overwrites only the second
// record's bytes.
TEST_F(Files, WritingARecordKeepsTheRest) {
  const std::string path = dir.str() + "calendy.dat";
  PutFileBytes(path, Record('a') + Record('b') + Record('c'));
  RecordFile f;
  ASSERT_EQ(f.Open(path, true), io::Ok);
  ASSERT_EQ(f.Seek(1), io::Ok);
  ASSERT_EQ(f.Write(Record('X').data()), io::Ok);
  ASSERT_EQ(f.Flush(), io::Ok);
  ASSERT_EQ(f.Close(), io::Ok);
  EXPECT_EQ(FileBytes(path), Record('a') + Record('X') + Record('c'));
}

// The byte offset is record index times record size, so it must be computed in 64 bits. The count
// is far + 1 because the file now ends where the written record ends.
TEST_F(Files, RecordPositionsBeyondFourGigabytes) {
  const std::string path = dir.str() + "big.dat";
  RecordFile f;
  ASSERT_EQ(f.Create(path), io::Ok);
  const std::int64_t far = 8'000'000; // 4.6 GB into the (sparse) file
  ASSERT_EQ(f.Seek(far), io::Ok);
  ASSERT_EQ(f.Write(Record('z').data()), io::Ok);
  std::int64_t count = 0;
  ASSERT_EQ(f.RecordCount(count), io::Ok);
  EXPECT_EQ(count, far + 1);
  char buf[kRecordSize];
  ASSERT_EQ(f.Seek(far), io::Ok);
  ASSERT_EQ(f.Read(buf), io::Ok);
  EXPECT_EQ(std::string(buf, kRecordSize), Record('z'));
}

// Each operation kind keeps its own counter. The write fault fires only on the second write, and
// the open fault only on the third open. The open on the next line is the first open.
TEST_F(Files, FaultHookFailsOnlyTheNthOperationOfItsKind) {
  const std::string path = dir.str() + "calendy.dat";
  PutFileBytes(path, Record('a') + Record('b'));
  InjectFault(FileOp::Write, 2, io::WriteProtected);
  InjectFault(FileOp::Open, 3, io::DriveNotReady);
  RecordFile f;
  ASSERT_EQ(f.Open(path, true), io::Ok);
  char buf[kRecordSize];
  EXPECT_EQ(f.Read(buf), io::Ok); // reads are not counted as writes
  EXPECT_EQ(f.Write(Record('1').data()), io::Ok);
  EXPECT_EQ(f.Write(Record('2').data()), io::WriteProtected);
  // The faulted write did not advance the position, so this record lands at index 2 and grows the
  // file by one record.
  EXPECT_EQ(f.Write(Record('3').data()), io::Ok);
  f.Close();
  // The faulted write wrote nothing: record 2 went after record 1.
  EXPECT_EQ(FileBytes(path), Record('a') + Record('1') + Record('3'));
  // This is the second open counted. The next one is the third and fails, closing the file. The
  // fourth succeeds because each fault fires once.
  EXPECT_EQ(f.Open(path, false), io::Ok);
  EXPECT_EQ(f.Open(path, false), io::DriveNotReady);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.Open(path, false), io::Ok);

  // A fault cleared before it fires never fires, so the read below succeeds.
  InjectFault(FileOp::Read, 1, io::ReadError);
  ClearFaults();
  EXPECT_EQ(f.Read(buf), io::Ok);
}

// WriteLine adds CR LF while Write writes its text verbatim, so a form feed followed by an empty
// line gives "\f\r\n".
TEST_F(Files, TextLinesEndInCrLfAndReadEitherWay) {
  const std::string out = dir.str() + "caldump.txt";
  TextFile w;
  ASSERT_EQ(w.Create(out), io::Ok);
  EXPECT_EQ(w.WriteLine("first"), io::Ok);
  EXPECT_EQ(w.Write("\f"), io::Ok);
  EXPECT_EQ(w.WriteLine(""), io::Ok);
  ASSERT_EQ(w.Close(), io::Ok);
  EXPECT_EQ(FileBytes(out), "first\r\n\f\r\n");

  const std::string in = dir.str() + "mixed.txt";
  // A CR is dropped only directly before an LF, so the lone CR inside "bytes …\rx" stays in that
  // line. A final line with no line end is still returned, after which Eof is true.
  PutFileBytes(in, std::string("dos\r\nunix\n\nbytes \x01\xb3\rx\nlast", 26));
  TextFile r;
  ASSERT_EQ(r.OpenRead(in), io::Ok);
  std::vector<std::string> lines;
  while (!r.Eof()) {
    std::string line;
    ASSERT_EQ(r.ReadLine(line), io::Ok);
    lines.push_back(line);
  }
  const std::vector<std::string> want = {"dos", "unix", "", std::string("bytes \x01\xb3\rx", 10),
                                         "last"};
  EXPECT_EQ(lines, want);

  // On an empty file Eof is true at once, so a read loop like the one above takes no lines.
  PutFileBytes(in, "");
  ASSERT_EQ(r.OpenRead(in), io::Ok);
  EXPECT_TRUE(r.Eof());
}

// ReadAll takes the rest of the file, after any lines read before it, whether or not the file
// grew after it was opened, and stops with ReadError past the most it may take.
TEST_F(Files, ATextFileIsReadWholeInOneGo) {
  struct Case {
    const char* what;
    std::string bytes;
    int linesFirst;
    std::string grownBy; // appended after the open
    std::int64_t most;
    std::string text;
    int code;
  };
  const Case cases[] = {
      {"empty", "", 0, "", 100, "", io::Ok},
      {"as it was opened", "a\r\nb\n", 0, "", 100, "a\r\nb\n", io::Ok},
      {"grown since it was opened", "first\n", 0, "second\nthird", 100, "first\nsecond\nthird",
       io::Ok},
      {"the rest after a line", "first\r\nsecond\n", 1, "", 100, "second\n", io::Ok},
      {"larger than the most", std::string(300, 'x'), 0, "", 100, "", io::ReadError},
      {"grown past the most", "x", 0, std::string(300, 'x'), 100, "", io::ReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.str() + "index.dat";
    PutFileBytes(path, c.bytes);
    TextFile file;
    ASSERT_EQ(file.OpenRead(path), io::Ok);
    std::string line;
    for (int i = 0; i < c.linesFirst; ++i)
      ASSERT_EQ(file.ReadLine(line), io::Ok);
    // Appending after the open checks that ReadAll reads to the file's current end, not its size
    // at open.
    if (!c.grownBy.empty()) std::ofstream(path, std::ios::app | std::ios::binary) << c.grownBy;
    // The text is pre-filled so that the Ok cases show it is replaced rather than appended to.
    std::string text = "left over";
    EXPECT_EQ(file.ReadAll(text, c.most), c.code);
    if (c.code == io::Ok) {
      EXPECT_EQ(text, c.text);
    } else {
      // On ReadError the test only requires more than `most` bytes in text, so reading stops after
      // crossing the limit, not before.
      EXPECT_GT(text.size(), static_cast<std::size_t>(c.most));
    }
  }
}

TEST_F(Files, ReplacingWritesWholeOrNotAtAll) {
  const std::string path = dir.str() + "calindex.dat";
  PutFileBytes(path, "old contents");
  ASSERT_EQ(WriteFileReplacing(path, "new contents"), io::Ok);
  EXPECT_EQ(FileBytes(path), "new contents");

  // Failing each step in turn (create, write, flush, rename) must leave the old contents and
  // return WriteError.
  for (FileOp op : {FileOp::Create, FileOp::Write, FileOp::Flush, FileOp::Rename}) {
    InjectFault(op, 1, io::WriteError);
    EXPECT_EQ(WriteFileReplacing(path, "half"), io::WriteError);
    EXPECT_EQ(FileBytes(path), "new contents");
  }
  // No temporary file left behind.
  std::size_t files = 0;
  // exists() follows links and skips any that dangle, so this counts every real entry left in the
  // directory.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    files += e.exists();
  EXPECT_EQ(files, 1u);
}

TEST_F(Files, ExclusiveCreateNeverTouchesWhatWasThere) {
  const std::string existing = dir.str() + "pivextst.1";
  PutFileBytes(existing, "keep");
  // Any existing name is refused, including, as tested next, a symlink whose target does not
  // exist.
  EXPECT_EQ(CreateExclusive(existing), io::AlreadyExists);
  EXPECT_EQ(FileBytes(existing), "keep");

  // A dangling link must not be followed to create its target.
  const std::string link = dir.str() + "pivextst.2";
  const std::string target = dir.str() + "target";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(CreateExclusive(link), io::AlreadyExists);
  EXPECT_FALSE(std::filesystem::exists(target));

  const std::string fresh = dir.str() + "pivextst.3";
  EXPECT_EQ(CreateExclusive(fresh), io::Ok);
  EXPECT_TRUE(FileExists(fresh));
  EXPECT_EQ(DeleteFile(fresh), io::Ok);
  // A second delete of the same name reports FileNotFound.
  EXPECT_EQ(DeleteFile(fresh), io::FileNotFound);
  EXPECT_EQ(CreateExclusive(dir.str() + "nodir/pivextst"), io::PathNotFound);
}

TEST_F(Files, DirectoryListsRegularFilesSorted) {
  std::vector<std::string> names;
  // An empty directory gives NoMoreFiles rather than Ok with an empty list.
  EXPECT_EQ(ListDirectory(dir.str(), names), io::NoMoreFiles);
  EXPECT_EQ(ListDirectory(dir.str() + "nodir/", names), io::PathNotFound);

  PutFileBytes(dir.str() + "b.txt", "12345");
  PutFileBytes(dir.str() + "A.DAT", "");
  PutFileBytes(dir.str() + ".hidden", "x");
  std::filesystem::create_directory(dir.str() + "subdir");
  // A link counts as what it names; one that names nothing or a directory is left out.
  std::filesystem::create_symlink(dir.str() + "b.txt", dir.str() + "c-link");
  std::filesystem::create_symlink(dir.str() + "subdir", dir.str() + "d-link");
  std::filesystem::create_symlink(dir.str() + "gone", dir.str() + "e-link");
  ASSERT_EQ(ListDirectory(dir.str(), names), io::Ok);
  // Dot files, directories and links to a directory or to nothing are left out. Sorting is by byte
  // value, so the uppercase "A.DAT" comes before "b.txt".
  EXPECT_EQ(names, (std::vector<std::string>{"A.DAT", "b.txt", "c-link"}));
}

// Asked for only the first names in order, the listing has those in their places and every
// other name after them.
TEST_F(Files, DirectorySortsTheFirstNamesAskedFor) {
  std::vector<std::string> all;
  for (const char* name : {"q", "b", "x", "a", "m", "Z", "k", "c"}) {
    PutFileBytes(dir.str() + name, "");
    all.emplace_back(name);
  }
  std::sort(all.begin(), all.end());
  // 0 places nothing, 8 places every name, and 20 exceeds the 8 files, which the min below clamps.
  // In every case each name still appears exactly once.
  for (const std::size_t first : {0, 1, 3, 7, 8, 20}) {
    SCOPED_TRACE("first " + std::to_string(first));
    std::vector<std::string> names;
    ASSERT_EQ(ListDirectory(dir.str(), names, first), io::Ok);
    const std::size_t placed = std::min(first, all.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + placed),
              std::vector<std::string>(all.begin(), all.begin() + placed));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, all);
  }
}

TEST_F(Files, FreeSpaceOfTheFilesystem) {
  // A missing path gives a negative value. InjectFreeSpace then replaces the filesystem's real
  // answer.
  EXPECT_GT(FreeSpace(dir.str()), 0);
  EXPECT_LT(FreeSpace(dir.str() + "nodir/"), 0);
  InjectFreeSpace(599'999);
  EXPECT_EQ(FreeSpace(dir.str()), 599'999);
}

// Only "~" alone or a leading "~/" expands. "~other" is not looked up as another user's home, and
// a tilde later in the path is kept.
TEST_F(Files, HomeExpandsOnlyAtTheStart) {
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (home.empty()) GTEST_SKIP() << "HOME not set";
  EXPECT_EQ(ExpandHome("~/kal/"), home + "/kal/");
  EXPECT_EQ(ExpandHome("~"), home);
  EXPECT_EQ(ExpandHome("a/~/b"), "a/~/b");
  EXPECT_EQ(ExpandHome("~other/x"), "~other/x");
}

// Record files and text files opened for writing refuse a link with FileNotFound in every mode,
// and the target stays unchanged. Reading a text file accepts links unless Links::Refuse is
// passed.
TEST_F(Files, NoDataFileIsOpenedThroughALink) {
  const std::string target = dir.str() + "elsewhere";
  PutFileBytes(target, Record('t'));
  const std::string link = dir.str() + "journaly.dat";
  std::filesystem::create_symlink(target, link);
  RecordFile records;
  EXPECT_EQ(records.Open(link, true), io::FileNotFound);
  EXPECT_EQ(records.Open(link, false), io::FileNotFound);
  EXPECT_EQ(records.Create(link), io::FileNotFound);
  TextFile text;
  EXPECT_EQ(text.Create(link), io::FileNotFound);
  EXPECT_EQ(text.OpenAppend(link), io::FileNotFound);
  EXPECT_EQ(text.OpenRead(link, TextFile::Links::Refuse), io::FileNotFound);
  EXPECT_EQ(FileBytes(target), Record('t'));
  // A text file the user names may be reached through a link.
  EXPECT_EQ(text.OpenRead(link), io::Ok);
  text.Close();
  // A data directory that is a link is as good as the directory.
  const std::string linkedDir = dir.str() + "year";
  std::filesystem::create_directory_symlink(dir.path(), linkedDir);
  // Only the last path component is checked for being a link, so a file reached through a linked
  // directory opens normally.
  EXPECT_EQ(records.Open(linkedDir + "/elsewhere", true), io::Ok);
  records.Close();
}
