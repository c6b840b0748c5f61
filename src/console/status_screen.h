#pragma once

namespace console {
void StatusScreen(); // F10: the program status screen
}
