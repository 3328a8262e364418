#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/Application.h"

namespace eng {

// Makes the game's application delegate; the game supplies it, the engine calls it once.
using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

// The renderer-initialisation entry, called by every runner each time its drawing surface is
// created, with the surface size in pixels; it records that the surface is available. The
// first time (the director has no GL view yet)
// it sets the GL view's frame size, hooks the renderer into the director, creates the
// application and runs it, which calls onLaunch(). Later calls (the surface was lost and made
// again while the app lives) only restore drawing: GL defaults, cached state forgotten, default
// shaders and all textures reloaded, "event_come_to_foreground" posted. False when the
// application refused to launch.
bool surfaceCreated(int width, int height, const ApplicationFactory& factory);

// The application created by surfaceCreated(), or null; the running engine owns it.
Application* launchedApplication();

// Destroys the application before the engine shuts down (program exit); the next
// surfaceCreated() launches anew once the engine has been restarted.
void destroyApplication();

// Name of the notification posted when the surface comes back.
inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

}  // namespace eng
