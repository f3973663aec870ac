#pragma once

#include <fftw3.h>

#include <cstdint>

#include "runtime/field.hpp"

// The transform module: one planned two-dimensional type-I sine transform of
// the leading (N1 - 1) by (N2 - 1) block of an N1 by N2 field. Its state is
// process-wide and constant-initialised: grid sizes 0, no plan, no arrays.
namespace MYFFT {

extern std::int64_t NX;
extern std::int64_t NY;
extern std::int64_t N1;  // grid sizes in use
extern std::int64_t N2;
extern fftw_plan PLAN;
extern rt::Field WORK1;  // the transform block, (N1 - 1) by (N2 - 1)
extern rt::Field WORK2;
extern rt::Field WORK3;

// Sets the grid sizes to 100 by 100, allocates the work arrays and plans the
// transform in place on WORK1.
void SETUP_FFT();

// Transforms the leading block of the N1 by N2 field stored at `input`
// (leading dimension N1, only read) twice and returns `result`, whose leading
// block then holds it; its last row and column are set to 0. Needs SETUP_FFT.
rt::Field& AINV(rt::Field& result, const double* input);

// Destroys the plan and releases WORK1, WORK2 and WORK3.
void DESTROY_FFT();

}  // namespace MYFFT
