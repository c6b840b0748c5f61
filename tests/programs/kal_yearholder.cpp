// Test program: holds the writer's lock on a year, as a full-screen kal does, until its
// standard input ends. Prints "held PID" once the lock is taken, or "refused CODE".
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/year_lock.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kal_yearholder DATADIR/\n", stderr);
    return 2;
  }
  long holder = 0;
  const int rc = platform::LockYear(argv[1], holder);
  if (rc != platform::io::Ok) {
    std::printf("refused %d\n", rc);
    return 1;
  }
  std::printf("held %ld\n", static_cast<long>(::getpid()));
  std::fflush(stdout);
  char byte;
  while (::read(0, &byte, 1) > 0) {
  }
  return 0;
}
