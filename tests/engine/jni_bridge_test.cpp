#include <gtest/gtest.h>

#include <string>

#include "engine/platform/jni/JniBridge.h"
#include "support/Expect.h"
#include "support/TestJvm.h"

using eng::JniBridge;
using eng::JniMethodInfo;

namespace {

const char* const kGameClass = "com/vorbo/quellmarks/JniTestHelper";

// Every test starts with no VM and no stand-ins; the JVM fixture sets its VM itself.
class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JniBridge::setJavaVM(nullptr);
        JniBridge::clearStandIns();
    }
    void TearDown() override {
        JniBridge::setJavaVM(nullptr);
        JniBridge::clearStandIns();
    }
};

}  // namespace

TEST_F(JniBridgeTest, StandInsAnswerLookUpsWhenNoVmIsSet) {
    int vibrations = 0;
    int lastLevel = 0;
    JniBridge::registerStandIn(kGameClass, "vibRate", "()V", [&] { ++vibrations; });
    JniBridge::registerIntStandIn(kGameClass, "level", "()I", [] { return 7; });
    JniBridge::registerIntArgStandIn(kGameClass, "setLevel", "(I)V", [&](int v) { lastLevel = v; });

    // One info serves all three look-ups below, each filling it anew.
    JniMethodInfo info;
    ASSERT_TRUE(JniBridge::getStaticMethodInfo(info, kGameClass, "vibRate", "()V"));
    EXPECT_EQ(info.env, nullptr);
    JniBridge::callStaticVoidMethod(info);
    // A look-up is not used up by a call: the same info runs the closure twice, giving 2.
    JniBridge::callStaticVoidMethod(info);
    EXPECT_EQ(vibrations, 2);
    // Look-up and call in one step; the result says whether the method was found.
    EXPECT_TRUE(JniBridge::callStaticVoid(kGameClass, "vibRate", "()V"));
    EXPECT_EQ(vibrations, 3);

    ASSERT_TRUE(JniBridge::getStaticMethodInfo(info, kGameClass, "level", "()I"));
    EXPECT_EQ(JniBridge::callStaticIntMethod(info), 7);
    ASSERT_TRUE(JniBridge::getStaticMethodInfo(info, kGameClass, "setLevel", "(I)V"));
    JniBridge::callStaticVoidMethod(info, 12);
    EXPECT_EQ(lastLevel, 12);

    // Registering the same method again replaces its stand-in.
    JniBridge::registerStandIn(kGameClass, "vibRate", "()V", [&] { vibrations += 100; });
    JniBridge::callStaticVoid(kGameClass, "vibRate", "()V");
    // 3 from before plus 100 from the new closure. 104 would mean that the old closure had run as
    // well.
    EXPECT_EQ(vibrations, 103);
}

TEST_F(JniBridgeTest, StandInLookUpsMatchClassMethodAndSignatureExactly) {
    int calls = 0;
    JniBridge::registerStandIn(kGameClass, "vibRate", "()V", [&] { ++calls; });
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    // Each entry departs from the registered key in one part: the class, the letter case of the
    // name, the signature, and a null signature, which has to count as a miss and not crash.
    const Case misses[] = {
        {"com/vorbo/quellmarks/Other", "vibRate", "()V"},
        {kGameClass, "vibrate", "()V"},
        {kGameClass, "vibRate", "(I)V"},
        {kGameClass, "vibRate", nullptr},
    };
    for (const Case& c : misses) {
        // A fresh info for each case, so nothing left from an earlier look-up could be called by
        // mistake.
        JniMethodInfo info;
        EXPECT_FALSE(JniBridge::getStaticMethodInfo(info, c.classPath, c.method, c.signature))
            << c.classPath << " " << c.method;
        JniBridge::callStaticVoidMethod(info);  // an empty info calls nothing
    }
    EXPECT_FALSE(JniBridge::callStaticVoid(kGameClass, "vibRate", "()I"));
    EXPECT_EQ(calls, 0);
    // After clearing, even the exact key that was registered is no longer found.
    JniBridge::clearStandIns();
    EXPECT_FALSE(JniBridge::callStaticVoid(kGameClass, "vibRate", "()V"));
}

#if defined(ENG_HAVE_JNI)

namespace {

// Null when the build gave no class path for the Java test class; the fixture's SetUp checks for
// that.
JavaVM* testVM() {
#if defined(QM_JNI_TEST_CLASSPATH)
    return qmtest::testJavaVM(QM_JNI_TEST_CLASSPATH);
#else
    return nullptr;
#endif
}

class JniBridgeJvm : public JniBridgeTest {
protected:
    void SetUp() override {
        // The base SetUp sets the VM to null, so it has to run before setJavaVM below or it would
        // undo it.
        JniBridgeTest::SetUp();
        vm_ = testVM();
        if (!vm_) {
            QM_MISSING("QM_EXPECT_JVM",
                       "no Java VM for the bridge test (javac missing at build time?)");
        }
        JniBridge::setJavaVM(vm_);
        env_ = JniBridge::env();
        // A fatal failure in SetUp keeps the test body from running, so tests can use env_ without
        // checking it.
        ASSERT_NE(env_, nullptr);
    }

