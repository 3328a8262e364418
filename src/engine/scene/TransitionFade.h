#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace eng {

// Replaces the running scene through a fade: over the first half of the duration the old
// scene fades to the colour (black by default), over the second half the new scene fades in
// from it; then the new scene runs on its own. The old scene stops (exits) when the fade
// starts and the new one starts (enters) then too; touches are held back until the end.
// Use: Director::instance()->replaceScene(TransitionFade::create(0.4f, next)).
class TransitionFade : public Scene {
public:
    // A fade to `scene` from the scene running now; null without a scene; autoreleased.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = kColorBlack);
    ~TransitionFade() override;

    bool isTransition() const override { return true; }
    // The scene faded to.
    Scene* inScene() const { return in_.get(); }
    // The scene faded from (null when none was running).
    Scene* outScene() const { return out_.get(); }
    // Opacity of the colour over the scenes now, 0 to 255.
    std::uint8_t fadeOpacity() const { return overlay_->opacity(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Draws the old scene during the first half, the new one during the second, then the
    // colour over it.
    void visit(const Mat4& parentToWorld) override;

private:
    TransitionFade() = default;
    friend class CreateAccess;
    void finish();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    LayerColor* overlay_ = nullptr;  // a child
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    bool finished_ = false;
    bool holdsTouches_ = false;
};

}  // namespace eng
