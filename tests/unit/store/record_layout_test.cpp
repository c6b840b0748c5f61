/*
 * Pins down the fixed-width day record: an 80-character header, then two 250-character blocks of
 * 50-character slots, 580 characters in all. It also pins the leap flag and how a book and day of
 * the year map to a data file and record. The helpers in the anonymous namespace build raw records
 * slot by slot, decode them into entries[1..count] and encode lists back, so each test can check
 * one direction or a full round trip. Index 0 of the 13-entry arrays is never used.
 */
#include "store/record_layout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace store;

namespace {

// Fits text to one slot's width, so expected values compare equal to decoded slots, which keep
// their trailing spaces.
std::string Slot(std::string_view text) { return FitWidth(text, kSlotWidth); }

// A record from a header and the raw 50-character slots 1..10 (missing slots are blanks).
std::string RawRecord(const std::vector<std::string>& slots) {
  // The header is fitted to kHeaderWidth first, so every slot appended after it lands at a fixed
  // offset.
  std::string record = FitWidth("Friday     January 5 (appoint)", kHeaderWidth);
  for (int i = 0; i < kMaxEntries; ++i) {
    // Slots beyond the given list become BlankSlot, which the decoder treats as the end of the
    // list.
    record += i < static_cast<int>(slots.size()) ? Slot(slots[i]) : BlankSlot;
  }
  return record;
}

std::vector<std::string> Decoded(std::string_view record) {
  std::string header;
  // DecodeRecord must overwrite count; the range returned below trusts that value.
  int count = -1;
  std::array<std::string, 13> entries;
  DecodeRecord(record, header, count, entries);
  // Entries are 1-based, so for count 3 this copies entries[1], entries[2] and entries[3].
  return {entries.begin() + 1, entries.begin() + 1 + count};
}

std::string Encoded(const std::vector<std::string>& list) {
  std::array<std::string, 13> entries;
  for (std::size_t i = 0; i < list.size(); ++i)
    entries[i + 1] = list[i];
  // The list is placed from index 1 and its size is passed as the count, matching the 1-based
  // layout.
  return EncodeRecord("header", static_cast<int>(list.size()), entries);
}

std::vector<std::string> Slots(std::initializer_list<const char*> texts) {
  std::vector<std::string> out;
  for (const char* t : texts)
    out.push_back(Slot(t));
  return out;
}

} // namespace

TEST(RecordLayout, SlotMarkers) {
  EXPECT_EQ(BlankSlot, std::string(50, ' '));
  EXPECT_EQ(EndMarker, "-1" + std::string(48, ' '));
  EXPECT_EQ(EscapedMarker, ":-1" + std::string(47, ' '));
}

