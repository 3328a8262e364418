/*
 * Builds the set of callbacks through which the engine asks where the battle's fire button, breath
 * button and joystick are at the moment. Each callback looks the battle layer up afresh through
 * the Global singleton and answers with nothing when there is no layer or control to aim at. No
 * control is remembered between calls, so the returned object holds no pointer that could outlive
 * a battle.
 */
#include "app/shell/DesktopControls.h"
#include "app/shell/SceneInput.h"

#include "battle/HRocker.h"
#include "battle/KillingLight.h"
#include "battle/ScreenLayer.h"
#include "engine/scene/Node.h"
#include "game/Global.h"

namespace shell {

namespace {

ScreenLayer* battlefield() {
    return Singleton<Global>::instance()->m_pScreenLayer;
}

// The centre of a control on screen, while it is shown in the running scene.
std::optional<eng::Point> centreIfShown(const eng::Node* control) {
    if (control == nullptr || !control->isRunning() || !control->isVisible())
        return std::nullopt;
    return shell::centreOnScreen(control);
}

}  // namespace

eng::PadControls desktopControls() {
    eng::PadControls controls;
    controls.primary = [] {
        ScreenLayer* field = battlefield();
        return centreIfShown(field ? field->fireButton() : nullptr);
    };
    controls.secondary = [] {
        ScreenLayer* field = battlefield();
        return centreIfShown(field ? field->breathButton() : nullptr);
    };
    controls.stick = []() -> std::optional<eng::StickControl> {
        ScreenLayer* field = battlefield();
        HRocker* stick = field ? field->joystick() : nullptr;
        if (stick == nullptr || !stick->isRunning() || stick->parent() == nullptr)
            return std::nullopt;
        // The stick's centre is given in its parent's coordinates, so the parent does the
        // conversion; this is why a stick without a parent is turned away above.
        return eng::StickControl{stick->parent()->convertToWorldSpace(stick->centre()),
                                 stick->radius()};
    };
    return controls;
}

}  // namespace shell
