// An allocator for a large table that starts all zeros: the system hands out its pages zeroed
// (an anonymous mapping), so none is touched, and none faulted in, until it is written. kal holds
// three topic maps of 18 KB from its first instruction, --version and kal add included: zeroing
// them took 9 of the 22 page faults such a short run had beyond those of /bin/true.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

template <typename T> struct ZeroedPages {
  using value_type = T;

  ZeroedPages() = default;
  template <typename U> ZeroedPages(const ZeroedPages<U>&) noexcept {}

  T* allocate(std::size_t n) {
    void* pages =
        ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(pages);
  }
  void deallocate(T* pages, std::size_t n) noexcept { ::munmap(pages, n * sizeof(T)); }

  // Every element of pages (n of them, allocated here) back to zero without touching a page:
  // the pages go back to the system and read as zeros again, faulted in only when written.
  // Clearing a table by writing zeros would fault in every page of a fresh one.
  static void Zero(T* pages, std::size_t n) noexcept {
    if (n == 0) return;
    if (::madvise(pages, n * sizeof(T), MADV_DONTNEED) != 0) std::memset(pages, 0, n * sizeof(T));
  }

  // An element made without a value is the zero its fresh page holds already. (A container
  // that shrank and grows again in place would keep old values: a table of a fixed size only.)
  template <typename U> void construct(U*) noexcept {}
  template <typename U, typename... Args> void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const ZeroedPages&, const ZeroedPages&) noexcept { return true; }
};

} // namespace platform
