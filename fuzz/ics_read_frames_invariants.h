// What must hold for a payload of any bytes between kal and kal-read-ics: reading it as a
// request and as an answer never crashes nor reads past its end (the sanitizers watch), and a
// payload either side accepts is exactly the one its writer makes of what was read, so nothing
// in it went unread or was taken loosely. Shared by the fuzz target and the unit test that
// replays its inputs.
#pragma once

#include <string>
#include <string_view>

#include "cli/ics_read_frames.h"

namespace fuzzing {

// "" when every invariant holds, else what broke.
inline std::string IcsReadFramesInvariantViolation(std::string_view input) {
  std::string why;
  cli::CalendarRequest request;
  if (cli::ParseRequest(input, request, why)) {
    if (cli::RequestPayload(request.bytes, request.name, request.options) != input) {
      return "a request taken that its writer would not make";
    }
  } else if (why.empty()) {
    return "a request refused without a reason";
  }
  cli::CalendarAnswer answer;
  if (cli::ParseAnswer(input, answer, why)) {
    if (cli::AnswerPayload(answer) != input)
      return "an answer taken that its writer would not make";
  } else if (why.empty()) {
    return "an answer refused without a reason";
  }
  return "";
}

} // namespace fuzzing
