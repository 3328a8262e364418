#pragma once

#include <string>

namespace eng {

// Prints "warning: <message>" on stderr the first time a given message is seen, so a resource
// that is missing every frame is reported once rather than flooding the log.
void resourceWarning(const std::string& message);

// Forgets the messages already printed (tests that expect a warning start clean).
void resetResourceWarnings();

}  // namespace eng
