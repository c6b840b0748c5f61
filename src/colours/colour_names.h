// Where a colour code stands in the colour menus.
#pragma once

#include "state/colour_name_tables.h"

namespace colours {

// The position (1 to 6) of a colour code in its list; 0 for a code in neither list (only a
// hand-edited configuration file holds one).
int ColourNameIndex(int code);

} // namespace colours