// In these cases a century year is leap only when divisible by 400 (1900, 2100 and 3000 give 0;
// 2000 and 2400 give 1). The years 1896 and 0 are also expected to give 0.
TEST(RecordLayout, LeapRule) {
  const struct {
    int year, leap;
  } cases[] = {{1900, 0}, {1988, 1}, {1993, 0}, {2000, 1}, {2024, 1},
               {2100, 0}, {2400, 1}, {3000, 0}, {1896, 0}, {0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(LeapFlag(c.year), c.leap) << c.year;
}

// Each book has two files, and the first holds 181 days in a common year or 182 in a leap year. So
// book 2, day 365, common year is file 4, record 365-181=184, and book 3, day 366, leap year is
// file 6, record 366-182=184. Each location is also mapped back by DayOfYearOf and
// BookOfFileNumber.
TEST(RecordLayout, LocateDayAcrossTheHalves) {
  const struct {
    int book, day, leap, file, record;
  } cases[] = {
      {1, 1, 0, 1, 1},   {1, 181, 0, 1, 181}, {1, 182, 0, 2, 1},   {1, 182, 1, 1, 182},
      {1, 183, 1, 2, 1}, {2, 365, 0, 4, 184}, {3, 366, 1, 6, 184}, {3, 60, 1, 5, 60},
  };
  for (const auto& c : cases) {
    const DayLocation at = LocateDay(c.book, c.day, c.leap);
    EXPECT_EQ(at.fileNumber, c.file) << c.book << " " << c.day << " " << c.leap;
    EXPECT_EQ(at.record, c.record) << c.book << " " << c.day << " " << c.leap;
    EXPECT_EQ(DayOfYearOf(at.fileNumber, at.record, c.leap), c.day);
    EXPECT_EQ(BookOfFileNumber(at.fileNumber), c.book);
  }
}

TEST(RecordLayout, FileNamesAndBooks) {
  const char* names[] = {"calendy.dat",  "calendz.dat", "journaly.dat",
                         "journalz.dat", "newsy.dat",   "newsz.dat"};
  // File numbers 2b-1 and 2b are the two files of book b, which LocateDay's cases also show.
  for (int n = 1; n <= 6; ++n)
    EXPECT_STREQ(DataFileName(n), names[n - 1]);
  EXPECT_EQ(BookNumber("appointments"), 1);
  EXPECT_EQ(BookNumber("journal"), 2);
  EXPECT_EQ(BookNumber("diary"), 3);
}

TEST(RecordLayout, DecodeEdgeCases) {
  // A fresh record is a header followed by two blocks that each begin with "-1", and it decodes to
  // no entries.
  const std::string fresh = FitWidth("h", 80) + FitWidth("-1", 250) + FitWidth("-1", 250);
  const struct {
    const char* what;
    std::string record;
    std::vector<std::string> expected;
  } cases[] = {
      {"fresh record", fresh, {}},
      {"five entries then marker", RawRecord(Slots({"a", "b", "c", "d", "e", "-1", "x"})),
       Slots({"a", "b", "c", "d", "e"})},
      {"ten entries, no marker",
       RawRecord(Slots({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})),
       Slots({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})},
      {"blank ends the list even with text in block 2",
       RawRecord(Slots({"a", "b", "c", "", "", "x", "y"})), Slots({"a", "b", "c"})},
      {"slots after a blank are ignored", RawRecord(Slots({"a", "", "c"})), Slots({"a"})},
      {"marker later in a block is an escaped entry", RawRecord(Slots({"a", "-1"})),
       Slots({"a", ":-1"})},
      {"highlighted entry keeps its star", RawRecord(Slots({"*hot"})), Slots({"*hot"})},
      {"short record reads as ending", std::string("hdr"), {}},
  };
  // Decoding stops at the first blank slot, or at "-1" when it opens a block. A "-1" in any other
  // slot is an entry and comes back as ":-1". A record too short to hold slots reads as empty.
  for (const auto& c : cases)
    EXPECT_EQ(Decoded(c.record), c.expected) << c.what;
}

TEST(RecordLayout, DecodeKeepsTheHeaderWhole) {
  const std::string record = RawRecord({});
  std::string header;
  int count = 0;
  std::array<std::string, 13> entries;
  DecodeRecord(record, header, count, entries);
  // The header comes back as all 80 characters, padding included.
  EXPECT_EQ(header, record.substr(0, 80));
}

TEST(RecordLayout, EncodeEdgeCases) {
  const std::string blank250(250, ' ');
  const auto block = [](const std::vector<std::string>& slots) {
    std::string b;
    for (const auto& s : slots)
      b += Slot(s);
    // Pads the concatenated slots to a full block, so a short list's unused slots are spaces.
    return FitWidth(b, kBlockWidth);
  };
  const struct {
    const char* what;
    std::vector<std::string> list;
    std::string block1, block2;
  } cases[] = {
      {"empty list", {}, block({"-1"}), block({"-1"})},
      {"one entry", {"a"}, block({"a"}), block({"-1"})},
      {"five entries", {"a", "b", "c", "d", "e"}, block({"a", "b", "c", "d", "e"}), block({"-1"})},
      {"six entries",
       {"a", "b", "c", "d", "e", "f"},
       block({"a", "b", "c", "d", "e"}),
       block({"f"})},
      {"ten entries",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       block({"1", "2", "3", "4", "5"}),
       block({"6", "7", "8", "9", "10"})},
      {"an entry -1 is escaped", {"-1"}, block({":-1"}), block({"-1"})},
  };
  for (const auto& c : cases) {
    const std::string record = Encoded(c.list);
    // 580 is 80 for the header plus 2×250 for the blocks. ASSERT ends the test before the offsets
    // below are read from a record of the wrong size.
    ASSERT_EQ(record.size(), 580u) << c.what;
    EXPECT_EQ(record.substr(0, 80), FitWidth("header", 80)) << c.what;
    EXPECT_EQ(record.substr(80, 250), c.block1) << c.what;
    // Block 2 starts at 330 = 80 + 250. An empty block is written with "-1" in its first slot, and
    // an entry equal to "-1" is written as ":-1".
    EXPECT_EQ(record.substr(330, 250), c.block2) << c.what;
  }
}

TEST(RecordLayout, EncodeThenDecodeGivesTheListBack) {
  // Runs every count from 0 to kMaxEntries. At n = 3 the second entry is "-1", and it is expected
  // back as EscapedMarker, not as "-1".
  for (int n = 0; n <= kMaxEntries; ++n) {
    std::vector<std::string> list;
    for (int i = 1; i <= n; ++i)
      list.push_back(Slot("entry " + std::to_string(i)));
    if (n == 3) list[1] = Slot("-1");
    std::vector<std::string> expected = list;
    if (n == 3) expected[1] = EscapedMarker;
    EXPECT_EQ(Decoded(Encoded(list)), expected) << n;
  }
}
