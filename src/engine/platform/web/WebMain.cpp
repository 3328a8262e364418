#include "engine/platform/web/WebMain.h"

#include <emscripten.h>

#include <utility>

namespace eng {

namespace {

// A stepped run's share of each animation frame, in milliseconds: the page stays responsive.
constexpr double kSteppedSliceMs = 12.0;

BrowserLoop& running() {
    static BrowserLoop loop;
    return loop;
}

// clang-format off: the bodies are JavaScript.
EM_JS(void, qm_report_exit, (int status), {
    if (typeof Module.qmExited == 'function')
        Module.qmExited(status);
});
// clang-format on

void frame() {
    BrowserLoop& loop = running();
    bool more = true;
    if (loop.stepped) {
        const double until = emscripten_get_now() + kSteppedSliceMs;
        do {
            more = loop.step();
        } while (more && emscripten_get_now() < until);
    } else {
        more = loop.step();
    }
    if (more)
        return;
    emscripten_cancel_main_loop();
    const int status = loop.finish ? loop.finish() : 0;
    loop = BrowserLoop{};
    qm_report_exit(status);
}

}  // namespace

void runInBrowser(BrowserLoop loop) {
    running() = std::move(loop);
    // 0: the browser's own frame rate (requestAnimationFrame); not simulating an endless loop,
    // so main returns.
    emscripten_set_main_loop(&frame, 0, 0);
}

}  // namespace eng
