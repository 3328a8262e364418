/*
 * Prepares the options and folders for a tour run and deletes the saved game afterwards.
 */
#include "app/tour/TourRun.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace tour {

bool setUpTourRun(shell::Options& o, std::string& error) {
    o.headless = true;
    if (!o.date)
        o.date = kTourDate;
    std::error_code ec;
    std::filesystem::create_directories(o.tourDir, ec);
    // The folder's presence decides, not ec, so one that already exists is accepted.
    if (!std::filesystem::is_directory(o.tourDir)) {
        error = "cannot create the tour's folder '" + o.tourDir + "'";
        return false;
    }
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "quellmarks-tour-XXXXXX");
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        error = "cannot create a temporary folder for the tour's saved game";
        return false;
    }
    o.saveDir = name.data();
    return true;
}

void removeTourStore(const shell::Options& o) {
    std::error_code ec;
    // Deletes recursively whatever saveDir names, so call it only after setUpTourRun succeeded.
    std::filesystem::remove_all(o.saveDir, ec);
}

}  // namespace tour
