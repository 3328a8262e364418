#pragma once

namespace eng {

// Where a port delivers input and life-cycle events. Touch positions are surface pixels with
// y down (the GL view converts them to design coordinates); acceleration is in g.
class InputSink {
public:
    virtual ~InputSink() = default;
    // Touches went down.
    virtual void touchesBegan(int count, const int ids[], const float xs[], const float ys[]) = 0;
    // Touches moved.
    virtual void touchesMoved(int count, const int ids[], const float xs[], const float ys[]) = 0;
    // Touches were lifted.
    virtual void touchesEnded(int count, const int ids[], const float xs[], const float ys[]) = 0;
    // Touches were taken away by the system.
    virtual void touchesCancelled(int count, const int ids[], const float xs[],
                                  const float ys[]) = 0;
    // The back key was pressed.
    virtual void backKey() = 0;
    // One accelerometer reading.
    virtual void acceleration(double x, double y, double z) = 0;
    // The program went to the background (minimised, lost focus).
    virtual void enterBackground() = 0;
    // The program came back.
    virtual void enterForeground() = 0;
    // The drawable surface changed size (pixels).
    virtual void surfaceResized(int width, int height) = 0;
};

// Takes no input: for surfaces nobody touches (tests, benchmarks, content tools).
class NullInputSink : public InputSink {
public:
    void touchesBegan(int, const int[], const float[], const float[]) override {}
    void touchesMoved(int, const int[], const float[], const float[]) override {}
    void touchesEnded(int, const int[], const float[], const float[]) override {}
    void touchesCancelled(int, const int[], const float[], const float[]) override {}
    void backKey() override {}
    void acceleration(double, double, double) override {}
    void enterBackground() override {}
    void enterForeground() override {}
    void surfaceResized(int, int) override {}
};

}  // namespace eng
