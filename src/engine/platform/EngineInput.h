#pragma once

#include "engine/platform/InputSink.h"

namespace eng {

// Hands platform events to the engine: touches to the GL view (which converts pixels to design
// coordinates and feeds the touch dispatcher), the back key and accelerometer readings to the
// director's dispatchers, background and foreground to the application, resizes to the view.
// Every touch and reading is held to its bounds on the way (InputBounds.h): touches to the
// surface, readings to a few g; what is not finite has no meaning and goes no further.
class EngineInput : public InputSink {
public:
    void touchesBegan(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesMoved(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesEnded(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) override;
    void backKey() override;
    void acceleration(double x, double y, double z) override;
    void enterBackground() override;
    void enterForeground() override;
    void surfaceResized(int width, int height) override;

    // Number of accelerometer readings handed on (tests).
    unsigned long long accelerationCount() const { return accelerations_; }

    // Number of readings dropped for not being finite.
    unsigned long long droppedReadingCount() const { return droppedReadings_; }

private:
    unsigned long long accelerations_ = 0;
    unsigned long long droppedReadings_ = 0;
};

}  // namespace eng
