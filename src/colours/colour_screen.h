// The colour settings screen: six colours (or black and white) tried on a sample day page and
// kept, if the user says so, in calnew2.cfg.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "console/menu_bar.h"

namespace colours {

// Paints a day page (header and entries 1..count) as the day page shows it.
using PagePainter = void(int& count, std::array<std::string, 13>& entries, std::string& header);

// The caller sets ColourSampleActive around the call and afterwards shows its day page again.
// paintPage draws the sample page. writeStartupConfig writes calnew2.cfg (and reports its own
// failure); it runs only after "Y" at the question on leaving.
void ColourScreen(PagePainter& paintPage, const std::function<void()>& writeStartupConfig);

// The colour bar: OPTIONS and one menu of colour names for each of the six colours.
std::vector<console::Menu> ColourMenuBar();

// The sample message box beside the sample page.
void SampleMessage();

} // namespace colours
