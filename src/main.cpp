// The desktop / headless program: the game's program shell with the game's
// renderer-initialisation entry, which launches the game's delegate on the first surface.
#include "app/AppEntry.h"
#include "app/shell/Program.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds check for leaks before the GL driver unloads, and that check scans the C
// library's dynamic TLS blocks as ordinary heap memory. The sanitizer's own tracking of those
// blocks misreads one that starts 16 bytes into a page and crashes the check; where the blocks
// land shifts with every allocation made before the GL driver first touches its TLS.
extern "C" const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv) {
    return shell::runProgram(argc, argv, &GameRendererInit);
}
