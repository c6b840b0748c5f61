// kal export and kal agenda of a whole year, byte for byte: every day of the three books holds
// up to ten entries made of every byte of the code page (quotes, backslashes, commas and
// semicolons, control bytes, the end marker, highlight marks, times, leading blanks, texts long
// enough to fold), and each output is known by a fingerprint of its bytes taken from the
// program before the exports were made fast. A changed byte anywhere changes the fingerprint.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "cli_year.h"
#include "store/record_layout.h"

using cli_testing::CliYear;

namespace {

std::uint64_t Fingerprint(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Entry(int book, int day, int slot) {
  switch ((day + slot) % 7) {
  case 0:
    return "9:30 Meeting; with, \"quotes\" \\ back";
  case 1:
    return "*" + std::to_string(slot + 8) + ":05 highlighted";
  case 2:
    return "   indented text";
  case 3:
    return "-1";
  default:
    break;
  }
  std::string text;
  const int length = 1 + (book * 13 + day * 7 + slot * 3) % 49;
  for (int k = 0; k < length; ++k)
    text += static_cast<char>((book * 131 + day * 17 + slot * 7 + k * 29) % 256);
  if (text.front() == ' ') text.front() = 'x'; // a blank first slot would end the page
  return text;
}

void FillYear(CliYear& year) {
  for (int book = 1; book <= 3; ++book) {
    // The General List keeps its header, which names the year.
    std::string general(store::kHeaderWidth, ' ');
    std::ifstream(year.FilePath(store::DataFileName(2 * book - 1)), std::ios::binary)
        .read(general.data(), store::kHeaderWidth);
    for (int day = 1; day <= 365; ++day) {
      std::vector<std::string> entries;
      for (int slot = 0; slot < (book + day) % 11; ++slot)
        entries.push_back(Entry(book, day, slot));
      year.PutDay(book, day,
                  day == 1 ? general : "Header of day " + std::to_string(day) + " \x01\"\\",
                  entries);
    }
  }
  // The iCalendar stamp is the time the books last changed.
  for (int file = 1; file <= 6; ++file) {
    const timespec times[2] = {{1767225600, 0}, {1767225600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, year.FilePath(store::DataFileName(file)).c_str(), times, 0), 0);
  }
}

struct Golden {
  std::vector<std::string> arguments;
  std::uint64_t fingerprint;
};

TEST(ExportGolden, AWholeYearComesOutByteForByteAsBefore) {
  CliYear year;
  FillYear(year);
  const Golden cases[] = {
      {{"export", "--format", "json"}, 6639598712025135202ull},
      {{"export", "--format", "ics"}, 12565156808669431571ull},
      {{"export", "--format", "ics", "--journal-as", "events"}, 16575461735232291937ull},
      {{"export", "--format", "txt"}, 4055788650580350927ull},
      {{"export", "--format", "json", "--book", "diary"}, 13683742001497082247ull},
      {{"agenda", "2026-01-01", "--days", "365"}, 17396956970264269363ull},
      {{"agenda", "2026-12-20", "--days", "12", "--format", "json"}, 1428918161926144151ull},
  };
  for (const Golden& c : cases) {
    std::string named;
    for (const std::string& word : c.arguments)
      named += word + " ";
    SCOPED_TRACE(named);
    const cli_testing::Outcome run = year.Kal(c.arguments);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_GT(run.out.size(), 5000u);
    EXPECT_EQ(Fingerprint(run.out), c.fingerprint) << run.out.size() << " bytes";
  }
}

} // namespace
