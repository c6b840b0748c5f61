// VSK: the year formatter. The formatter (src/formatter) does the work.
#include <cstdio>

int main() {
  std::puts("VSK: the year formatter is being built.");
  return 0;
}
