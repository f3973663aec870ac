#pragma once

#include <cstdint>

namespace rt {

// A two-dimensional array of doubles, column-major, lower bound 1 in both
// dimensions. Its shape is kept in 32-bit quantities, as on the 32-bit
// platform the program was written for. The descriptor is a plain aggregate
// so that a namespace-scope Field is constant-initialised: not allocated.
struct Field {
  static constexpr std::int32_t lower_bound = 1;

  double* base = nullptr;
  std::int32_t extent1 = 0;
  std::int32_t extent2 = 0;
  std::int32_t element_stride = 0;  // bytes
  std::int32_t column_stride = 0;   // bytes
  std::uint32_t byte_size = 0;
  bool allocated = false;

  double& operator()(std::int64_t i, std::int64_t j) const {
    return base[(i - 1) + std::int64_t{extent1} * (j - 1)];
  }
};

// Allocates `a` with the given extents from the heap, 16-byte aligned and
// uninitialised. Every error ends the process: 151 if `a` is still
// allocated, 179 if the byte size overflows 32 bits, 41 if the heap cannot
// supply it.
void allocate(Field& a, std::int64_t extent1, std::int64_t extent2);

// Gives the storage of `a` back and marks it not allocated; its shape stays.
// Ends the process with 153 if `a` holds no storage.
void release(Field& a);

// Describes storage that the caller owns (an automatic array) as a Field of
// the given extents. The result counts as not allocated: it cannot be
// released.
Field automatic(double* storage, std::int64_t extent1, std::int64_t extent2);

}  // namespace rt
