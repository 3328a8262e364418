#pragma once

// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes away.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qm_test {

class TempDir {
public:
    explicit TempDir(const char* prefix = "qm-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) {
            path_ = made;
        }
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace qm_test
