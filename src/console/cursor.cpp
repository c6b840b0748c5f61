#include "console/cursor.h"

#include "platform/screen.h"

namespace console {

// The terminal draws its own cursor shape; only visibility carries over.
void SetCursor(bool shown) { platform::ShowCursor(shown); }

} // namespace console
