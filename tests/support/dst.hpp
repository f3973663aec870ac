#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace test_support {

using Block = std::vector<long double>;

// The unnormalised type-I discrete sine transform of `count` lines of length
// n, summed directly in long double: Y(p) = 2 sum X(i) sin(pi i p / (n + 1)).
// Element i of line l sits at x[i * step + l * jump].
inline Block naive_dst1_lines(const Block& x, std::size_t n, std::size_t count, std::size_t step,
                              std::size_t jump) {
  std::vector<long double> sines(n * n);
  for (std::size_t p = 1; p <= n; ++p) {
    for (std::size_t i = 1; i <= n; ++i) {
      sines[(p - 1) * n + (i - 1)] =
          std::sin(std::numbers::pi_v<long double> * static_cast<long double>(p * i) /
                   static_cast<long double>(n + 1));
    }
  }
  Block y(x.size(), 0.0L);
  for (std::size_t l = 0; l < count; ++l) {
    for (std::size_t p = 0; p < n; ++p) {
      long double sum = 0.0L;
      for (std::size_t i = 0; i < n; ++i) sum += x[i * step + l * jump] * sines[p * n + i];
      y[p * step + l * jump] = 2.0L * sum;
    }
  }
  return y;
}

// The same transform along both indices of a column-major n1 by n2 block.
inline Block naive_dst1_2d(const Block& x, std::size_t n1, std::size_t n2) {
  return naive_dst1_lines(naive_dst1_lines(x, n1, n2, 1, n1), n2, n1, n1, 1);
}

// max |got - want| / max |want|
template <typename Got>
long double relative_max_error(const Got& got, const Block& want) {
  long double diff = 0.0L;
  long double scale = 0.0L;
  for (std::size_t k = 0; k < want.size(); ++k) {
    diff = std::max(diff, std::fabs(static_cast<long double>(got[k]) - want[k]));
    scale = std::max(scale, std::fabs(want[k]));
  }
  return diff / scale;
}

}  // namespace test_support
