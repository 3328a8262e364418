// The application delegate the engine launches. src/app is the top floor, the program: the
// delegate, the routes between the screens (app/Routes), the shell (options, scripts, the run's
// phases), the bot, the tour and the content gallery. It may include every floor below it
// (the screens, ui, game, spx, the engine and its port); nothing below includes it.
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
