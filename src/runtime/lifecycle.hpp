#pragma once

namespace rt {

// Brought up before the driver runs and finished after it returns.
void start(int argc, char** argv);
int finish();

}  // namespace rt
