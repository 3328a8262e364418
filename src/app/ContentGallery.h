// The scene the game opens on until its main menu exists: the generated content at work. A
// battlefield with soldiers on its spawn points playing their actions, the atlas buttons, digit
// strips and sound cues. Start shows the next battlefield, Help moves every soldier to its next
// action; the back key saves and quits. With --autoplay it presses its own buttons and,
// headless, writes a screenshot every few seconds.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SPX_Sprite;
namespace eng {
class Sprite;
}

class ContentGallery : public eng::Layer {
public:
    // The layer, autoreleased; null when the content is missing.
    static ContentGallery* create();
    // A scene holding a new gallery.
    static eng::Scene* scene();

    bool init() override;
    void onKeyBack() override;

private:
    // One soldier standing on a spawn point, and whether that point is a crouching one.
    struct Soldier {
        SPX_Sprite* sprite;
        bool crouching;
    };

    void showLevel(int level);
    void nextAction();
    void onStart(eng::Ref* sender);
    void onHelp(eng::Ref* sender);
    void autoplay(float dt);

    eng::Sprite* map_ = nullptr;        // child of the layer
    eng::Node* levelDigits_ = nullptr;  // child of the layer
    std::vector<Soldier> soldiers_;     // children of map_
    int level_ = 1;
    int step_ = 0;
    int autoplayRuns_ = 0;
};
