// kal from its command line to its end.
#pragma once

namespace shell {
int RunKal(int argc, char** argv);
}
