#include "runtime/diagnostics.hpp"

#include <boost/stacktrace.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace rt {
namespace {

// Each frame is resolved at the call it made, not where that call returns
// to: the return address lies on the next statement, and after a call that
// never returns it can lie past the end of the caller altogether. A frame
// that has no name is shown by that address, one byte before the return.
void print(const boost::stacktrace::stacktrace& trace) {
  std::size_t index = 0;
  for (const boost::stacktrace::frame& f : trace) {
    const auto* returns_to = static_cast<const char*>(f.address());
    const boost::stacktrace::frame call(returns_to == nullptr ? returns_to : returns_to - 1);
    std::cerr << (index < 10 ? " " : "") << index << "# " << call << '\n';
    ++index;
  }
  std::cerr << std::flush;
}

}  // namespace

void severe(Message m) {
  // The line goes out before anything that needs the heap: after message 41
  // there may be none left.
  std::fprintf(stderr, "sinetransform: severe (%d): %s\n", m.number, m.text);
  try {
    // Taken here, so that the trace starts in this function.
    print(boost::stacktrace::stacktrace());
  } catch (...) {
    // The trace is a courtesy; the line and the exit status are what count.
  }
  std::exit(m.number);
}

}  // namespace rt
