// Every input the fuzzers of the import and of the reader's frames have kept (their seeds, and
// any that once broke an invariant) replayed as ordinary tests.
#include <gtest/gtest.h>

#include "../../../fuzz/ics_import_invariants.h"
#include "../../../fuzz/ics_read_frames_invariants.h"
#include "fuzz_inputs.h"

TEST(FuzzInputs, KeepEveryInvariant) {
  testing_support::ExpectKeptInputsHold("ics_import", fuzzing::IcsImportInvariantViolation);
}

TEST(FuzzInputs, ReaderFramesKeepEveryInvariant) {
  testing_support::ExpectKeptInputsHold("ics_read_frames",
                                        fuzzing::IcsReadFramesInvariantViolation);
}
