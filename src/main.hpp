#pragma once

#include <cstdint>

#include "runtime/field.hpp"

// The program's main routine; the program entry calls it once.
void MAIN__();

namespace driver {

inline constexpr std::int32_t OMEGA_EXTENT1 = 100;
inline constexpr std::int32_t OMEGA_EXTENT2 = 100;

// The single-precision numbers nearest to the sine and the cosine of x, for
// the whole numbers x that index OMEGA.
float sine(float x);
float cosine(float x);

// OMEGA(i, j) = sine(i) + cosine(j), added in single precision and widened.
void fill(rt::Field& omega);

// Sets up MYFFT, replaces `omega` by AINV of it, all N1 by N2 elements, and
// tears the module down again. `omega` must be OMEGA_EXTENT1 by OMEGA_EXTENT2.
void transform(rt::Field& omega);

}  // namespace driver
