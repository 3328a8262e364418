// The settings overlay of the main menu: music, sound effects and control mode switches, and
// the difficulty chosen by tapping one of three panels, where a small figure runs, faster the
// harder it is. Every change is stored at once.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class MenuItemToggle;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class MenuSet : public eng::Layer {
public:
    static MenuSet* create();
    static eng::Scene* scene();

    bool init() override;

    // The close area and the difficulty panels; claims every touch.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    // Bobs the runner up and down, every 0.05 s.
    void update_moving(float dt);
    // The switches.
    void onMusic(eng::Ref* sender);
    void onSound(eng::Ref* sender);
    void onOperationMode(eng::Ref* sender);

protected:
    friend class eng::CreateAccess;
    MenuSet() = default;

private:
    eng::Sprite*& markOf(int difficulty);
    // Shows the marker of `difficulty` with `runner` running on it.
    void showMarker(int difficulty, eng::Sprite* newRunner);

    eng::Sprite* easyMark = nullptr;  // the chosen difficulty's marker; at most one exists
    eng::Sprite* midMark = nullptr;
    eng::Sprite* hardMark = nullptr;
    eng::Sprite* runner = nullptr;  // a child of the marker on show
    bool movingUp = true;
    eng::MenuItemToggle* musicToggle = nullptr;
    eng::MenuItemToggle* soundToggle = nullptr;
    eng::MenuItemToggle* modeToggle = nullptr;
};
