/*
 * Works through a list of steps, sending touches, back keys and tilt to the input sink and asking
 * the renderer for pictures. Steps run one after another within a call until a wait or a picture
 * ends its work. Each picture's layout is checked at the start of the next call, and an error
 * makes the tour set input.quit.
 */
#include "app/tour/Tour.h"
#include "app/shell/SceneInput.h"

#include "app/shell/ScriptPlayer.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/Tilt.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace tour {

Tour::Tour(std::vector<TourStep> steps, eng::InputSink& input, std::string dir)
    : steps_(std::move(steps)), input_(input), dir_(std::move(dir)) {}

void Tour::beforeTick(eng::TickInput& input) {
    using Kind = TourStep::Kind;
    // This comes before the finish test so that a picture taken by the last step is still checked,
    // and before new steps so that they cannot change the scene first. An error it sets is seen
    // just below.
    if (!pendingCheck_.empty()) {
        checkLayout(pendingCheck_);
        pendingCheck_.clear();
    }
    if (!error_.empty() || finished()) {
        input.quit = true;
        return;
    }
    while (next_ < steps_.size()) {
        const TourStep& step = steps_[next_];
        if (step.kind == Kind::Wait || step.kind == Kind::Until) {
            if (!waiting_) {
                waiting_ = true;
                // Set once, on the first visit. A wait of 30 ticks met at tick 100 holds through
                // tick 129, and the next step runs at tick 130.
                waitEnd_ = input.tick + static_cast<unsigned long long>(step.ticks);
            }
            // Tested before the deadline, so a condition that comes true on the very last tick
            // still counts.
            if (step.kind == Kind::Until && step.until()) {
                waiting_ = false;
                ++next_;
                continue;
            }
            if (input.tick < waitEnd_)
                break;
            waiting_ = false;
            // Running out of time is normal for Wait but an error for Until.
            if (step.kind == Kind::Until) {
                error_ = "the tour waited " + std::to_string(step.ticks) + " ticks for " +
                         step.name + " before picture " + std::to_string(pictures_.size() + 1);
                input.quit = true;
                return;
            }
            ++next_;
            continue;
        }
        apply(step);
        ++next_;
        if (!error_.empty()) {
            input.quit = true;
            return;
        }
        // The picture is of this tick's frame: nothing more happens before it is drawn.
        if (step.kind == Kind::Shot)
            break;
    }
    // The tilt is sent again on each call that gets here, waits included, until a tilt of (0, 0)
    // clears it.
    if (tilt_) {
        input_.acceleration(tilt_->x, tilt_->y, eng::faceUpGravityZ(tilt_->x, tilt_->y));
        input.tiltSupplied = true;
    }
}

void Tour::apply(const TourStep& step) {
    using Kind = TourStep::Kind;
    switch (step.kind) {
        case Kind::Tap:
            shell::sendTap(input_, step.touchId, step.at);
            break;
        case Kind::TapOn: {
            // The node is looked up when the step runs, so it may be created by earlier steps. If
            // there is none, the error is left for beforeTick, which tests it after each apply.
            eng::Node* node = step.node();
            if (node == nullptr) {
                error_ = std::string("the tour found no ") + step.name + " to tap";
                return;
            }
            const eng::Point at = shell::centreOnScreen(node);
            shell::sendTap(input_, step.touchId, at);
            break;
        }
        case Kind::Press:
            shell::sendTouch(input_, &eng::InputSink::touchesBegan, step.touchId, step.at);
            break;
        case Kind::Move:
            shell::sendTouch(input_, &eng::InputSink::touchesMoved, step.touchId, step.at);
            break;
        case Kind::Release:
            shell::sendTouch(input_, &eng::InputSink::touchesEnded, step.touchId, step.at);
            break;
        case Kind::Back:
            input_.backKey();
            break;
        case Kind::Tilt:
            if (step.at.x == 0.0f && step.at.y == 0.0f) {
                tilt_.reset();
            } else {
                tilt_ = step.at;
            }
            break;
        case Kind::Prepare:
            step.prepare();
            break;
        case Kind::Shot:
            pictures_.push_back(shell::screenshotPath(dir_, step.name));
            eng::Renderer::instance()->requestScreenshot(pictures_.back());
            // The check waits for the next call because the requested frame has yet to be drawn.
            pendingCheck_ = step.name;
            break;
        // beforeTick handles both kinds itself and does not pass them here.
        case Kind::Wait:
        case Kind::Until:
            break;
    }
}

}  // namespace tour

namespace tour {

void Tour::checkLayout(const std::string& screen) {
    // The facts are read when the first picture is checked, and kept. A failure becomes the tour's
    // error, so beforeTick quits in the same call.
    if (!layoutLoaded_) {
        std::string why;
        if (!layout_.load(why)) {
            error_ = why;
            return;
        }
        layoutLoaded_ = true;
    }
    // The scene as the picture shows it: this tick's input has not been sent yet.
    const LayoutReport report = layout_.check(screen, eng::Director::instance()->runningScene());
    layoutLines_.push_back("layout " + screen + ": " + std::to_string(report.texts) + " texts, " +
                           std::to_string(report.findings.size()) + " findings");
    for (const std::string& finding : report.findings)
        layoutLines_.push_back("layout " + finding);
    layoutFindings_ += static_cast<int>(report.findings.size());
}

}  // namespace tour
