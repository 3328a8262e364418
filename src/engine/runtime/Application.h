#pragma once

namespace eng {

// The game's delegate: the engine calls it at launch and when the app goes to the background
// and comes back. The running engine owns the one launched (see Engine::setApplication) and
// destroys it before the services it uses.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The game starts: set up the director and show the first scene (false = cannot start).
    virtual bool onLaunch() = 0;
    // The app went to the background.
    virtual void onBackground() = 0;
    // The app came back.
    virtual void onForeground() = 0;

    // Sets the length of a tick through the director.
    virtual void setAnimationInterval(double seconds);
    // Starts the application: calls onLaunch(); the platform drives the director afterwards.
    // Returns 0 when launched, 1 when onLaunch() refused.
    int run();

    // The running engine's application, or null before one is launched.
    static Application* instance();
};

}  // namespace eng
