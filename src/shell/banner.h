#pragma once

namespace shell {
void ShowBanner(); // the opening screen; waits for one key
}
