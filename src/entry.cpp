/*
 * Sets up the floating-point environment, runs the driver, then returns finish's status.
 */
#include "main.hpp"
#include "runtime/lifecycle.hpp"

int main(int argc, char** argv) {
  rt::start(argc, argv);
  MAIN__();
  return rt::finish();
}
