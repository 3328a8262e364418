// How the program runs the screen tour (--tour DIR).
#pragma once

#include <string>

#include "app/shell/Options.h"
#include "engine/base/Clock.h"

namespace tour {

// The date a tour plays on unless --date gives one: a first launch on it shows the daily reward.
inline constexpr eng::LocalDate kTourDate{2025, 6, 2};

// Makes the options a tour run: headless, on the tour's date unless one was given, on a new
// empty saved game in a temporary folder, the pictures' folder created. False with the reason
// in `error` when a folder cannot be made.
bool setUpTourRun(shell::Options& o, std::string& error);

// Removes the temporary saved game set up for the tour.
void removeTourStore(const shell::Options& o);

}  // namespace tour
