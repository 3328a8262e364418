#pragma once

#include <memory>

#include "engine/runtime/Application.h"

namespace eng {

class Scene;

// The demo's scene alone, for an application that sets the director up itself (the GL view
// with an 800 x 480 design resolution); autoreleased, null if it cannot be built.
Scene* createDemoScene();

// A small built-in application that shows the engine working until the game's first scene
// exists: sprites of a generated atlas moving with actions, labels, a menu whose buttons play
// a sound, the back key and tilt. With --autoplay it presses its own buttons and, headless,
// writes a screenshot every five seconds.
std::unique_ptr<Application> createDemoApplication();

}  // namespace eng
