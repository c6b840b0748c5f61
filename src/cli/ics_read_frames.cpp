/*
 * Turns read requests and answers into byte payloads and back, wraps each payload in a frame that
 * starts with its length, and moves frames over file descriptors. The Put helpers append
 * little-endian numbers and length-prefixed texts. Fields takes them back in the same order and
 * keeps the first failure, so a parser checks once at Done. Each Parse function must take its
 * fields in exactly the order its Payload function writes them. ReadFrame reads the head and then
 * the payload, and WriteFrame sends both with writev, resuming after partial writes.
 */
#include "cli/ics_read_frames.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace cli {
namespace {

// Caps both the count of years in a request and each year's value.
constexpr int kMostYear = 9999;
// The first byte of an answer payload: entries follow.
constexpr char kEntries = 'R';
// The first byte of an answer payload: a one-line failure text follows.
constexpr char kFailure = 'F';
// Bits of an entry's single flags byte; ParseAnswer refuses any byte above their union, 3.
constexpr std::uint8_t kHighlighted = 1;
constexpr std::uint8_t kFromKal = 2;

// Lowest byte first, and bits above the given width are dropped: 0x0102 in 4 bytes is 02 01 00 00.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
// Negative values go through uint32 as two's complement, so -1 is written FF FF FF FF and Int
// reads it back as -1.
void PutInt(std::string& out, int value) { PutNumber(out, static_cast<std::uint32_t>(value), 4); }
// Same shape as Fields::Text reads: a 4-byte length, then the raw bytes.
void PutText(std::string& out, std::string_view text) {
  PutNumber(out, text.size(), 4);
  out += text;
}

// Takes the fields of one payload in order; the first that does not fit makes it bad, and every
// later take then fails too, so a parser checks once at the end.
class Fields {
public:
  explicit Fields(std::string_view payload) : rest_(payload) {}

  // Once the payload is bad, this returns 0 and consumes nothing.
  std::uint64_t Number(int bytes) {
    if (!Have(static_cast<std::size_t>(bytes), "a number")) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(static_cast<std::size_t>(bytes));
    return value;
  }
  // A range failure is recorded, but the value is still returned so the caller's field order stays
  // intact.
  int Int(const char* what, int least, int most) {
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Number(4)));
    if (why_.empty() && (value < least || value > most)) {
      why_ = std::string(what) + " " + std::to_string(value) + " is out of range";
    }
    return value;
  }
  std::string Text(const char* what) {
    // The length is checked against the bytes left before substr, so a length past the end sets
    // why and returns empty.
    const std::uint64_t length = Number(4);
    if (!Have(length, what)) return {};
    std::string text(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return text;
  }
  char Kind() { return static_cast<char>(Number(1)); }
  void Bad(const std::string& why) {
    if (why_.empty()) why_ = why;
  }
  // The payload was taken whole and nothing went wrong.
  bool Done(std::string& why) {
    // Leftover bytes are the reason only when nothing failed earlier, so the first reason is the
    // one kept.
    if (why_.empty() && !rest_.empty()) {
      why_ = std::to_string(rest_.size()) + " bytes after its last field";
    }
    why = why_;
    return why_.empty();
  }
  bool Bad() const { return !why_.empty(); }

private:
  bool Have(std::uint64_t bytes, const char* what) {
    if (!why_.empty()) return false;
    if (bytes > rest_.size()) {
      why_ = std::string(what) + " of " + std::to_string(bytes) + " bytes past its end";
      return false;
    }
    return true;
  }

  std::string_view rest_;
  std::string why_;
};

// Reads exactly size bytes; the count read when the input ends or fails (failed) first.
std::size_t ReadFully(int fd, char* at, std::size_t size, bool& failed) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, at + got, size - got);
    // Retries a signal interruption; n == 0 is the end of input, and n < 0 is an error.
    if (n < 0 && errno == EINTR) continue;
    failed = n < 0;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

} // namespace

std::string RequestPayload(std::string_view bytes, const std::string& name,
                           const CalendarReadOptions& options) {
  std::string out;
  // 24 covers the fixed fields: the year count, two books and two text lengths, 20 bytes in all.
  out.reserve(bytes.size() + name.size() + 4 * options.years.size() + 24);
  PutNumber(out, options.years.size(), 4);
  for (int year : options.years)
    PutInt(out, year);
  PutInt(out, options.eventBook);
  PutInt(out, options.journalBook);
  PutText(out, name);
  PutText(out, bytes);
  return out;
}

bool ParseRequest(std::string_view payload, CalendarRequest& request, std::string& why) {
  Fields fields(payload);
  const std::uint64_t years = fields.Number(4);
  // Checked before the loop, so a zero or huge count fails at once instead of looping.
  if (!fields.Bad() && (years == 0 || years > kMostYear)) {
    fields.Bad(std::to_string(years) + " years");
  }
  request.options.years.clear();
  for (std::uint64_t i = 0; i < years && !fields.Bad(); ++i) {
    const int year = fields.Int("year", 1, kMostYear);
    // Uses <=, so a repeated year such as 2024 followed by 2024 is refused as well.
    if (!request.options.years.empty() && year <= request.options.years.back()) {
      fields.Bad("the years are not ascending");
    }
    request.options.years.push_back(year);
  }
  request.options.eventBook = fields.Int("book", 1, 3);
  request.options.journalBook = fields.Int("book", 1, 3);
  request.name = fields.Text("a name");
  request.bytes = fields.Text("a calendar");
  // A declared length is already bounded by the frame cap; this applies the smaller limit for
  // calendars.
  if (request.bytes.size() > kMostCalendarBytes) fields.Bad("a calendar over its cap");
  return fields.Done(why);
}

