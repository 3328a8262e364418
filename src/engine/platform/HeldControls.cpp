/*
 * Turns key and stick states into one finger per control, sent to the sink as began, moved and
 * ended touches. Positions come from the program in design units and are converted to frame pixels
 * before they are stored, so a lift is sent from the point last reported.
 */
#include "engine/platform/HeldControls.h"

#include <cmath>

#include "engine/platform/InputSink.h"
#include "engine/runtime/GLView.h"

namespace eng {

void HeldControl::press(InputSink* sink, const std::function<std::optional<Point>()>& where) {
    if (down) {
        ++holders;
        return;
    }
    const std::optional<Point> at = where ? where() : std::nullopt;
    if (!at || !sink)
        return;
    const Point frame = GLView::instance()->designToFrame(*at);
    down = true;
    holders = 1;
    px = frame.x;
    py = frame.y;
    sink->touchesBegan(1, &id, &px, &py);
}

void HeldControl::release(InputSink* sink, bool all) {
    if (!down)
        return;
    // With `all` the count is not consulted and the finger lifts however many keys still hold it;
    // otherwise two holders need two releases.
    if (!all && --holders > 0)
        return;
    down = false;
    holders = 0;
    if (sink)
        sink->touchesEnded(1, &id, &px, &py);
}

void HeldStick::drive(InputSink* sink, float dx, float dy,
                      const std::function<std::optional<StickControl>()>& where) {
    if (dx == 0.0f && dy == 0.0f) {
        release(sink);
        return;
    }
    if (!sink)
        return;
    if (!finger_.down) {
        // The finger lands on the stick's centre, then pushes the knob.
        const std::optional<StickControl> stick = where ? where() : std::nullopt;
        if (!stick)
            return;
        stick_ = *stick;
        const Point centre = GLView::instance()->designToFrame(stick->centre);
        finger_.down = true;
        finger_.holders = 1;
        finger_.px = centre.x;
        finger_.py = centre.y;
        sink->touchesBegan(1, &finger_.id, &finger_.px, &finger_.py);
    }
    // A push longer than 1 is cut to the rim: (1, 1) has length 1.41, so reach is radius / 1.41
    // and the knob stops one radius out. (0.5, 0) goes half a radius.
    const float length = std::hypot(dx, dy);
    const float reach = length > 1.0f ? stick_.radius / length : stick_.radius;
    const Point knob{stick_.centre.x + dx * reach, stick_.centre.y + dy * reach};
    const Point frame = GLView::instance()->designToFrame(knob);
    if (frame.x == finger_.px && frame.y == finger_.py)
        return;
    finger_.px = frame.x;
    finger_.py = frame.y;
    sink->touchesMoved(1, &finger_.id, &finger_.px, &finger_.py);
}

}  // namespace eng
