// Counts the program's heap allocations: a benchmark includes this in exactly one of its files
// and reads heapAllocations around what it measures.
#pragma once

#include <cstdlib>
#include <new>

inline long heapAllocations = 0;

void* operator new(std::size_t size) {
  ++heapAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
