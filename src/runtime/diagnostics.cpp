#include "runtime/diagnostics.hpp"

#include <boost/stacktrace.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace rt {

void severe(Message m) {
  // The line goes out before anything that needs the heap: after message 41
  // there may be none left.
  std::fprintf(stderr, "sinetransform: severe (%d): %s\n", m.number, m.text);
  try {
    std::cerr << boost::stacktrace::stacktrace() << std::flush;
  } catch (...) {
    // The trace is a courtesy; the line and the exit status are what count.
  }
  std::exit(m.number);
}

}  // namespace rt
