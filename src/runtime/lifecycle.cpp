#include "runtime/lifecycle.hpp"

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
  // Standard error stays open: a leak checker reports through it at exit.
  std::fclose(stdout);
  return 0;
}

}  // namespace rt
