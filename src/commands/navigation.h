#pragma once

namespace commands {
void ParseNavigation();  // reads and interprets one navigation command
}
