// kal: the personal information manager.
#include "cli/cli_run.h"
#include "shell/kal_program.h"

int main(int argc, char** argv) {
  if (cli::IsSubcommand(argc, argv)) return cli::Run(argc, argv);
  return shell::RunKal(argc, argv);
}
