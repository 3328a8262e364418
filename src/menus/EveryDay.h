// The daily reward over the main menu: seven day slots, today's marked, and a claim button;
// claiming (or the close corner) pays today's money and records the claim.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class Ref;
class Scene;
class Touch;
}  // namespace eng

class EveryDay : public eng::Layer {
public:
    static EveryDay* create();
    static eng::Scene* scene();

    bool init() override;

    // The claim button.
    void onGet(eng::Ref* sender);
    // The close corner pays like the button; every other touch is claimed and ignored.
    bool onTouchBegan(eng::Touch* touch) override;
    // Records today's claim: the date, the streak and the money.
    void saveSomething();

protected:
    friend class eng::CreateAccess;
    EveryDay() = default;

private:
    void claim();
};
