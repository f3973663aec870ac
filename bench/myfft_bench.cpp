#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "main.hpp"
#include "myfft.hpp"

namespace {

// AINV on the program's own field, into storage outside the timed loop.
void BM_AINV(benchmark::State& state) {
  rt::Field omega;
  rt::allocate(omega, driver::OMEGA_EXTENT1, driver::OMEGA_EXTENT2);
  driver::fill(omega);
  std::vector<double> storage(omega.byte_size / sizeof(double));
  rt::Field result = rt::automatic(storage.data(), MYFFT::N1, MYFFT::N2);
  for (auto _ : state) {
    MYFFT::AINV(result, &omega(1, 1));
    benchmark::DoNotOptimize(storage.data());
    benchmark::ClobberMemory();
  }
  rt::release(omega);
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