std::string AnswerPayload(const CalendarAnswer& answer) {
  std::string out;
  // A failure answer holds only the kind byte and the text; no count or entries follow.
  if (answer.failed) {
    out += kFailure;
    PutText(out, answer.failure);
    return out;
  }
  out += kEntries;
  PutInt(out, answer.read.skipped);
  PutNumber(out, answer.read.entries.size(), 4);
  for (const ReadEntry& entry : answer.read.entries) {
    // These six ints, then flags, order, text and uid, must match ParseAnswer's order.
    for (int value : {entry.year, entry.month, entry.day, entry.book, entry.minutes, entry.line})
      PutInt(out, value);
    PutNumber(out, (entry.highlighted ? kHighlighted : 0) | (entry.fromKal ? kFromKal : 0), 1);
    PutNumber(out, entry.order, 8);
    PutText(out, entry.text);
    PutText(out, entry.uid);
  }
  return out;
}

bool ParseAnswer(std::string_view payload, CalendarAnswer& answer, std::string& why) {
  Fields fields(payload);
  // Resets the answer so no entry or flag from an earlier answer lingers.
  answer = CalendarAnswer{};
  const char kind = fields.Kind();
  if (kind == kFailure) {
    answer.failed = true;
    answer.failure = fields.Text("a failure");
    return fields.Done(why);
  }
  // Parsing goes on after an unknown kind, but every later take fails and Done reports this
  // reason.
  if (kind != kEntries && !fields.Bad()) fields.Bad("no answer kind " + std::to_string(kind));
  answer.read.skipped = fields.Int("skipped", 0, std::numeric_limits<std::int32_t>::max());
  const std::uint64_t count = fields.Number(4);
  // The count is not capped here; a bogus count fails as soon as a field runs past the payload's
  // end.
  for (std::uint64_t i = 0; i < count && !fields.Bad(); ++i) {
    ReadEntry entry;
    entry.year = fields.Int("year", 1, kMostYear);
    entry.month = fields.Int("month", 1, 12);
    entry.day = fields.Int("day", 1, 31);
    entry.book = fields.Int("book", 1, 3);
    entry.minutes = fields.Int("minutes", -1, 24 * 60 - 1);
    entry.line = fields.Int("line", 0, std::numeric_limits<std::int32_t>::max());
    const std::uint64_t flags = fields.Number(1);
    if (flags > (kHighlighted | kFromKal)) fields.Bad("flags " + std::to_string(flags));
    entry.highlighted = (flags & kHighlighted) != 0;
    entry.fromKal = (flags & kFromKal) != 0;
    entry.order = static_cast<std::size_t>(fields.Number(8));
    entry.text = fields.Text("a text");
    entry.uid = fields.Text("a UID");
    answer.read.entries.push_back(std::move(entry));
  }
  return fields.Done(why);
}

std::string Frame(std::string_view payload) {
  std::string frame;
  frame.reserve(kFrameHeadBytes + payload.size());
  // The head is kFrameHeadBytes little-endian bytes of the payload size, which FrameLength
  // decodes.
  PutNumber(frame, payload.size(), kFrameHeadBytes);
  frame += payload;
  return frame;
}

std::size_t FrameLength(std::string_view head) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < kFrameHeadBytes; ++i)
    length |= static_cast<std::size_t>(static_cast<unsigned char>(head[i])) << (8 * i);
  return length;
}

FrameRead ReadFrame(int fd, std::size_t most, std::string& payload) {
  payload.clear();
  char head[kFrameHeadBytes];
  bool failed = false;
  const std::size_t got = ReadFully(fd, head, sizeof head, failed);
  // A read error is reported ahead of a short count.
  if (failed) return FrameRead::Failed;
  // No bytes at all is a clean end between frames; part of a head means a cut frame.
  if (got < sizeof head) return got == 0 ? FrameRead::Ended : FrameRead::Cut;
  const std::size_t length = FrameLength({head, sizeof head});
  // Refused before the resize, so a huge length allocates nothing and reads none of the payload.
  if (length > most) return FrameRead::TooLong;
  payload.resize(length);
  if (ReadFully(fd, payload.data(), length, failed) < length) {
    return failed ? FrameRead::Failed : FrameRead::Cut;
  }
  return FrameRead::Whole;
}

bool WriteFrame(int fd, std::string_view payload) {
  std::string head;
  PutNumber(head, payload.size(), 4);
  // One write for the length and the payload: a small frame wakes its reader once.
  iovec pieces[2] = {{head.data(), head.size()},
                     {const_cast<char*>(payload.data()), payload.size()}};
  iovec* next = pieces;
  int left = 2;
  while (left > 0) {
    const ssize_t n = ::writev(fd, next, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    auto written = static_cast<std::size_t>(n);
    // Skips the pieces this write finished, then advances into the one it left partly written.
    while (left > 0 && written >= next->iov_len) {
      written -= next->iov_len;
      ++next;
      --left;
    }
    if (left > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + written;
      next->iov_len -= written;
    }
  }
  return true;
}

} // namespace cli
