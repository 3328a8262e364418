// Child program of the store's kill test: sets every key to the number of the flush it belongs
// to and flushes, forever, reporting each completed flush on stdout as one binary int64. The
// test kills it at random moments and checks that the store always holds one whole flush.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/resources/UserDefault.h"

#include "store_kill_keys.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <store folder>\n", argv[0]);
        return 2;
    }
    eng::UserDefault::setStorageDirectory(argv[1]);
    eng::UserDefault* store = eng::UserDefault::instance();
    const auto& keys = qm_test::killTestKeys();
    std::int64_t flush = store->getIntegerForKey(keys[0], 0);
    for (;;) {
        ++flush;
        qm_test::writeFlushNumber(*store, static_cast<int>(flush));
        store->flush();
        if (write(STDOUT_FILENO, &flush, sizeof flush) != sizeof flush) {
            return 1;
        }
    }
}
