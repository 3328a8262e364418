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

// Non-owning pointers to the live layers. Each is set by its class's constructor and
// overwritten by the next one; the layer's destructor clears it while it still points at that
// layer (both through a GlobalSlot member), so it is the newest live layer or null.
class Global {
public:
    GameLayer* m_pGameLayer = nullptr;      // the battle HUD
    ScreenLayer* m_pScreenLayer = nullptr;  // the battlefield
    FireLayer* m_pFireLayer = nullptr;      // the scope layer
    WeaponsShop* m_pWeaponsShop = nullptr;  // the shop layer
};

// The registry of the live layers.
inline Global* registry() {
    return Singleton<Global>::instance();
}

// A member that points a registry slot at its owner for the owner's lifetime: set when the
// owner is constructed (the newest owner wins), cleared when it is destroyed unless a newer
// owner has taken the slot since. An older owner's pointer is not brought back.
//
//   class ScreenLayer : public eng::Layer {
//       GlobalSlot<ScreenLayer> registered_{Singleton<Global>::instance()->m_pScreenLayer, this};
//   };
template <class T>
class GlobalSlot {
public:
    GlobalSlot(T*& slot, T* owner) : slot_(slot), owner_(owner) { slot_ = owner_; }
    ~GlobalSlot() {
        if (slot_ == owner_) {
            slot_ = nullptr;
        }
    }
    GlobalSlot(const GlobalSlot&) = delete;
    GlobalSlot& operator=(const GlobalSlot&) = delete;

private:
    T*& slot_;
    T* owner_;
};
