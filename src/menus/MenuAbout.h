// The about overlay of the main menu: the game's name and version over its picture.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class Scene;
class Touch;
}  // namespace eng

class MenuAbout : public eng::Layer {
public:
    static MenuAbout* create();
    static eng::Scene* scene();

    bool init() override;
    // The close area; claims every touch.
    bool onTouchBegan(eng::Touch* touch) override;

protected:
    friend class eng::CreateAccess;
    MenuAbout() = default;
};
