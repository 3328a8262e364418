// Linked into every test program of the sanitizer build: the leak check runs when the tests
// are done, before exit. At exit the GL driver has unloaded itself and leak reports through it
// can no longer name their library, so the suppressions in lsan.supp could not match them.
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

namespace {

class LeakCheckAfterTests : public ::testing::Environment {
public:
    void TearDown() override { __lsan_do_leak_check(); }
};

[[maybe_unused]] const auto* const kLeakCheck =
    ::testing::AddGlobalTestEnvironment(new LeakCheckAfterTests);

}  // namespace

// The C library's dynamic TLS blocks are heap memory it keeps pointers to, so the ordinary scan
// reaches what they hold. The sanitizer's own tracking of them is off: it reads a block that
// happens to start 16 bytes into a page with an old C library's layout, takes the allocator's
// chunk header for the block's bounds and crashes the leak check. Where blocks land shifts with
// every allocation made before the GL driver first touches its TLS.
extern "C" const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}
