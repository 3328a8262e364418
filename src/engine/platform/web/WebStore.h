#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/UserDefaultStore.h"

namespace eng {

// The browser's store backend: every value of the store in one record of the page's
// persistent storage (localStorage, under "store:" and the store's path, which holds the program's
// save folder). A flush replaces the record in one call, so a tab closed during it keeps the
// previous record whole. A record it cannot read is kept aside under a new name (".corrupt-<n>")
// and a fresh one started; storage the page may not use (private mode, blocked) loads nothing and
// saves nothing, with one line on the console; a full storage fails the flush, which keeps its
// keys.
class WebStore : public UserDefaultStore {
public:
    explicit WebStore(std::string key) : key_(std::move(key)) {}

    bool write(const std::vector<std::pair<const std::string*, const Value*>>& rows) override;

    // The record's text for a set of values, and back (false when the text is damaged).
    static std::string encode(const std::map<std::string, Value>& values);
    static bool decode(const std::string& text, std::map<std::string, Value>& values);

private:
    std::string key_;
    std::map<std::string, Value> values_;
    friend std::unique_ptr<UserDefaultStore> openWebStore(const std::string& path,
                                                          std::vector<Row>& rows, bool* retry);
};

// UserDefaultStore::Opener for the page's storage.
std::unique_ptr<UserDefaultStore> openWebStore(const std::string& path,
                                               std::vector<UserDefaultStore::Row>& rows,
                                               bool* retry);

}  // namespace eng
