// The application delegate the engine launches.
#pragma once

#include "engine/runtime/Application.h"

class GameApp : public eng::Application {
public:
    // Lets go of the animation cache and shuts the sound engine down.
    ~GameApp() override;
    // Sets up the 800 x 480 design space at 60 ticks a second, loads the game state and the
    // atlases, and runs the first scene.
    bool onLaunch() override;
    // Stops the frame loop, then pauses the music.
    void onBackground() override;
    // Starts the frame loop, then resumes the music.
    void onForeground() override;
};
