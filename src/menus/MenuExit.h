// The quit question of the main menu: cancel (or the back key) closes it, confirm saves the game
// and ends the program.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class Ref;
class Scene;
class Touch;
}  // namespace eng

class MenuExit : public eng::Layer {
public:
    static MenuExit* create();
    static eng::Scene* scene();

    bool init() override;

    void onCancle(eng::Ref* sender);
    void onSure(eng::Ref* sender);
    // The back key cancels.
    void onBackKey();
    void onKeyBack() override;
    // Claims every touch, so nothing under the question can be touched.
    bool onTouchBegan(eng::Touch* touch) override;

protected:
    friend class eng::CreateAccess;
    MenuExit() = default;

private:
    bool closed_ = false;
};
