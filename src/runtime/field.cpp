/*
 * Gives rt::Field descriptors their shape and storage. give_shape narrows and clamps the requested
 * extents, sets the byte strides and checks that the byte size fits 32 bits. allocate and release
 * bracket heap storage, guarded by the allocated flag, while automatic only describes storage the
 * caller owns. Every failure ends the process through severe.
 */
#include "runtime/field.hpp"

#include <cstdlib>

#include "runtime/diagnostics.hpp"

namespace rt {
namespace {

constexpr std::uint32_t element_bytes = 8;
constexpr std::size_t alignment = 16;

// A requested size becomes a signed 32-bit extent; below 0 it is empty.
std::int32_t narrow_extent(std::int64_t requested) {
  // Narrowing keeps the low 32 bits: 2^32 + 5 becomes 5, and 2^31 becomes negative and so is
  // clamped to 0.
  const auto extent = static_cast<std::int32_t>(requested);
  return extent < 0 ? 0 : extent;
}

void give_shape(Field& a, std::int64_t extent1, std::int64_t extent2) {
  a.extent1 = narrow_extent(extent1);
  a.extent2 = narrow_extent(extent2);
  a.element_stride = element_bytes;
  a.column_stride =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(a.extent1) * element_bytes);

  std::uint32_t elements = 0;
  std::uint32_t bytes = 0;
  // 40000 by 40000 gives 1.6e9 elements, which fit 32 bits, but 12.8e9 bytes, which do not, so the
  // process ends with 179.
  if (__builtin_mul_overflow(static_cast<std::uint32_t>(a.extent1),
                             static_cast<std::uint32_t>(a.extent2), &elements) ||
      __builtin_mul_overflow(elements, element_bytes, &bytes)) {
    severe(message::size_overflow);
  }
  a.byte_size = bytes;
}

}  // namespace

void allocate(Field& a, std::int64_t extent1, std::int64_t extent2) {
  if (a.allocated) {
    severe(message::already_allocated);
  }
  give_shape(a, extent1, extent2);
  // An empty array still gets storage of its own, so that it counts as
  // allocated like any other.
  void* storage = nullptr;
  if (posix_memalign(&storage, alignment, a.byte_size == 0 ? 1 : a.byte_size) != 0) {
    severe(message::no_memory);
  }
  a.base = static_cast<double*>(storage);
  a.allocated = true;
}

void release(Field& a) {
  if (!a.allocated) {
    severe(message::not_allocated);
  }
  std::free(a.base);
  a.base = nullptr;
  a.allocated = false;
}

// The Field is default-initialised as not allocated, so release on it ends with 153.
Field automatic(double* storage, std::int64_t extent1, std::int64_t extent2) {
  Field a;
  give_shape(a, extent1, extent2);
  a.base = storage;
  return a;
}

}  // namespace rt
