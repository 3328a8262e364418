/*
 * Registers desktop answers with the JNI bridge, one for each row of a constant table.
 */
#include "app/shell/StandIns.h"

#include "engine/platform/Platform.h"
#include "engine/platform/jni/JniBridge.h"
#include "game/JavaBridge.h"

namespace shell {

namespace {

constexpr unsigned kVibrateMilliseconds = 150;

// One "()V" method of the host app and what the desktop does instead.
struct StandIn {
    const char* classPath;
    const char* method;
    const char* signature;
    // The platform comes in as an argument because only a lambda without captures converts to a
    // plain function pointer.
    void (*answer)(eng::Platform& platform);
};

constexpr StandIn kStandIns[] = {
    {kJavaHelperClass, kVibrateMethod, kVibrateSignature,
     [](eng::Platform& platform) { platform.rumble(kVibrateMilliseconds); }},
};

}  // namespace

void registerStandIns(eng::Platform& platform) {
    for (const StandIn& s : kStandIns) {
        // The closure copies the function pointer but refers to the platform, which must outlive
        // the registration.
        eng::JniBridge::registerStandIn(s.classPath, s.method, s.signature,
                                        [&platform, answer = s.answer] { answer(platform); });
    }
}

}  // namespace shell
