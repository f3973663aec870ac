// The module as a fresh process finds it. Nothing here sets it up, so this
// file runs in a process of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "myfft.hpp"

namespace {

TEST(MyfftInitial, NothingIsSetUp) {
  EXPECT_EQ(MYFFT::NX, 0);
  EXPECT_EQ(MYFFT::NY, 0);
  EXPECT_EQ(MYFFT::N1, 0);
  EXPECT_EQ(MYFFT::N2, 0);
  EXPECT_EQ(MYFFT::PLAN, nullptr);
  for (const rt::Field* work : {&MYFFT::WORK1, &MYFFT::WORK2, &MYFFT::WORK3}) {
    EXPECT_FALSE(work->allocated);
    EXPECT_EQ(work->base, nullptr);
  }
}

TEST(MyfftInitialDeathTest, TearDownWithoutSetUpEndsWith153) {
  EXPECT_EXIT(MYFFT::DESTROY_FFT(), testing::ExitedWithCode(153),
              testing::StartsWith(
                  "sinetransform: severe (153): allocatable array or pointer is not allocated\n"));
}

}  // namespace
