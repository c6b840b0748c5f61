#pragma once

namespace help {
void StatusScreen(); // F10: the program status screen
}
