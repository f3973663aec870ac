#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "myfft.hpp"

namespace {

constexpr std::int64_t n = 100;

std::vector<double> test_field() {
  std::vector<double> field(n * n);
  for (std::int64_t j = 1; j <= n; ++j) {
    for (std::int64_t i = 1; i <= n; ++i) {
      field[static_cast<std::size_t>((i - 1) + n * (j - 1))] =
          std::sin(static_cast<double>(i)) + std::cos(static_cast<double>(j));
    }
  }
  return field;
}

void BM_AINV(benchmark::State& state) {
  const std::vector<double> input = test_field();
  std::vector<double> storage(n * n);
  rt::Field result = rt::automatic(storage.data(), n, n);
  for (auto _ : state) {
    MYFFT::AINV(result, input.data());
    benchmark::DoNotOptimize(storage.data());
    benchmark::ClobberMemory();
  }
}

// What AINV cannot avoid: the two executions of the plan on WORK1. Each
// pair scales the block by 40000, so real data would overflow to infinities
// within a few dozen rounds; zeros stay zeros, and FFTW's arithmetic does not
// depend on the values it is given.
void BM_TwoExecutions(benchmark::State& state) {
  double* const block = MYFFT::WORK1.base;
  std::fill_n(block, MYFFT::WORK1.byte_size / sizeof(double), 0.0);
  for (auto _ : state) {
    fftw_execute_r2r(MYFFT::PLAN, block, block);
    fftw_execute_r2r(MYFFT::PLAN, block, block);
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_AINV);
BENCHMARK(BM_TwoExecutions);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MYFFT::SETUP_FFT();
  benchmark::RunSpecifiedBenchmarks();
  MYFFT::DESTROY_FFT();
  benchmark::Shutdown();
  return 0;
}
