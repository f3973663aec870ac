#include "myfft.hpp"

#include <algorithm>

#include "runtime/diagnostics.hpp"

namespace MYFFT {

constinit std::int64_t NX = 0;
constinit std::int64_t NY = 0;
constinit std::int64_t N1 = 0;
constinit std::int64_t N2 = 0;
constinit fftw_plan PLAN = nullptr;
constinit rt::Field WORK1{};
constinit rt::Field WORK2{};
constinit rt::Field WORK3{};

namespace {
constexpr rt::Message no_plan{90, "FFTW could not plan the sine transform"};
}

void SETUP_FFT() {
  NX = 100;
  NY = 100;
  N1 = NX;
  N2 = NY;
  rt::allocate(WORK1, std::max<std::int64_t>(0, N1 - 1), std::max<std::int64_t>(0, N2 - 1));
  rt::allocate(WORK2, std::max<std::int64_t>(0, N1), std::max<std::int64_t>(0, N2));
  rt::allocate(WORK3, std::max<std::int64_t>(0, N1), std::max<std::int64_t>(0, N2));

  const std::int64_t size1 = N1 - 1;
  const std::int64_t size2 = N2 - 1;
  // FFTW's basic interface takes the dimensions row-major: the contiguous
  // first index of WORK1 goes last.
  PLAN = fftw_plan_r2r_2d(static_cast<int>(size2), static_cast<int>(size1), WORK1.base, WORK1.base,
                          FFTW_RODFT00, FFTW_RODFT00, FFTW_EXHAUSTIVE);
  // Executing a null plan would crash far from the cause.
  if (PLAN == nullptr) {
    rt::severe(no_plan);
  }
}

rt::Field& AINV(rt::Field& result, const double* input) {
  const std::int64_t n1 = N1;
  const std::int64_t n2 = N2;

  // Column by column: the input's columns are N1 long, WORK1's one shorter.
  for (std::int64_t j = 1; j <= WORK1.extent2; ++j) {
    std::copy_n(&input[n1 * (j - 1)], WORK1.extent1, &WORK1(1, j));
  }
  fftw_execute_r2r(PLAN, WORK1.base, WORK1.base);
  fftw_execute_r2r(PLAN, WORK1.base, WORK1.base);
  for (std::int64_t j = 1; j <= WORK1.extent2; ++j) {
    std::copy_n(&WORK1(1, j), WORK1.extent1, &result(1, j));
  }

  // The transform leaves the last row and column out; the sine series
  // vanishes there, so that is what they hold, rather than whatever the
  // caller's storage held before.
  if (n1 >= 1) {
    for (std::int64_t j = 1; j <= n2; ++j) {
      result(n1, j) = 0.0;
    }
  }
  if (n2 >= 1) {
    for (std::int64_t i = 1; i <= n1; ++i) {
      result(i, n2) = 0.0;
    }
  }
  return result;
}

void DESTROY_FFT() {
  // WORK1 is allocated exactly while PLAN holds a live plan. Otherwise PLAN
  // is null (never set up) or already destroyed, and handing it to FFTW
  // again would free it twice; the release below reports the misuse.
  if (WORK1.allocated) {
    fftw_destroy_plan(PLAN);
  }
  rt::release(WORK1);
  rt::release(WORK2);
  rt::release(WORK3);
}

}  // namespace MYFFT
