#include "main.hpp"

#include <array>
#include <cmath>

#include "myfft.hpp"
#include "runtime/diagnostics.hpp"

namespace driver {

// glibc's sinf and cosf miss the nearest value by one unit in the last place
// at a few of these arguments (sinf at 34 and 98, cosf at 96). The double
// precision value rounded to single precision is the nearest one for every
// index from 1 to 100.
float sine(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosine(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }

void fill(rt::Field& omega) {
  for (std::int32_t i = 1; i <= OMEGA_EXTENT1; ++i) {
    for (std::int32_t j = 1; j <= OMEGA_EXTENT2; ++j) {
      const float s = sine(static_cast<float>(i));
      const float c = cosine(static_cast<float>(j));
      const float sum = s + c;  // rounded to single precision before it is widened
      omega(i, j) = sum;
    }
  }
}

namespace {
constexpr rt::Message shape_mismatch{91, "the grid sizes of MYFFT do not match the shape of OMEGA"};
}

void transform(rt::Field& omega) {
  MYFFT::SETUP_FFT();
  {
    const std::int64_t n1 = MYFFT::N1;
    const std::int64_t n2 = MYFFT::N2;
    // The result lives in this frame in an array of OMEGA's fixed size (C++
    // has no arrays sized at run time), so the grid sizes must describe
    // exactly that shape; anything else would overrun it.
    if (n1 != omega.extent1 || n2 != omega.extent2) {
      rt::severe(shape_mismatch);
    }
    alignas(16) std::array<double, std::size_t{OMEGA_EXTENT1} * OMEGA_EXTENT2> storage;
    rt::Field result = rt::automatic(storage.data(), n1, n2);
    MYFFT::AINV(result, &omega(1, 1));
    for (std::int32_t k = 1; k <= omega.extent2; ++k) {
      for (std::int32_t j = 1; j <= omega.extent1; ++j) {
        omega(j, k) = result(j, k);
      }
    }
  }  // the result's storage is given back here, before the module is torn down
  MYFFT::DESTROY_FFT();
}

}  // namespace driver

void MAIN__() {
  rt::Field OMEGA{};
  rt::allocate(OMEGA, driver::OMEGA_EXTENT1, driver::OMEGA_EXTENT2);
  driver::fill(OMEGA);
  driver::transform(OMEGA);
  rt::release(OMEGA);
}
