#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Node;
}

namespace shell {

// A fingerprint of the game at this moment: every game variable and the running scene's whole
// tree (each node's kind, place, size, scale, turn, visibility, tag, order, colour, picture,
// text, animation step and running actions). Two runs that played the same input on the same
// date and store have the same fingerprint at the same tick; any change in what the game does
// shows up as a different one. Floats count by their exact bits.
std::uint64_t stateHash();

// The fingerprint of the variables alone, and of one subtree alone (for tests).
std::uint64_t variablesHash();
std::uint64_t sceneHash(const eng::Node* root);

// The line the program prints: "hash tick=<tick> value=<16 hex digits>".
std::string stateHashLine(unsigned long long tick, std::uint64_t value);

}  // namespace shell
