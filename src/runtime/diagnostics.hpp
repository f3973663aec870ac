#pragma once

namespace rt {

struct Message {
  int number;
  const char* text;
};

namespace message {
inline constexpr Message no_memory{41, "insufficient virtual memory"};
inline constexpr Message already_allocated{151, "allocatable array is already allocated"};
inline constexpr Message not_allocated{153, "allocatable array or pointer is not allocated"};
inline constexpr Message size_overflow{
    179, "Cannot allocate array - overflow on array size calculation."};
}  // namespace message

// Writes "sinetransform: severe (N): text" as one line on standard error,
// then a stack trace, and ends the process with exit status N.
[[noreturn]] void severe(Message m);

}  // namespace rt
