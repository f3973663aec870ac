/*
 * Tests the MYFFT module: set-up and tear-down, misuse that ends the process, and AINV against a
 * naive long double sine transform applied twice. The fixture brackets each test with SETUP_FFT
 * and DESTROY_FFT, and its transform helper runs AINV into NaN-filled storage so that unwritten
 * elements show. Fields are n by n column-major vectors; leading_block takes the m by m block the
 * plan transforms.
 */
#include "myfft.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "support/dst.hpp"

namespace {

using test_support::Block;

constexpr std::int64_t n = 100;   // the grid size SETUP_FFT sets
constexpr std::size_t m = n - 1;  // the transformed block
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

bool is_aligned(const double* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

TEST(MyfftLifecycle, SetUpTearDownTwice) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    MYFFT::SETUP_FFT();
    EXPECT_EQ(MYFFT::NX, 100);
    EXPECT_EQ(MYFFT::NY, 100);
    EXPECT_EQ(MYFFT::N1, 100);
    EXPECT_EQ(MYFFT::N2, 100);
    ASSERT_NE(MYFFT::PLAN, nullptr);
    struct Expected {
      const rt::Field& work;
      std::int32_t extent;
      std::uint32_t bytes;
    };
    // WORK1 is 99 by 99, so 99 * 99 * 8 = 78408 bytes; WORK2 and WORK3 are 100 by 100, so 80000
    // bytes.
    for (const Expected& e :
         {Expected{MYFFT::WORK1, 99, 78'408}, Expected{MYFFT::WORK2, 100, 80'000},
          Expected{MYFFT::WORK3, 100, 80'000}}) {
      EXPECT_TRUE(e.work.allocated);
      EXPECT_TRUE(is_aligned(e.work.base));
      EXPECT_EQ(e.work.extent1, e.extent);
      EXPECT_EQ(e.work.extent2, e.extent);
      EXPECT_EQ(e.work.column_stride, e.extent * 8);
      EXPECT_EQ(e.work.byte_size, e.bytes);
    }

    // Tear-down leaves PLAN holding the destroyed plan's handle and the grid sizes in place; only
    // the work arrays are released.
    const fftw_plan plan = MYFFT::PLAN;
    MYFFT::DESTROY_FFT();
    EXPECT_EQ(MYFFT::PLAN, plan);
    EXPECT_EQ(MYFFT::N1, 100);
    EXPECT_EQ(MYFFT::N2, 100);
    EXPECT_EQ(MYFFT::NX, 100);
    EXPECT_EQ(MYFFT::NY, 100);
    for (const rt::Field* work : {&MYFFT::WORK1, &MYFFT::WORK2, &MYFFT::WORK3}) {
      EXPECT_FALSE(work->allocated);
      EXPECT_EQ(work->base, nullptr);
    }
  }
}

TEST(MyfftLifecycleDeathTest, MisuseEndsTheProcess) {
  // Each child starts with the module set up as here, so a second set-up finds WORK1 allocated and
  // ends with 151.
  MYFFT::SETUP_FFT();
  EXPECT_EXIT(
      MYFFT::SETUP_FFT(), testing::ExitedWithCode(151),
      testing::StartsWith("sinetransform: severe (151): allocatable array is already allocated\n"));
  // A second tear-down must not hand the destroyed plan to FFTW again: a
  // double free would end the child some other way than with 153.
  EXPECT_EXIT(
      {
        MYFFT::DESTROY_FFT();
        MYFFT::DESTROY_FFT();
      },
      testing::ExitedWithCode(153),
      testing::StartsWith(
          "sinetransform: severe (153): allocatable array or pointer is not allocated\n"));
  // The children's tear-downs do not reach this process, which still holds its set-up and releases
  // it here.
  MYFFT::DESTROY_FFT();
}

// The module set up, an input field and a result field of n by n.
class MyfftTransform : public testing::Test {
 protected:
  void SetUp() override { MYFFT::SETUP_FFT(); }
  void TearDown() override { MYFFT::DESTROY_FFT(); }

  // Runs AINV on `input` into result storage that starts out as NaN.
  const std::vector<double>& transform(const std::vector<double>& input) {
    // NaN in every slot means any element AINV leaves unwritten breaks the bitwise zero and block
    // checks.
    result_.assign(n * n, nan);
    rt::Field result = rt::automatic(result_.data(), n, n);
    EXPECT_EQ(&MYFFT::AINV(result, input.data()), &result);
    return result_;
  }

  static std::vector<double> random_field(std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> field(n * n);
    for (double& x : field) x = dist(gen);
    return field;
  }

  static std::vector<double> leading_block(const std::vector<double>& field) {
    std::vector<double> block;
    for (std::size_t j = 0; j < m; ++j) {
      for (std::size_t i = 0; i < m; ++i) block.push_back(field[i + n * j]);
    }
    return block;
  }

  static Block widen(const std::vector<double>& block) { return {block.begin(), block.end()}; }

 private:
  std::vector<double> result_;
};

TEST_F(MyfftTransform, MatchesNaiveTransformAppliedTwice) {
  std::vector<double> impulse(n * n, 0.0);
  impulse[16 + n * 41] = 0.75;  // (17, 42)
  for (const std::vector<double>& input : {random_field(1), impulse}) {
    const Block x = widen(leading_block(input));
    const Block want = test_support::naive_dst1_2d(test_support::naive_dst1_2d(x, m, m), m, m);
    const std::vector<double> got = leading_block(transform(input));
    EXPECT_LT(test_support::relative_max_error(got, want), 1e-13L);
  }
  // The impulse comes back in its place, 40000 times larger.
  const std::vector<double>& got = transform(impulse);
  EXPECT_NEAR(got[16 + n * 41], 40000 * 0.75, 1e-9);
}

TEST_F(MyfftTransform, OneExecutionOfThePlanIsTheSineTransform) {
  const std::vector<double> x = leading_block(random_field(2));
  // WORK1 is a contiguous 99 by 99 block, so the leading block is copied in as is, without AINV's
  // column copies.
  std::copy(x.begin(), x.end(), MYFFT::WORK1.base);
  fftw_execute_r2r(MYFFT::PLAN, MYFFT::WORK1.base, MYFFT::WORK1.base);
  const Block want = test_support::naive_dst1_2d(widen(x), m, m);
  EXPECT_LT(test_support::relative_max_error(MYFFT::WORK1.base, want), 1e-13L);
}

TEST_F(MyfftTransform, ZerosStayZeros) {
  std::vector<double> input(n * n, 0.0);
  // Zero input must give exact zeros, not merely small values.
  for (const double y : leading_block(transform(input))) EXPECT_EQ(y, 0.0);
}

// Under FFTW's unnormalised RODFT00 of size 99, two executions scale each dimension by 2 * (99 +
// 1) = 200, and 200 * 200 = 40000.
TEST_F(MyfftTransform, ReturnsTheBlockTimes40000) {
  const std::vector<double> input = random_field(3);
  const Block want = widen(leading_block(input));
  Block scaled;
  for (const long double x : want) scaled.push_back(40000.0L * x);
  EXPECT_LT(test_support::relative_max_error(leading_block(transform(input)), scaled), 1e-13L);
}

TEST_F(MyfftTransform, ResultIsDefinedEverywhereAndInputUntouched) {
  const std::vector<double> input = random_field(4);
  const std::vector<double> before = input;
  const std::vector<double>& result = transform(input);

  EXPECT_EQ(std::memcmp(input.data(), before.data(), input.size() * sizeof(double)), 0);
  for (std::size_t k = 0; k < n; ++k) {
    // Compared bitwise: the last row and column must hold +0.0, not -0.0 or the NaN the storage
    // started with.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result[(n - 1) + n * k]), 0U) << "last row " << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result[k + n * (n - 1)]), 0U) << "last column " << k;
  }
  const std::vector<double> block = leading_block(result);
  // The leading block equals what the second execution left in WORK1, so AINV copies it out
  // unchanged.
  EXPECT_EQ(std::memcmp(block.data(), MYFFT::WORK1.base, block.size() * sizeof(double)), 0);
}

TEST_F(MyfftTransform, IgnoresTheInputsLastRowAndColumn) {
  std::vector<double> input = random_field(5);
  // A copy, since transform returns a reference to storage that the next call overwrites.
  const std::vector<double> clean = transform(input);
  for (std::size_t k = 0; k < n; ++k) {
    input[(n - 1) + n * k] = nan;
    input[k + n * (n - 1)] = nan;
  }
  const std::vector<double>& poisoned = transform(input);
  // Bit-identical results show that the input's last row and column are never read.
  EXPECT_EQ(std::memcmp(clean.data(), poisoned.data(), clean.size() * sizeof(double)), 0);
}

}  // namespace
