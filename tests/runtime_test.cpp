#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/field.hpp"
#include "support/heap.hpp"

namespace {

using testing::StartsWith;

std::string line(int number, const char* text) {
  return "sinetransform: severe (" + std::to_string(number) + "): " + text + "\n";
}

struct ShapeCase {
  std::int64_t requested1, requested2;
  std::int32_t extent1, extent2, column_stride;
  std::uint32_t byte_size;
};

class FieldShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(FieldShape, AllocateThenRelease) {
  const ShapeCase c = GetParam();
  rt::Field a;
  rt::allocate(a, c.requested1, c.requested2);

  EXPECT_TRUE(a.allocated);
  ASSERT_NE(a.base, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.base) % 16, 0U);
  EXPECT_EQ(a.extent1, c.extent1);
  EXPECT_EQ(a.extent2, c.extent2);
  EXPECT_EQ(a.element_stride, 8);
  EXPECT_EQ(a.column_stride, c.column_stride);
  EXPECT_EQ(a.byte_size, c.byte_size);
  if (c.extent1 > 0 && c.extent2 > 0) {
    // The last element sits byte_size - 8 bytes in; writing it must be fine.
    a(c.extent1, c.extent2) = 1.0;
    EXPECT_EQ(&a(c.extent1, c.extent2) + 1, a.base + c.byte_size / 8);
    EXPECT_EQ(&a(1, 2) - &a(1, 1), c.extent1);
  }

  rt::release(a);
  EXPECT_FALSE(a.allocated);
  EXPECT_EQ(a.base, nullptr);
  EXPECT_EQ(a.extent1, c.extent1);
  EXPECT_EQ(a.extent2, c.extent2);
  EXPECT_EQ(a.column_stride, c.column_stride);
  EXPECT_EQ(a.byte_size, c.byte_size);
}

INSTANTIATE_TEST_SUITE_P(Extents, FieldShape,
                         testing::Values(ShapeCase{99, 99, 99, 99, 792, 78'408},
                                         ShapeCase{100, 100, 100, 100, 800, 80'000},
                                         ShapeCase{1, 1, 1, 1, 8, 8}, ShapeCase{0, 0, 0, 0, 0, 0},
                                         ShapeCase{-1, 7, 0, 7, 0, 0},
                                         ShapeCase{7, -100, 7, 0, 56, 0},
                                         // Requested sizes are narrowed to 32 bits, then clamped.
                                         ShapeCase{(std::int64_t{1} << 32) + 5, 3, 5, 3, 40, 120},
                                         ShapeCase{std::int64_t{1} << 31, 3, 0, 3, 0, 0}));

TEST(FieldState, StartsNotAllocated) {
  static constinit rt::Field at_namespace_scope;
  EXPECT_FALSE(at_namespace_scope.allocated);
  EXPECT_EQ(at_namespace_scope.base, nullptr);
}

TEST(FieldDeathTest, AllocatingTwiceEndsWith151) {
  // Being allocated is tested before the size: 40000 x 40000 would overflow.
  for (const std::int64_t n : {2, 40'000}) {
    EXPECT_EXIT(
        {
          rt::Field a;
          rt::allocate(a, 2, 2);
          rt::allocate(a, n, n);
        },
        testing::ExitedWithCode(151),
        StartsWith(line(151, "allocatable array is already allocated")))
        << n;
  }
}

TEST(FieldDeathTest, ReleasingUnallocatedEndsWith153) {
  const auto expected = StartsWith(line(153, "allocatable array or pointer is not allocated"));
  EXPECT_EXIT(
      {
        rt::Field a;
        rt::release(a);
      },
      testing::ExitedWithCode(153), expected);
  EXPECT_EXIT(
      {
        rt::Field a;
        rt::allocate(a, 2, 2);
        rt::release(a);
        rt::release(a);
      },
      testing::ExitedWithCode(153), expected);
}

TEST(FieldDeathTest, ByteSizeOverflowEndsWith179) {
  // 40000 x 40000 elements fit 32 bits but their bytes don't; 70000 x 70000
  // already overflows the element count.
  for (const std::int64_t n : {40'000, 70'000}) {
    EXPECT_EXIT(
        {
          rt::Field a;
          rt::allocate(a, n, n);
        },
        testing::ExitedWithCode(179),
        StartsWith(line(179, "Cannot allocate array - overflow on array size calculation.")))
        << n;
  }
}

TEST(FieldDeathTest, NoHeapEndsWith41) {
  if (test_support::heap_is_replaced) {
    GTEST_SKIP() << "the sanitizer's allocator cannot be starved by an address-space limit";
  }
  EXPECT_EXIT(
      {
        test_support::exhaust_heap();
        rt::Field a;
        rt::allocate(a, 100, 100);
      },
      testing::ExitedWithCode(41), StartsWith(line(41, "insufficient virtual memory")));
}

// Out of line, and not ending in the failing call, so that the trace has a
// frame of its own for it.
[[gnu::noinline]] void allocate_twice() {
  rt::Field a;
  rt::allocate(a, 2, 2);
  rt::allocate(a, 2, 2);
  rt::release(a);
}
constexpr int failing_call_line = __LINE__ - 3;

TEST(FieldDeathTest, DiagnosticCarriesAStackTrace) {
  // The line that names the failure comes first, then the frames that led to
  // it, each at its call: severe, called from allocate, called from the line
  // above that allocates a second time.
  EXPECT_EXIT(allocate_twice(), testing::ExitedWithCode(151),
              testing::ContainsRegex("^sinetransform: severe \\(151\\): [^\n]*\n"
                                     " 0# rt::severe\\([^\n]*\n"
                                     " 1# rt::allocate\\([^\n]*\n"
                                     " 2# [^\n]*allocate_twice\\(\\) at [^\n]*runtime_test\\.cpp:" +
                                     std::to_string(failing_call_line) + "\n"));
}

}  // namespace
