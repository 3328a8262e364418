#include "app/AppEntry.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/platform/SurfaceEntry.h"
#include "engine/platform/jni/JniBridge.h"

bool GameRendererInit(int width, int height) {
    return eng::surfaceCreated(width, height, [] { return std::make_unique<GameApp>(); });
}

#if defined(ENG_HAVE_JNI)
extern "C" {

// The library was loaded by a Java VM: calls to the app's Java class go to it from now on.
__attribute__((visibility("default"))) jint JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniBridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The app's renderer calls this each time its drawing surface is created.
__attribute__((visibility("default"))) void Java_com_vorbo_quellmarks_GameRenderer_nativeInit(
    JNIEnv*, jobject, jint width, jint height) {
    GameRendererInit(width, height);
}

}  // extern "C"
#endif
