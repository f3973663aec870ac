#include "runtime/lifecycle.hpp"

#include <unistd.h>

#include <cfenv>
#include <cstdio>

namespace rt {

void start(int /*argc*/, char** /*argv*/) {
  // The default environment masks all five IEEE exceptions and rounds to
  // nearest: the arithmetic the program's figures are defined in.
  std::fesetenv(FE_DFL_ENV);
}

int finish() {
  std::fflush(nullptr);
  // The descriptors are closed, not the streams, which the C++ library still
  // flushes at exit. Standard error stays open: a leak checker reports
  // through it after main returns.
  ::close(STDIN_FILENO);
  ::close(STDOUT_FILENO);
  return 0;
}

}  // namespace rt