    // A static int field of the probe class, read straight through JNI.
    int probeField(const char* name) {
        // Going through env_ and not the bridge keeps this check independent of the code under
        // test.
        jclass cls = env_->FindClass("qm/test/BridgeProbe");
        EXPECT_NE(cls, nullptr);
        jfieldID field = env_->GetStaticFieldID(cls, name, "I");
        EXPECT_NE(field, nullptr);
        int value = env_->GetStaticIntField(cls, field);
        // FindClass returns a local reference, and native code that does not return to Java has to
        // free it itself.
        env_->DeleteLocalRef(cls);
        return value;
    }

    JavaVM* vm_ = nullptr;
    // A JNIEnv belongs to the thread that obtained it, so it must be used on the test's own
    // thread.
    JNIEnv* env_ = nullptr;
};

}  // namespace

TEST_F(JniBridgeJvm, FindsAndCallsStaticJavaMethods) {
    // The Java static field keeps its value as long as the class stays loaded, so the tests
    // compare with a starting count and do not expect zero.
    const int before = probeField("pokes");
    JniMethodInfo info;
    ASSERT_TRUE(JniBridge::getStaticMethodInfo(info, "qm/test/BridgeProbe", "poke", "()V"));
    EXPECT_EQ(info.env, env_);
    EXPECT_NE(info.classID, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    JniBridge::callStaticVoidMethod(info);
    JniBridge::callStaticVoidMethod(info);
    // Releasing resets classID to null. Each successful look-up in this test is released before
    // the info is filled again.
    JniBridge::releaseMethodInfo(info);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_TRUE(JniBridge::callStaticVoid("qm/test/BridgeProbe", "poke", "()V"));
    // Two pokes through the info and one through callStaticVoid make three.
    EXPECT_EQ(probeField("pokes"), before + 3);

    ASSERT_TRUE(JniBridge::getStaticMethodInfo(info, "qm/test/BridgeProbe", "pokeCount", "()I"));
    EXPECT_EQ(JniBridge::callStaticIntMethod(info), before + 3);
    JniBridge::releaseMethodInfo(info);

    ASSERT_TRUE(JniBridge::getStaticMethodInfo(info, "qm/test/BridgeProbe", "set", "(I)V"));
    JniBridge::callStaticVoidMethod(info, -4242);
    JniBridge::releaseMethodInfo(info);
    EXPECT_EQ(probeField("lastValue"), -4242);
}

TEST_F(JniBridgeJvm, FailedLookUpsReturnFalseAndLeaveNoExceptionPending) {
    // A stand-in does not answer while a VM is set: the VM alone decides.
    JniBridge::registerStandIn(kGameClass, "vibRate", "()V", [] {});
    struct Case {
        const char* what;
        const char* classPath;
        const char* method;
        const char* signature;
    };
    const Case misses[] = {
        {"class missing", "qm/test/NoSuchClass", "poke", "()V"},
        {"the game's class absent", kGameClass, "vibRate", "()V"},
        {"class path with dots", "qm.test.BridgeProbe", "poke", "()V"},
        {"method missing", "qm/test/BridgeProbe", "vibRate", "()V"},
        {"wrong signature", "qm/test/BridgeProbe", "poke", "(I)V"},
        {"malformed signature", "qm/test/BridgeProbe", "poke", "V"},
    };
    for (const Case& c : misses) {
        JniMethodInfo info;
        EXPECT_FALSE(JniBridge::getStaticMethodInfo(info, c.classPath, c.method, c.signature))
            << c.what;
        // JNI reports a missing class or method by leaving a Java exception pending, and most JNI
        // calls are not allowed while one is. The bridge therefore has to clear it before
        // returning false.
        EXPECT_FALSE(env_->ExceptionCheck()) << c.what;
        EXPECT_EQ(info.classID, nullptr) << c.what;
        EXPECT_EQ(info.methodID, nullptr) << c.what;
    }
    // The bridge still works after the failures.
    const int before = probeField("pokes");
    EXPECT_TRUE(JniBridge::callStaticVoid("qm/test/BridgeProbe", "poke", "()V"));
    EXPECT_EQ(probeField("pokes"), before + 1);
}

TEST_F(JniBridgeJvm, AJavaExceptionFromACallIsCleared) {
    // True means that the method was found and called; an exception thrown inside it is not
    // reported through this result.
    EXPECT_TRUE(JniBridge::callStaticVoid("qm/test/BridgeProbe", "fail", "()V"));
    EXPECT_FALSE(env_->ExceptionCheck());
    const int before = probeField("pokes");
    EXPECT_TRUE(JniBridge::callStaticVoid("qm/test/BridgeProbe", "poke", "()V"));
    EXPECT_EQ(probeField("pokes"), before + 1);
}

#else

// Built without a JDK: the bridge's calls into a real VM cannot be tried.
TEST(JniBridgeJvm, NeedsAJdkAtBuildTime) {
    QM_MISSING("QM_EXPECT_JVM", "built without a JDK: no Java VM for the bridge test");
}

#endif  // ENG_HAVE_JNI
