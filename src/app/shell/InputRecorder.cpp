/*
 * Stands in front of another input sink, writes touches, back key and tilt changes as script
 * lines, and passes each call on with its arguments untouched. beginTick and endHook bracket the
 * frame loop's hook and set the shared tick state from which the lines get their number. All
 * writing goes through line(), which remembers a failure until close() reports it.
 */
#include "app/shell/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/runtime/GLView.h"

namespace shell {

namespace {

// Shortest text that reads back as the same float.
std::string number(float v) {
    char text[32];
    // Nine significant digits are enough for any finite float to read back exactly: 0.1f is
    // written as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

}  // namespace

InputRecorder::InputRecorder(eng::InputSink& next, std::FILE* file) : next_(next), file_(file) {
    // The leading '#' makes the script parser skip this line on playback.
    line("# recorded input: '<tick> <command> [args]', design coordinates, tilt in g");
}

InputRecorder::~InputRecorder() {
    close();
}

std::FILE* InputRecorder::openFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // Tested before fopen so that a folder gets a plain message. Opening with "w" empties a file
    // that already exists.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot write the recording '" + path + "': it is a folder";
        return nullptr;
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        error = "cannot write the recording '" + path + "': " + std::strerror(errno);
    return f;
}

void InputRecorder::beginTick(const eng::TickInput& input) {
    started_ = true;
    inHook_ = true;
    tick_ = input.tick;
}

void InputRecorder::endHook() {
    inHook_ = false;
}

// May be called again: later calls, such as the destructor's, find no file and repeat the first
// result. Events after closing are still handed on, but leave no line.
bool InputRecorder::close() {
    if (file_ == nullptr)
        return !failed_;
    // fclose can be the first to report a failed write, so its result counts as well.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}

unsigned long long InputRecorder::eventTick() const {
    // Events pumped after a tick's hook wait for the next tick.
    if (!started_)
        return 0;
    // With tick 7 begun, an event inside the hook is written as 7 and one after endHook() as 8.
    // Before the first beginTick() it is 0.
    return inHook_ ? tick_ : tick_ + 1;
}

void InputRecorder::line(const std::string& text) {
    if (file_ == nullptr)
        return;
    // Each line reaches the file as it happens, in one write: a run killed at any moment
    // leaves every event before the kill, and at most the last line cut short.
    const std::string whole = text + '\n';
    if (std::fwrite(whole.data(), 1, whole.size(), file_) != whole.size() ||
        std::fflush(file_) != 0)
        failed_ = true;
}

void InputRecorder::writeTouches(const char* phase, int count, const int ids[], const float xs[],
                                 const float ys[]) {
    for (int i = 0; i < count; ++i) {
        // The file gets design coordinates, while the callers hand the raw frame coordinates on to
        // next_.
        const eng::Point p = eng::GLView::instance()->frameToDesign(xs[i], ys[i]);
        line(std::to_string(eventTick()) + " " + phase + " " + std::to_string(ids[i]) + " " +
             number(p.x) + " " + number(p.y));
    }
}

void InputRecorder::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    // Writing comes before handing on, so an event whose handling ends the run is already in the
    // file. The other touch phases and the back key keep the same order.
    writeTouches("press", count, ids, xs, ys);
    next_.touchesBegan(count, ids, xs, ys);
}

void InputRecorder::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    writeTouches("move", count, ids, xs, ys);
    next_.touchesMoved(count, ids, xs, ys);
}

void InputRecorder::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    writeTouches("release", count, ids, xs, ys);
    next_.touchesEnded(count, ids, xs, ys);
}

void InputRecorder::touchesCancelled(int count, const int ids[], const float xs[],
                                     const float ys[]) {
    writeTouches("cancel", count, ids, xs, ys);
    next_.touchesCancelled(count, ids, xs, ys);
}

void InputRecorder::backKey() {
    line(std::to_string(eventTick()) + " back");
    next_.backKey();
}

void InputRecorder::acceleration(double x, double y, double z) {
    // Readings come as floats from the platform and from scripts: compare and write them so.
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    if (fx != tiltX_ || fy != tiltY_) {
        tiltX_ = fx;
        tiltY_ = fy;
        // Unlike eventTick(), this keeps the current tick even after the hook has ended. A line
        // may therefore carry a lower tick than the one above it; the script parser sorts by tick.
        const unsigned long long tick = started_ ? tick_ : 0;
        line(std::to_string(tick) + " hold-tilt " + number(fx) + " " + number(fy));
    }
    // The reading is passed on even when unchanged; the comparison above just saves lines.
    next_.acceleration(x, y, z);
}

void InputRecorder::enterBackground() {
    next_.enterBackground();
}

void InputRecorder::enterForeground() {
    next_.enterForeground();
}

void InputRecorder::surfaceResized(int width, int height) {
    next_.surfaceResized(width, height);
}

}  // namespace shell
