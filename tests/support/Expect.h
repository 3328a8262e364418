#pragma once

// What a run must have. The test command and CI install the offscreen GL driver, a JDK and the
// generated content, and say so through QM_EXPECT_GL, QM_EXPECT_JVM and QM_EXPECT_CONTENT: there
// a test whose need is missing fails instead of skipping, so no test can vanish from a run that
// is meant to hold them all.
#include <gtest/gtest.h>

#include <cstdlib>

namespace qm_test {

// Whether the environment variable `name` is set to something other than "" or "0".
inline bool expected(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' && *value != '0';
}

}  // namespace qm_test

// Ends the calling test for a missing need: a failure where `variable` says the need is
// expected, a skip elsewhere.
#define QM_MISSING(variable, why)                                                 \
    do {                                                                          \
        if (qm_test::expected(variable)) {                                        \
            GTEST_FAIL() << why << " (" << variable << " says it must be there)"; \
        }                                                                         \
        GTEST_SKIP() << why;                                                      \
    } while (false)
