/*
 * Serves calendar reads over two descriptors. It takes framed requests from one, one at a time,
 * parses each, runs ReadCalendar on it and writes exactly one framed answer back. A file the
 * reader rejects becomes an answer marked failed, and the loop goes on. Only a broken frame, an
 * unparsable request or a failed write ends it.
 */
#include "cli/ics_read_service.h"

#include <cstdio>
#include <exception>
#include <string>

#include "cli/arguments.h"
#include "cli/ics_read_frames.h"

namespace cli {
namespace {

// Status 2, the exit status the header gives for a bad frame.
int BadFrame(const std::string& why) {
  std::fprintf(stderr, "kal-read-ics: a bad request: %s\n", why.c_str());
  return 2;
}

CalendarAnswer Answer(const CalendarRequest& request) {
  CalendarAnswer answer;
  try {
    answer.read = ReadCalendar(request.bytes, request.name, request.options);
  } catch (const Failure& failure) {
    answer.failed = true;
    answer.failure = failure.message;
  } catch (const std::exception& e) { // memory, above all: the calendar's failure, not ours
    answer.failed = true;
    answer.failure = Printable(request.name) + ": cannot be read (" + e.what() + ")";
  }
  return answer;
}

} // namespace

int ServeCalendarReads(int in, int out) {
  std::string payload;
  for (;;) {
    switch (ReadFrame(in, kMostRequestBytes, payload)) {
    case FrameRead::Whole:
      break;
    case FrameRead::Ended:
      return 0;
    case FrameRead::Cut:
      return BadFrame("the input ends inside a frame");
    case FrameRead::TooLong:
      return BadFrame("a frame longer than " + std::to_string(kMostRequestBytes) + " bytes");
    case FrameRead::Failed:
      return BadFrame("the input cannot be read");
    }
    CalendarRequest request;
    std::string why;
    if (!ParseRequest(payload, request, why)) return BadFrame(why);
    payload.clear();
    // Asks for the frame's buffer to be released before the read, which may need much memory of
    // its own; shrink_to_fit is only a request.
    payload.shrink_to_fit();
    CalendarAnswer answer = Answer(request);
    std::string written = AnswerPayload(answer);
    // An answer too large to send is swapped for a failure without entries, so the frame stays
    // within kMostAnswerBytes.
    if (written.size() > kMostAnswerBytes) {
      answer = CalendarAnswer{};
      answer.failed = true;
      answer.failure = Printable(request.name) + ": more entries than kal takes from one file";
      written = AnswerPayload(answer);
    }
    // Status 1 means out is gone.
    if (!WriteFrame(out, written)) return 1;
  }
}

} // namespace cli
