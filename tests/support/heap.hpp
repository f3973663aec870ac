#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace test_support {

// True where a sanitizer's allocator stands in for the heap: it reserves its
// address space up front, so an address-space limit cannot starve it.
constexpr bool heap_is_replaced =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

// Leaves this process with no heap to give: no address space beyond what it
// maps now, and every free block used up. For a death-test child only.
inline void exhaust_heap() {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  const rlim_t mapped = static_cast<rlim_t>(pages) * 4096;
  const rlimit limit{mapped, mapped};
  if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
  for (std::size_t block = 64 * 1024; block >= 8; block /= 2) {
    while (std::malloc(block) != nullptr) {
    }
  }
}

}  // namespace test_support
