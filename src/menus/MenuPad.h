// The main menu: the first screen of the game and the one the preparation screen returns to.
// Four entries slide in from the left (settings, about, help, exit), the start button opens
// the battle preparation, the back key asks to quit, and once a calendar day the daily reward
// opens over it.
//
// A screen of the game: it builds on src/ui and src/game and reaches the other screens only
// through the routes of ui/Scenes.h, never by including them.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class Menu;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class MenuPad : public eng::Layer {
public:
    static MenuPad* create();
    static eng::Scene* scene();

    bool init() override;

    // The entries: the one under the finger opens its overlay. Claims every touch.
    bool onTouchBegan(eng::Touch* touch) override;
    // The start button: off to the battle preparation screen.
    void onGameStart(eng::Ref* sender);
    // The back key: the exit question, while the menu has the focus.
    void onBackKey();
    void onKeyBack() override;
    // The daily date check: opens the daily reward at most once a calendar day.
    void isEveeryDone();

protected:
    friend class eng::CreateAccess;
    MenuPad() = default;

private:
    void openSettings();
    void openAbout();
    void openHelp();
    void openExit();

    eng::Sprite* picked_ = nullptr;  // the highlight, made on the first tap on an entry
    eng::Sprite* set_ = nullptr;     // the entries, children of the layer
    eng::Sprite* about_ = nullptr;
    eng::Sprite* help_ = nullptr;
    eng::Sprite* exit_ = nullptr;
    eng::Menu* startMenu_ = nullptr;  // holds the start button
};
