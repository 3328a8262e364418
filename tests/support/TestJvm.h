// A Java VM for tests of the native-interface bridge, started once per process on a class path
// of test classes (JNI cannot create a second VM after the first is destroyed).
#pragma once

#if defined(ENG_HAVE_JNI)
#include <jni.h>

#include <string>

namespace qmtest {

// The process's test VM on `classPath`, or null when it cannot start. Only the first call's
// class path counts.
inline JavaVM* testJavaVM(const char* classPath) {
    static JavaVM* vm = [classPath]() -> JavaVM* {
        std::string option = std::string("-Djava.class.path=") + classPath;
        JavaVMOption options[2];
        options[0].optionString = option.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return nullptr;
        }
        return created;
    }();
    return vm;
}

}  // namespace qmtest

#endif  // ENG_HAVE_JNI
