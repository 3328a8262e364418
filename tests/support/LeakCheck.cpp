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
