#include <gtest/gtest.h>

#include "game/JavaBridge.h"
#include "support/Expect.h"
#include "support/TestJvm.h"

namespace {

class Vibration : public ::testing::Test {
protected:
    void SetUp() override {
        eng::JniBridge::setJavaVM(nullptr);
        eng::JniBridge::clearStandIns();
    }
    void TearDown() override {
        eng::JniBridge::setJavaVM(nullptr);
        eng::JniBridge::clearStandIns();
    }
};

TEST_F(Vibration, WithNothingToAnswerNothingHappens) {
    vibRate();  // no VM, no stand-in: the look-up fails and the call returns
    int calls = 0;
    // The first near miss differs in the letter case of the method name, the second in the
    // signature.
    eng::JniBridge::registerStandIn(kJavaHelperClass, "vibrate", "()V", [&] { ++calls; });
    eng::JniBridge::registerStandIn(kJavaHelperClass, "vibRate", "(I)V", [&] { ++calls; });
    vibRate();
    EXPECT_EQ(calls, 0) << "only the exact class, method and signature answer";
}

TEST_F(Vibration, ReachesTheStandInOnTheDesktop) {
    int calls = 0;
    eng::JniBridge::registerStandIn("com/vorbo/quellmarks/JniTestHelper", "vibRate", "()V",
                                    [&] { ++calls; });
    vibRate();
    vibRate();
    EXPECT_EQ(calls, 2);
}

TEST_F(Vibration, CallsTheJavaHelperThroughARealVm) {
#if defined(ENG_HAVE_JNI) && defined(QM_JNI_TEST_CLASSPATH)
    JavaVM* vm = qmtest::testJavaVM(QM_JNI_TEST_CLASSPATH);
    ASSERT_NE(vm, nullptr);
    eng::JniBridge::setJavaVM(vm);
    JNIEnv* env = eng::JniBridge::env();
    ASSERT_NE(env, nullptr);
    auto vibrations = [env] {
        jclass cls = env->FindClass("com/vorbo/quellmarks/JniTestHelper");
        jfieldID field = env->GetStaticFieldID(cls, "vibrations", "I");
        const int value = env->GetStaticIntField(cls, field);
        env->DeleteLocalRef(cls);
        return value;
    };
    // The Java counter is static and lives as long as its class, so the test compares a difference
    // and does not assume a start at zero.
    const int before = vibrations();
    vibRate();
    vibRate();
    EXPECT_EQ(vibrations(), before + 2);
    EXPECT_FALSE(env->ExceptionCheck());
#else
    QM_MISSING("QM_EXPECT_JVM", "built without a JDK: no Java VM for the bridge test");
#endif
}

}  // namespace
