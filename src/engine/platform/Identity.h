#pragma once

#include <string>

namespace eng {

// Who the program running the engine is. The engine never names the game: the program hands
// its identity over once at start-up, before the surface opens and the store is first used.
struct Identity {
    std::string name = "app";         // the program's name (messages, process listings)
    std::string windowTitle = "app";  // the desktop window's title
    std::string saveFolder = "app";   // folder of the saved state under the user's data folder
};

// Sets the program's identity.
void setIdentity(const Identity& identity);
// The identity set last (neutral defaults before the program set one).
const Identity& identity();

}  // namespace eng
