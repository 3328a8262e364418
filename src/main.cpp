// The desktop / headless program, and the page's: the game's program shell with the game's
// renderer-initialisation entry, which launches the game's delegate on the first surface.
#include "app/AppEntry.h"
#include "app/shell/Program.h"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/WebMain.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's settings live in the program, so it runs clean by hand, in the soak
// and in the tests alike; the environment's options still come after them.

// Sanitizer builds check for leaks before the GL driver unloads, and that check scans the C
// library's dynamic TLS blocks as ordinary heap memory. The sanitizer's own tracking of those
// blocks misreads one that starts 16 bytes into a page and crashes the check; where the blocks
// land shifts with every allocation made before the GL driver first touches its TLS.
extern "C" const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0:print_suppressions=0";
}

// Libraries that keep what they cache until the process ends: fontconfig its patterns and
// their values, the Java VM its own allocations, libdbus (which the X11 window reaches) its
// buffers.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libdbus-1.so\n";
}

// Freed memory is held back from reuse to catch use after free; a long run (the soak plays all
// levels) keeps its resident memory steady with a smaller hold.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
#endif

#if defined(__EMSCRIPTEN__)
// In the browser the page's options arrive as the command line; the run outlives main, which
// returns to the browser, and goes on in the page's animation frames.
int main(int argc, char** argv) {
    static shell::ProgramRun run;
    if (auto status = run.start(argc, argv, &GameRendererInit))
        return *status;
    const shell::Options& o = shell::programOptions();
    eng::BrowserLoop loop;
    loop.step = [] { return run.step(); };
    loop.finish = [] { return run.finish(); };
    loop.stepped = o.headless || o.frames >= 0 || !o.scriptFile.empty();
    eng::runInBrowser(std::move(loop));
    return 0;
}
#else
int main(int argc, char** argv) {
    return shell::runProgram(argc, argv, &GameRendererInit);
}
#endif
