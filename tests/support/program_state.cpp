/*
 * Puts the process-wide state back to start values between tests. The platform layer goes first: a
 * new headless backend, colour, no planted faults and the real clock. Then each named state struct
 * is assigned {}, which gives every member its default initialiser. A state struct not listed here
 * keeps whatever the previous test left in it.
 */
#include "program_state.h"

#include <optional>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "state/browse_state.h"
#include "state/clip_state.h"
#include "state/colour_name_tables.h"
#include "state/colour_state.h"
#include "state/console_state.h"
#include "state/day_page.h"
#include "state/day_prompt_state.h"
#include "state/disk_check_state.h"
#include "state/formatter_state.h"
#include "state/hit_list_state.h"
#include "state/index_utility_state.h"
#include "state/menu_memory.h"
#include "state/navigation_state.h"
#include "state/page_screen.h"
#include "state/print_state.h"
#include "state/query_state.h"
#include "state/search_run_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/topic_state.h"
#include "state/week_state.h"

namespace testing_support {

void ResetProgramState() {
  // A new headless backend replaces the previous one, together with its screen and any keys still
  // unread.
  platform::UseHeadless();
  platform::SetMonochrome(false);
  platform::SetMonochromeAdapter(false);
  platform::ClearFaults();
  // nullopt drops any fixed time a test set, so Now reads the real clock again.
  platform::SetClock(std::nullopt);

  // Assigning {} value-initialises, so members without an initialiser become zero or empty.
  clip::state = {};
  colours::names = {};
  colours::state = {};
  commands::MenuMemory = {};
  commands::dayPrompt = {};
  commands::nav = {};
  console::state = {};
  daypage::BrowsePage = {};
  dialogue::diskCheck = {};
  formatter::state = {};
  print::state = {};
  search::hits = {};
  search::narrowing = {};
  search::options = {};
  search::query = {};
  search::run = {};
  shell::flags = {};
  shell::startup = {};
  store::DayPage = {};
  topics::state = {};
  topics::utility = {};
  views::pageScreen = {};
  views::week = {};
}

} // namespace testing_support
