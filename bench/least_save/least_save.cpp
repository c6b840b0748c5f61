// The least a program can do to save a day record all or nothing, for bench_record_save to set
// kal add beside: a 1,160-byte journal entry written and flushed, then the 580-byte record
// written in place and flushed, with nothing read, checked or locked. Started with no
// arguments it ends at once: its own start, to take away.
//   least_save [JOURNAL RECORDFILE RECORD]
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) return 0;
  static char entry[1160];
  const int journal = ::open(argv[1], O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const int records = ::open(argv[2], O_RDWR | O_CLOEXEC);
  if (journal < 0 || records < 0) return 1;
  const off_t place = static_cast<off_t>(std::atol(argv[3])) * 580;
  const bool saved = ::pwrite(journal, entry, sizeof entry, 0) == sizeof entry &&
                     ::fdatasync(journal) == 0 && ::pwrite(records, entry, 580, place) == 580 &&
                     ::fdatasync(records) == 0;
  ::close(journal);
  ::close(records);
  return saved ? 0 : 1;
}
