/*
 * Routes calls to static Java methods either to a Java VM or to an in-process table of callbacks.
 * A look-up fills a JniMethodInfo with JNI handles or with a table index, the call methods act on
 * whichever is set, and releaseMethodInfo then drops the class reference. In a JNI build with a VM
 * set, a failed look-up does not fall back to the table. The VM pointer and the table are shared
 * by the whole process without a lock.
 */
#include "engine/platform/jni/JniBridge.h"

#include <string>
#include <variant>
#include <vector>

namespace eng {

namespace {

// Class path, method and signature together form the key, so one method name can have a "()V" and
// an "(I)V" entry side by side.
struct StandIn {
    std::string classPath;
    std::string method;
    std::string signature;
    std::variant<std::function<void()>, std::function<int()>, std::function<void(int)>> callback;
};

std::vector<StandIn>& standIns() {
    // Per process like the Java classes it stands in for: the port registers them around the
    // engine's runs, which leave them alone.
    static std::vector<StandIn> table;
    return table;
}

JavaVM*& currentVM() {
    // Per process: the VM hands itself over once, when it loads the library.
    static JavaVM* vm = nullptr;
    return vm;
}

// Replacing a callback in place keeps the entry's index, so a JniMethodInfo looked up earlier
// reaches the new callback.
void addStandIn(StandIn entry) {
    for (StandIn& existing : standIns()) {
        if (existing.classPath == entry.classPath && existing.method == entry.method &&
            existing.signature == entry.signature) {
            existing.callback = std::move(entry.callback);
            return;
        }
    }
    standIns().push_back(std::move(entry));
}

// The check turns the default -1 and an index past the end of a cleared table into null.
const StandIn* standInFor(const JniMethodInfo& info) {
    if (info.standIn < 0 || info.standIn >= static_cast<int>(standIns().size())) {
        return nullptr;
    }
    return &standIns()[static_cast<std::size_t>(info.standIn)];
}

bool lookUpStandIn(JniMethodInfo& info, const char* classPath, const char* method,
                   const char* signature) {
    const auto& table = standIns();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].classPath == classPath && table[i].method == method &&
            table[i].signature == signature) {
            info.standIn = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

#if defined(ENG_HAVE_JNI)
// A failed look-up or a throwing method leaves a Java exception pending; the next JNI call
// would be undefined, so it is cleared at once.
bool clearedException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return false;
}
#endif

}  // namespace

void JniBridge::setJavaVM(JavaVM* vm) {
    currentVM() = vm;
}

JavaVM* JniBridge::javaVM() {
    return currentVM();
}

// A JNIEnv belongs to one thread, so it is asked for on each call and not cached. A thread the VM
// does not know yet is attached first; any other GetEnv error gives null.
JNIEnv* JniBridge::env() {
#if defined(ENG_HAVE_JNI)
    JavaVM* vm = currentVM();
    if (!vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            return nullptr;
        }
    } else if (rc != JNI_OK) {
        return nullptr;
    }
    return env;
#else
    return nullptr;
#endif
}

bool JniBridge::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature) {
    // Reset first, so a failed look-up leaves no handles from an earlier one. The reset does not
    // delete an old class reference; call releaseMethodInfo before reusing a filled info.
    info = JniMethodInfo{};
    if (!classPath || !method || !signature) {
        return false;
    }
#if defined(ENG_HAVE_JNI)
    if (currentVM()) {
        JNIEnv* env = JniBridge::env();
        if (!env) {
            return false;
        }
        jclass cls = env->FindClass(classPath);
        // clearedException stands on the left so that it runs even when cls is null. With the
        // operands swapped, a null class would short-circuit the test and leave the exception
        // pending.
        if (clearedException(env) || !cls) {
            if (cls) {
                env->DeleteLocalRef(cls);
            }
            return false;
        }
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        if (clearedException(env) || !id) {
            env->DeleteLocalRef(cls);
            return false;
        }
        // env and the local class reference hold for this thread alone, so the call and the
        // release must happen on the same thread.
        info.env = env;
        info.classID = cls;
        info.methodID = id;
        return true;
    }
#endif
    return lookUpStandIn(info, classPath, method, signature);
}

void JniBridge::callStaticVoidMethod(const JniMethodInfo& info) {
#if defined(ENG_HAVE_JNI)
    if (info.env && info.classID && info.methodID) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
        clearedException(info.env);
        return;
    }
#endif
    if (const StandIn* s = standInFor(info)) {
        // get_if gives null when the entry was registered with another callback type, and *f is
        // false for an empty function; in both cases the call does nothing.
        if (const auto* f = std::get_if<std::function<void()>>(&s->callback); f && *f) {
            (*f)();
        }
    }
}

int JniBridge::callStaticIntMethod(const JniMethodInfo& info) {
#if defined(ENG_HAVE_JNI)
    if (info.env && info.classID && info.methodID) {
        jint result = info.env->CallStaticIntMethod(info.classID, info.methodID);
        // The result is undefined after an exception, so 0 replaces it.
        return clearedException(info.env) ? 0 : static_cast<int>(result);
    }
#endif
    if (const StandIn* s = standInFor(info)) {
        if (const auto* f = std::get_if<std::function<int()>>(&s->callback); f && *f) {
            return (*f)();
        }
    }
    return 0;
}

void JniBridge::callStaticVoidMethod(const JniMethodInfo& info, int argument) {
#if defined(ENG_HAVE_JNI)
    if (info.env && info.classID && info.methodID) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(argument));
        clearedException(info.env);
        return;
    }
#endif
    if (const StandIn* s = standInFor(info)) {
        if (const auto* f = std::get_if<std::function<void(int)>>(&s->callback); f && *f) {
            (*f)(argument);
        }
    }
}

void JniBridge::releaseMethodInfo(JniMethodInfo& info) {
#if defined(ENG_HAVE_JNI)
    // Threads attached from native code never return to Java, so their local references would
    // otherwise pile up for the life of the thread.
    if (info.env && info.classID) {
        info.env->DeleteLocalRef(info.classID);
    }
#endif
    info = JniMethodInfo{};
}

// True means only that the method was found: an exception it throws is cleared and still gives
// true.
bool JniBridge::callStaticVoid(const char* classPath, const char* method, const char* signature) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, classPath, method, signature)) {
        return false;
    }
    callStaticVoidMethod(info);
    releaseMethodInfo(info);
    return true;
}

void JniBridge::registerStandIn(const char* classPath, const char* method, const char* signature,
                                std::function<void()> callback) {
    addStandIn({classPath, method, signature, std::move(callback)});
}

void JniBridge::registerIntStandIn(const char* classPath, const char* method, const char* signature,
                                   std::function<int()> callback) {
    addStandIn({classPath, method, signature, std::move(callback)});
}

void JniBridge::registerIntArgStandIn(const char* classPath, const char* method,
                                      const char* signature, std::function<void(int)> callback) {
    addStandIn({classPath, method, signature, std::move(callback)});
}

void JniBridge::clearStandIns() {
    standIns().clear();
}

}  // namespace eng
