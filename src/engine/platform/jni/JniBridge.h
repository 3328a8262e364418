#pragma once

#include <functional>

#if defined(ENG_HAVE_JNI)
#include <jni.h>
#else
// No JDK: the same type names as the JNI header, never dereferenced; the stand-ins answer.
struct JNIEnv_;
typedef JNIEnv_ JNIEnv;
struct JavaVM_;
typedef JavaVM_ JavaVM;
class _jobject;
class _jclass;
typedef _jclass* jclass;
struct _jmethodID;
typedef struct _jmethodID* jmethodID;
#endif

namespace eng {

// A static Java method found by JniBridge::getStaticMethodInfo. With a Java VM, env, classID
// (a local reference) and methodID are the JNI handles; otherwise standIn names the in-process
// stand-in that answered and the JNI handles are null.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
    int standIn = -1;
};

// The native-interface bridge: looks static Java methods up by class path ("a/b/Class"), name
// and JNI signature ("()V"), and calls them. With a Java VM set (JNI builds) the VM answers;
// without one, a table of in-process stand-ins registered by the platform answers the same
// look-ups, so game code is the same on every port.
class JniBridge {
public:
    // Sets the Java VM calls go to (the library-load entry passes it); null: stand-ins answer.
    static void setJavaVM(JavaVM* vm);
    // The Java VM set, or null.
    static JavaVM* javaVM();
    // The current thread's JNI environment, attaching the thread when needed; null without a VM.
    static JNIEnv* env();

    // Looks a static method up; false, with no Java exception left pending, when the class, the
    // method or its signature does not exist.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    // Calls a method of signature "()V"; a Java exception it throws is cleared.
    static void callStaticVoidMethod(const JniMethodInfo& info);
    // Calls a method of signature "()I"; 0 when it throws.
    static int callStaticIntMethod(const JniMethodInfo& info);
    // Calls a method of signature "(I)V"; a Java exception it throws is cleared.
    static void callStaticVoidMethod(const JniMethodInfo& info, int argument);
    // Drops the class reference a look-up holds; info is empty afterwards.
    static void releaseMethodInfo(JniMethodInfo& info);
    // Looks up and calls a "()V" method in one step; false when the look-up failed.
    static bool callStaticVoid(const char* classPath, const char* method, const char* signature);

    // Registers (or replaces) the stand-in for a "()V" method, used while no VM is set.
    static void registerStandIn(const char* classPath, const char* method, const char* signature,
                                std::function<void()> callback);
    // Registers (or replaces) the stand-in for a method returning an int ("()I").
    static void registerIntStandIn(const char* classPath, const char* method, const char* signature,
                                   std::function<int()> callback);
    // Registers (or replaces) the stand-in for a method taking an int ("(I)V").
    static void registerIntArgStandIn(const char* classPath, const char* method,
                                      const char* signature, std::function<void(int)> callback);
    // Forgets every stand-in.
    static void clearStandIns();
};

}  // namespace eng
