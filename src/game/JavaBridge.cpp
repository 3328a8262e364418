/*
 * Makes one static Java call through JNI, and leaves the quit callback empty.
 */
#include "game/JavaBridge.h"

void vibRate() {
    eng::JniMethodInfo info;
    if (!eng::JniBridge::getStaticMethodInfo(info, kJavaHelperClass, kVibrateMethod,
                                             kVibrateSignature)) {
        return;
    }
    eng::JniBridge::callStaticVoidMethod(info);
    // Releases what the successful lookup filled in.
    eng::JniBridge::releaseMethodInfo(info);
}

extern "C" void Java_com_vorbo_quellmarks_JniTestHelper_exitApp(JNIEnv*, QmJavaObject) {}
