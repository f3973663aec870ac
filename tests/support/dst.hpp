#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace test_support {

// Column-major n1 by n2 block, first index fastest.
using Block = std::vector<long double>;

// The unnormalised type-I discrete sine transform along both indices, summed
// directly in long double: Y(p,q) = 4 sum X(i,j) sin(pi i p/(n1+1)) sin(pi j q/(n2+1)).
inline Block naive_dst1_2d(const Block& x, std::size_t n1, std::size_t n2) {
  const auto sines = [](std::size_t n) {
    std::vector<long double> s(n * n);
    for (std::size_t k = 1; k <= n; ++k) {
      for (std::size_t m = 1; m <= n; ++m) {
        s[(k - 1) * n + (m - 1)] =
            std::sin(std::numbers::pi_v<long double> * static_cast<long double>(k * m) /
                     static_cast<long double>(n + 1));
      }
    }
    return s;
  };
  const std::vector<long double> s1 = sines(n1);
  const std::vector<long double> s2 = sines(n2);

  Block along1(n1 * n2, 0.0L);
  for (std::size_t j = 0; j < n2; ++j) {
    for (std::size_t p = 0; p < n1; ++p) {
      long double sum = 0.0L;
      for (std::size_t i = 0; i < n1; ++i) sum += x[i + n1 * j] * s1[p * n1 + i];
      along1[p + n1 * j] = 2.0L * sum;
    }
  }
  Block y(n1 * n2, 0.0L);
  for (std::size_t q = 0; q < n2; ++q) {
    for (std::size_t p = 0; p < n1; ++p) {
      long double sum = 0.0L;
      for (std::size_t j = 0; j < n2; ++j) sum += along1[p + n1 * j] * s2[q * n2 + j];
      y[p + n1 * q] = 2.0L * sum;
    }
  }
  return y;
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
