#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// g++ tells of AddressSanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TEST_SUPPORT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_SUPPORT_ASAN 1
#endif
#endif

#if defined(TEST_SUPPORT_ASAN)
// The sanitizer's own count of the bytes its allocator has handed out and not
// had back; it ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace test_support {

// True where a sanitizer's allocator stands in for the heap: it reserves its
// address space up front, so an address-space limit cannot starve it.
#if defined(TEST_SUPPORT_ASAN)
constexpr bool heap_is_replaced = true;
#else
constexpr bool heap_is_replaced = false;
#endif

// The bytes that the heap has handed out and not had back. glibc's counters
// do not see the sanitizer's heap, which keeps a count of its own.
inline std::size_t heap_bytes_in_use() {
#if defined(TEST_SUPPORT_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// How far heap_bytes_in_use() may move while nothing is kept. The sanitizer
// counts the bytes asked for. glibc counts whole blocks, and keeps up to 32
// bytes of padding with an aligned block, more or less depending on where it
// lands; FFTW makes some of its planner's tables anew, aligned, whenever it
// plans.
inline constexpr std::size_t heap_figure_slack = heap_is_replaced ? 0 : 256;

// glibc's thread cache holds freed blocks that its counters still count as
// in use, a varying number of them; only with the cache off does the figure
// come back when the blocks do.
inline bool heap_figure_is_steady() {
  if (heap_is_replaced) return true;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables != nullptr &&
         std::string_view(tunables).find("glibc.malloc.tcache_count=0") != std::string_view::npos;
}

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
