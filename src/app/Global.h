// The registry through which the live battle and shop layers find each other.
#pragma once

class GameLayer;
class ScreenLayer;
class FireLayer;
class WeaponsShop;

// A process-wide instance created on first use and never destroyed while the program runs.
template <typename T>
class Singleton {
public:
    // The one instance, created on the first call.
    static T* instance() {
        if (_instance == nullptr) {
            _instance = new T();
        }
        return _instance;
    }

private:
    static inline T* _instance = nullptr;
};

// Non-owning pointers to the live layers; each is set by its class's constructor, overwritten by
// the next one and never cleared, so it is valid only while that layer lives.
class Global {
public:
    GameLayer* m_pGameLayer = nullptr;      // the battle HUD
    ScreenLayer* m_pScreenLayer = nullptr;  // the battlefield
    FireLayer* m_pFireLayer = nullptr;      // the scope layer
    WeaponsShop* m_pWeaponsShop = nullptr;  // the shop layer
};
