// The game's side of the bridge to the host app's Java class.
#pragma once

#include "engine/platform/jni/JniBridge.h"

// The host app's helper class and the one method the game calls on it.
inline constexpr const char* kJavaHelperClass = "com/vorbo/quellmarks/JniTestHelper";
inline constexpr const char* kVibrateMethod = "vibRate";
inline constexpr const char* kVibrateSignature = "()V";

// Makes the device vibrate through the Java helper; nothing happens when it cannot be reached.
void vibRate();

#if defined(ENG_HAVE_JNI)
using QmJavaObject = jobject;
#else
using QmJavaObject = void*;
#endif

extern "C" {
// Called by the Java helper when the app quits; the game has nothing to do then.
__attribute__((visibility("default"))) void Java_com_vorbo_quellmarks_JniTestHelper_exitApp(
    JNIEnv* env, QmJavaObject thiz);
}
