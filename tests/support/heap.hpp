#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace test_support {

// True where a sanitizer's allocator stands in for the heap: it reserves its
// address space up front, so an address-space limit cannot starve it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool heap_is_replaced = true;
#elif defined(__has_feature)
constexpr bool heap_is_replaced = __has_feature(address_sanitizer);
#else
constexpr bool heap_is_replaced = false;
#endif

// Every block taken by exhaust_heap, chained, so that none is an unused
// allocation the compiler may fold away.
inline void* hoard = nullptr;

// Leaves this process with no heap to give: no address space beyond what it
// maps now, and every free block used up. For a death-test child only.
inline void exhaust_heap() {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  const rlim_t mapped = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit limit{mapped, mapped};
  if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
  for (std::size_t block = 64 * 1024; block >= sizeof(void*); block /= 2) {
    for (void* p = std::malloc(block); p != nullptr; p = std::malloc(block)) {
      *static_cast<void**>(p) = hoard;
      hoard = p;
    }
  }
}

}  // namespace test_support
