#include "program_state.h"

#include <optional>

#include "state/clip_state.h"
#include "state/colour_state.h"
#include "commands/day_prompt.h"
#include "console/menu_bar.h"
#include "state/navigation_state.h"
#include "state/console_state.h"
#include "state/browse_state.h"
#include "state/formatter_state.h"
#include "state/index_utility_state.h"
#include "state/topic_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "state/print_state.h"
#include "state/hit_list_state.h"
#include "state/query_state.h"
#include "state/search_run_state.h"
#include "state/search_state.h"
#include "state/shell_state.h"
#include "state/day_page.h"
#include "state/menu_memory.h"

namespace testing_support {

void ResetProgramState() {
  platform::UseHeadless();
  platform::SetMonochrome(false);
  platform::SetMonochromeAdapter(false);
  platform::ClearFaults();
  platform::SetClock(std::nullopt);

  shell::flags = {};
  shell::startup = {};
  commands::nav = {};
  commands::dayPrompt = {};
  commands::MenuMemory = {};
  console::state = {};
  colours::state = {};
  topics::state = {};
  topics::utility = {};
  print::state = {};
  store::DayPage = {};
  clip::state = {};
  search::options = {};
  search::query = {};
  search::hits = {};
  search::run = {};
  search::narrowing = {};
  daypage::BrowsePage = {};
  formatter::state = {};
}

} // namespace testing_support
