#pragma once

#include <string>

namespace eng {

// Prints one "warning: ..." line on stderr about engine misuse (bad arguments, wrong order of
// calls). Keeps going: misuse gets a clear result, not a crash.
void warnMisuse(const std::string& message);

// Number of misuse warnings printed so far (tests check that misuse was reported).
int misuseWarningCount();

}  // namespace eng
