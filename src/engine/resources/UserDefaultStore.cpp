/*
 * Routes each opening of the value store to the installed backend if there is one, otherwise to
 * SQLite where the build has it, otherwise to a null result. Both opening calls read one
 * process-wide pointer, so setBackend affects only the opens that come after it.
 */
#include "engine/resources/UserDefaultStore.h"

#include <cstdio>

#if ENG_HAVE_SQLITE
#include "engine/resources/UserDefaultSqlite.h"
#endif

namespace eng {

namespace {

// Returned by reference so setBackend can assign it; null means no backend is installed.
UserDefaultStore::Opener& installedOpener() {
    static UserDefaultStore::Opener opener = nullptr;
    return opener;
}

}  // namespace

void UserDefaultStore::setBackend(Opener opener) {
    installedOpener() = opener;
}

std::unique_ptr<UserDefaultStore> UserDefaultStore::open(const std::string& path,
                                                         std::vector<Row>& rows, bool* retry) {
    if (Opener opener = installedOpener())
        return opener(path, rows, retry);
#if ENG_HAVE_SQLITE
    return SqliteStore::open(path, rows, retry);
#else
    std::fprintf(stderr, "store: this build has no store for %s; the game is not saved\n",
                 path.c_str());
    return nullptr;
#endif
}

std::unique_ptr<UserDefaultStore> UserDefaultStore::reopen(const std::string& path) {
    if (Opener opener = installedOpener()) {
        std::vector<Row> rows;  // the values already loaded stay; only the writer is wanted
        // An installed opener must accept a null retry pointer.
        return opener(path, rows, nullptr);
    }
#if ENG_HAVE_SQLITE
    return SqliteStore::reopen(path);
#else
    return nullptr;
#endif
}

}  // namespace eng
