// The colour settings screen: six colours (or black and white) tried on a sample day page and
// kept, if the user says so, in calnew2.cfg.
#pragma once

#include <functional>

namespace colours {

// The caller sets ColourSampleActive around the call and afterwards shows its day page again.
// writeStartupConfig writes calnew2.cfg (and reports its own failure); it runs only after "Y"
// at the question on leaving.
void ColourScreen(const std::function<void()>& writeStartupConfig);

// The sample message box beside the sample page.
void SampleMessage();

} // namespace colours
