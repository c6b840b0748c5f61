// Shows or hides the text cursor (shared with VSK).
#pragma once

namespace console {
void SetCursor(bool shown);
}
