// Counting what a test captured from stderr.
#pragma once

#include <string>

namespace qm_test {

// The number of lines (newlines) in text.
inline int countLines(const std::string& text) {
    int n = 0;
    for (char c : text) {
        n += c == '\n';
    }
    return n;
}

}  // namespace qm_test
