// kal: the personal information manager. The program shell (src/shell) does the work.
#include <cstdio>

int main() {
  std::puts("kal: the program shell is being built; use VSK to format a year.");
  return 0;
}
