#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "main.hpp"
#include "myfft.hpp"
#include "support/dst.hpp"
#include "support/heap.hpp"

extern char** environ;

namespace {

// True when no float next to f lies closer to the exact value than f does.
bool is_nearest_float(float f, long double exact) {
  const long double distance = std::fabs(static_cast<long double>(f) - exact);
  for (const float neighbour : {std::nextafter(f, -INFINITY), std::nextafter(f, INFINITY)}) {
    if (std::fabs(static_cast<long double>(neighbour) - exact) < distance) return false;
  }
  return true;
}

TEST(DriverFill, SinesAndCosinesAreTheNearestFloats) {
  for (int k = 1; k <= 100; ++k) {
    const auto x = static_cast<long double>(k);
    EXPECT_TRUE(is_nearest_float(driver::sine(static_cast<float>(k)), std::sin(x))) << "sin " << k;
    EXPECT_TRUE(is_nearest_float(driver::cosine(static_cast<float>(k)), std::cos(x)))
        << "cos " << k;
  }
}

class DriverFillOmega : public testing::Test {
 protected:
  void SetUp() override {
    rt::allocate(omega, driver::OMEGA_EXTENT1, driver::OMEGA_EXTENT2);
    driver::fill(omega);
  }
  void TearDown() override { rt::release(omega); }
  rt::Field omega;
};

TEST_F(DriverFillOmega, HoldsThePrintedFigures) {
  struct Figure {
    int i, j;
    double value;
  };
  for (const Figure f : {Figure{1, 1, 1.3817732334136963}, Figure{1, 2, 0.42532411217689514},
                         Figure{2, 1, 1.4495997428894043}, Figure{100, 100, 0.3559532165527344},
                         Figure{100, 1, 0.03393661975860596}, Figure{33, 44, 1.9997551441192627},
                         Figure{11, 22, -1.9999511241912842}}) {
    EXPECT_EQ(omega(f.i, f.j), f.value) << "OMEGA(" << f.i << ", " << f.j << ")";
  }
}

// Each element against an independent evaluation: the exact sine and cosine,
// taken in long double and rounded once to single precision.
TEST_F(DriverFillOmega, EveryElementIsTheSingleSumOfNearestFloats) {
  double largest = -INFINITY;
  double smallest = INFINITY;
  int differs_from_double_sum = 0;
  for (int i = 1; i <= 100; ++i) {
    for (int j = 1; j <= 100; ++j) {
      const auto s = static_cast<float>(std::sin(static_cast<long double>(i)));
      const auto c = static_cast<float>(std::cos(static_cast<long double>(j)));
      const float single_sum = s + c;
      const double x = omega(i, j);
      EXPECT_EQ(x, static_cast<double>(single_sum)) << i << ", " << j;
      EXPECT_NE(x, 0.0) << i << ", " << j;
      largest = std::max(largest, x);
      smallest = std::min(smallest, x);
      differs_from_double_sum += x != static_cast<double>(s) + static_cast<double>(c) ? 1 : 0;
    }
  }
  EXPECT_EQ(largest, omega(33, 44));
  EXPECT_EQ(smallest, omega(11, 22));
  EXPECT_EQ(differs_from_double_sum, 4'101);
}

// OMEGA through the driver's steps from set-up to tear-down, checked against
// the sine transform of the fill summed directly in long double, twice.
TEST_F(DriverFillOmega, TransformReplacesOmegaByTheTwiceTransformedFill) {
  constexpr std::int32_t n = driver::OMEGA_EXTENT1;
  constexpr std::size_t m = n - 1;
  const auto leading_block = [this] {
    test_support::Block block;
    for (std::int32_t j = 1; j < n; ++j) {
      for (std::int32_t i = 1; i < n; ++i) block.push_back(omega(i, j));
    }
    return block;
  };
  const test_support::Block want =
      test_support::naive_dst1_2d(test_support::naive_dst1_2d(leading_block(), m, m), m, m);

  driver::transform(omega);

  // The fill is not symmetric, so a transposed copy fails here too.
  EXPECT_LT(test_support::relative_max_error(leading_block(), want), 1e-13L);
  for (std::int32_t k = 1; k <= n; ++k) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(omega(n, k)), 0U) << "last row " << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(omega(k, n)), 0U) << "last column " << k;
  }
  for (const rt::Field* work : {&MYFFT::WORK1, &MYFFT::WORK2, &MYFFT::WORK3}) {
    EXPECT_FALSE(work->allocated);
  }
}

// A plan that is never destroyed stays reachable from PLAN, so a leak
// checker at exit counts it as in use; only a heap that grows from one run to
// the next shows it.
TEST(DriverRun, GivesBackEverythingItTakes) {
  ASSERT_TRUE(test_support::heap_figure_is_steady())
      << "glibc's thread cache counts freed blocks as in use; run with "
         "GLIBC_TUNABLES=glibc.malloc.tcache_count=0, as ctest does";
  // FFTW keeps its planner's tables for the rest of the process; they have
  // settled once it has planned twice.
  MAIN__();
  MAIN__();
  const std::size_t before = test_support::heap_bytes_in_use();
  MAIN__();
  const std::size_t after = test_support::heap_bytes_in_use();
  EXPECT_LE(after, before + test_support::heap_figure_slack);
  EXPECT_LE(before, after + test_support::heap_figure_slack);
}

struct ProgramRun {
  int status;
  std::string out, err;
};

// Runs the built program as a user would, capturing what it writes.
ProgramRun run_program(std::vector<std::string> args) {
  // A directory of this run's own, so that runs side by side keep apart.
  std::string dir = testing::TempDir() + "sinetransform-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) return {-1, {}, {}};
  const std::string out = dir + "/out";
  const std::string err = dir + "/err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  args.insert(args.begin(), SINETRANSFORM_PATH);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  ProgramRun run{-1, {}, {}};
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(out);
  run.err = slurp(err);
  std::filesystem::remove_all(dir);
  return run;
}

TEST(DriverRun, IsSilentAndSucceedsWithAnyArguments) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"--help", "-x", "42"}}) {
    const ProgramRun run = run_program(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
  }
}

TEST(DriverDeathTest, NoMemoryForOmegaEndsWith41) {
  if (test_support::heap_is_replaced) {
    GTEST_SKIP() << "the sanitizer's allocator cannot be starved by an address-space limit";
  }
  EXPECT_EXIT(
      {
        test_support::exhaust_heap();
        MAIN__();
      },
      testing::ExitedWithCode(41),
      testing::StartsWith("sinetransform: severe (41): insufficient virtual memory\n"));
}

}  // namespace
