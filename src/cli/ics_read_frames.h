// The frames between kal and kal-read-ics, the program that reads iCalendar files for it. kal
// writes a request; the reader answers it; as often as kal has calendars to read in one command.
//
//   frame   = length payload        length: 4 bytes, little-endian, of the payload alone
//   request = years events journals name bytes
//             years: count, then each year (1 to 9999, ascending); events, journals: books
//   answer  = 'R' skipped count entry*count      the entries read
//           | 'F' line                            the calendar's one-line failure
//   entry   = year month day book minutes line flags order text uid
//             flags: 1 highlighted, 2 kal's own
//   numbers are 4 bytes little-endian (order 8), two's complement where they may be negative;
//   texts (name, bytes, line, text, uid) are a 4-byte length, then their bytes.
//
// Promises:
//   1. The reader reads a whole request before it answers it, and answers in the order of the
//      requests. kal may send requests ahead of the answers, but writes only what the pipe takes
//      without waiting and reads each answer as it comes: neither side waits on a pipe the other
//      has stopped emptying.
//   2. A frame longer than its kind may be (kMostRequestBytes, kMostAnswerBytes) is refused on
//      its length, before any of it is read.
//   3. A payload is taken exactly: a length reaching past its end, bytes left over, or a value
//      out of its range make it bad; nothing past its end is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/ics_read.h"

namespace cli {

// The calendar's cap, with room for its name and years.
constexpr std::size_t kMostRequestBytes = kMostCalendarBytes + (64u << 10);
// A calendar of a few megabytes on years of full pages is far below this.
constexpr std::size_t kMostAnswerBytes = 256u << 20;

struct CalendarRequest {
  CalendarReadOptions options;
  std::string name;
  std::string bytes;
};

struct CalendarAnswer {
  bool failed = false;
  std::string failure; // the one line, when failed
  CalendarRead read;
};

std::string RequestPayload(std::string_view bytes, const std::string& name,
                           const CalendarReadOptions& options);
// False, with why, for a payload that breaks promise 3.
bool ParseRequest(std::string_view payload, CalendarRequest& request, std::string& why);

std::string AnswerPayload(const CalendarAnswer& answer);
bool ParseAnswer(std::string_view payload, CalendarAnswer& answer, std::string& why);

constexpr std::size_t kFrameHeadBytes = 4;
// The frame of a payload: its length, then the payload.
std::string Frame(std::string_view payload);
// The payload length a frame's head gives (head: at least kFrameHeadBytes).
std::size_t FrameLength(std::string_view head);

enum class FrameRead {
  Whole,   // payload holds the frame
  Ended,   // the input ended where a frame would begin
  Cut,     // the input ended inside a frame
  TooLong, // its length is over most (nothing of the payload was read)
  Failed,  // a read error (errno)
};
FrameRead ReadFrame(int fd, std::size_t most, std::string& payload);
// False on a write error (errno).
bool WriteFrame(int fd, std::string_view payload);

} // namespace cli
