// The screen tour: a per-tick hook, like the script player, that walks through every screen
// and overlay of the game with touches, the back key and tilt, and writes a picture of each.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tour/LayoutCheck.h"
#include "app/tour/TourStep.h"
#include "engine/platform/FrameLoop.h"

namespace eng {
class InputSink;
}

namespace tour {

class Tour {
public:
    // Pictures go to `dir` as <name>.png.
    Tour(std::vector<TourStep> steps, eng::InputSink& input, std::string dir);

    // Runs the steps due before this tick; sets input.quit when the tour is over or failed.
    void beforeTick(eng::TickInput& input);

    bool finished() const { return next_ >= steps_.size(); }
    // Why the tour stopped early; empty when it did not.
    const std::string& error() const { return error_; }
    // The pictures asked for, in order (full paths).
    const std::vector<std::string>& pictures() const { return pictures_; }
    // The layout check's lines, one per screen ("layout NAME: N texts clear") and one per
    // finding ("layout NAME: text of ... is covered by ..."), in the order of the pictures.
    const std::vector<std::string>& layoutLines() const { return layoutLines_; }
    int layoutFindings() const { return layoutFindings_; }

private:
    // Carries out one instant step.
    void apply(const TourStep& step);
    // Runs the layout check on the screen just pictured.
    void checkLayout(const std::string& screen);

    std::vector<TourStep> steps_;
    size_t next_ = 0;
    eng::InputSink& input_;
    std::string dir_;
    std::vector<std::string> pictures_;
    std::string error_;
    LayoutCheck layout_;
    bool layoutLoaded_ = false;
    std::string pendingCheck_;  // the screen just pictured, checked before the next tick
    std::vector<std::string> layoutLines_;
    int layoutFindings_ = 0;
    unsigned long long waitEnd_ = 0;  // a Wait or Until in progress ends by this tick
    bool waiting_ = false;
    std::optional<eng::Point> tilt_;
};

}  // namespace tour
