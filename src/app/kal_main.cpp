// kal: the personal information manager.
#include "shell/kal_program.h"

int main(int argc, char** argv) { return shell::RunKal(argc, argv); }
