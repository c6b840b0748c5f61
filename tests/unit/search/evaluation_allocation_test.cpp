// Evaluation runs once per line of a whole year: it must not touch the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "search/boolean_query.h"
#include "search/term_automaton.h"

namespace {
// Counts every call of the replaced global operator new, so the difference taken around the loop
// is the number of heap allocations made while evaluating.
long heapAllocations = 0;
}

// Replaces the global allocator for the whole test binary; a zero-size request still gets its own
// block because malloc is asked for one byte.
void* operator new(std::size_t size) {
  ++heapAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using search::query;

TEST(EvaluateQuery, AllocatesNothing) {
  query = {};
  search::CompileQuery(
      "(dentist or doctor) and not (cancelled or moved) or (meeting and (budget or review))");
  ASSERT_EQ(query.QueryStatus, 0);
  const std::string lines[] = {"dentist at 10", "meeting about the budget", "doctor cancelled",
                               "nothing at all"};
  // Capacity is reserved before counting starts, so assigning each line (24 characters at most)
  // reuses the buffer and cannot allocate.
  query.CurrentSearchLine.reserve(64);
  // Both page strings are built and filled before the count, so only the evaluations inside the
  // loop can reach operator new.
  query.SearchPage = {std::string(250, ' '), std::string(250, ' ')};
  query.SearchPage[0].replace(0, 13, "Dentist at 10");

  int matches = 0;
  const long before = heapAllocations;
  for (int round = 0; round < 100; ++round) {
    for (const std::string& line : lines) {
      query.CurrentSearchLine = line;
      matches += search::EvaluateQuery(search::LineTermTest);
    }
    matches += search::EvaluateQuery(search::DayTermTest);
    for (const std::string& line : lines)
      matches += search::EvaluateQuery(search::TermsIn(line));
    matches += search::EvaluateQuery(search::TermsInPage(query.SearchPage[0], query.SearchPage[1]));
  }
  const long during = heapAllocations - before;
  EXPECT_EQ(during, 0);
  // Of the four lines only "dentist at 10" and "meeting about the budget" satisfy the request, so
  // each round scores 2 + 1 + 2 + 1 = 6, and 100 rounds give 600.
  EXPECT_EQ(matches, 600);
}
