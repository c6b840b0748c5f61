#include "program_state.h"

#include <optional>

#include "clip/clip_state.h"
#include "colours/colour_state.h"
#include "commands/day_prompt.h"
#include "commands/menu_bar.h"
#include "commands/navigation_state.h"
#include "console/console_state.h"
#include "daypage/browse_state.h"
#include "formatter/formatter_state.h"
#include "index/index_utility_state.h"
#include "index/topic_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "print/print_state.h"
#include "search/hit_list_state.h"
#include "search/query_state.h"
#include "search/search_run_state.h"
#include "search/search_state.h"
#include "shell/state.h"
#include "store/day_page.h"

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
