// The JNI host on a real Java VM, with our own host class com.android.boot.faker.AndroidHelper:
// messages arrive in order with their exact texts, rewards come back from other Java threads on the
// main thread, Java exceptions do not stop the game, and a class that cannot be made is the
// "JavaObject异常" path. Without a Java VM on this machine every case is skipped, saying so.
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include "engine/core/utf16.h"
#include "engine/host/desktop_jvm.h"
#include "engine/host/jni_host.h"
#include "tests/engine/host/host_world.h"
#include "tests/support/quiet_log.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

constexpr const char* kHelper = "com/android/boot/faker/AndroidHelper";

// The test's own calls to the helper's static methods.
class Helper {
public:
    explicit Helper(JNIEnv* env) : env_(env), type_(env->FindClass(kHelper)) {}

    bool found() const { return type_ != nullptr; }
    void call(const char* method, const char* signature = "()V") {
        env_->CallStaticVoidMethod(type_, env_->GetStaticMethodID(type_, method, signature));
        ASSERT_FALSE(env_->ExceptionCheck()) << method;
    }
    void refuseConstruction(bool refuse) {
        env_->CallStaticVoidMethod(type_, env_->GetStaticMethodID(type_, "setRefuseConstruction", "(Z)V"), refuse ? JNI_TRUE : JNI_FALSE);
    }
    int constructed() { return env_->CallStaticIntMethod(type_, env_->GetStaticMethodID(type_, "constructed", "()I")); }
    void sendFromAnotherThread(const char* object, const char* method, const char* text) {
        jstring o = env_->NewStringUTF(object), m = env_->NewStringUTF(method), t = env_->NewStringUTF(text);
        env_->CallStaticVoidMethod(type_, env_->GetStaticMethodID(type_, "sendFromAnotherThread", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"), o, m, t);
        env_->DeleteLocalRef(o), env_->DeleteLocalRef(m), env_->DeleteLocalRef(t);
    }
    std::vector<std::string> received() {
        auto array = static_cast<jobjectArray>(env_->CallStaticObjectMethod(type_, env_->GetStaticMethodID(type_, "received", "()[Ljava/lang/String;")));
        std::vector<std::string> texts;
        for (jsize i = 0; i < env_->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
            const jchar* chars = env_->GetStringChars(s, nullptr);
            texts.push_back(utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(env_->GetStringLength(s)))));
            env_->ReleaseStringChars(s, chars);
            env_->DeleteLocalRef(s);
        }
        env_->DeleteLocalRef(array);
        return texts;
    }

private:
    JNIEnv* env_;
    jclass type_;
};

struct JniHostTest : ::testing::Test {
    engine::testing::QuietLog quiet;
    LogCapture log;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    std::unique_ptr<Helper> helper;
    std::unique_ptr<JniHost> host;
    std::unique_ptr<engine::testing::HostWorld> w;

    void SetUp() override {
        std::string error;
        vm = desktopJavaVm(BOOTCAMP_TEST_HOST_CLASSES, error);
        if (!vm) GTEST_SKIP() << "no Java VM on this machine, so the JNI host is not tested: " << error;
        vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        helper = std::make_unique<Helper>(env);
        ASSERT_TRUE(helper->found()) << "the test host class is not on the class path " << BOOTCAMP_TEST_HOST_CLASSES;
        helper->call("reset");
        w = std::make_unique<engine::testing::HostWorld>();
        host = std::make_unique<JniHost>(vm, w->inbox);
        w->useHost(*host);
        ASSERT_TRUE(host->receives());
    }
    void TearDown() override {
        if (helper) helper->call("awaitSenders");
        w.reset(); // the bridge's host objects go with the engine, while the host still stands
        host.reset();
    }
};

TEST_F(JniHostTest, EveryMessageArrivesInOrderWithItsExactText) {
    auto& b = w->bridge();
    b.ClickStartGameBtn();
    b.ClickSelectBtn("SelectLevel3");
    b.ClickOpenUIBtn("HelpPanel", false);
    b.ClickPauseBtn(true);
    b.ClickPauseBtn(false);
    b.ClickSkillUpBtn("任务完成!!!");
    b.ClickSkillUpBtn("😀 and \"quotes\"\n");
    b.ClickSelectBtn("");
    b.GameOver();
    EXPECT_THAT(helper->received(), ElementsAre("StartGame", "ClickSelectLevel3", "CloseHelpPanel", "PauseGame", "ContinueGame",
                                                "SkillUp任务完成!!!", "SkillUp😀 and \"quotes\"\n", "Click", "GameOver"));
    EXPECT_EQ(helper->constructed(), 1) << "one host object for the scene";
}

TEST_F(JniHostTest, ARewardSentFromAnotherJavaThreadArrivesOnTheMainThreadNextFrame) {
    std::vector<std::thread::id> grantedOn;
    w->bridge().ClickWatchAdBtn("Video", [&] { grantedOn.push_back(std::this_thread::get_id()); });
    helper->call("awaitSenders"); // the helper answered "RewardVideo" from a thread of its own
    EXPECT_TRUE(grantedOn.empty()) << "not before the next frame";
    w->world.frame();
    ASSERT_EQ(grantedOn.size(), 1u);
    EXPECT_EQ(grantedOn[0], std::this_thread::get_id());
    EXPECT_TRUE(log.contains("有参奖励发放!"));
}

TEST_F(JniHostTest, CustomRewardsFromJavaThreadsArriveInTheOrderSent) {
    std::vector<int> counts;
    w->receiver().rewardAct = [&](int n) { counts.push_back(n); };
    for (const char* text : {"gemm1", "gemm2", "gemm3"}) {
        helper->sendFromAnotherThread("AndroidMsgReceiver", "CustomReward", text);
        helper->call("awaitSenders");
    }
    w->world.frame();
    EXPECT_THAT(counts, ElementsAre(1, 2, 3));
}

TEST_F(JniHostTest, AnExceptionThrownByInvokeIsOneErrorLineAndTheGameGoesOn) {
    w->bridge().ClickSkillUpBtn("Throw");
    w->bridge().GameOver();
    w->world.frames(2);
    EXPECT_EQ(log.count("java.lang.IllegalStateException: invoke refused SkillUpThrow"), 1);
    EXPECT_FALSE(env->ExceptionCheck()) << "the exception is cleared";
    EXPECT_THAT(helper->received(), ElementsAre("SkillUpThrow", "GameOver"));
}

// The bridge always asks for its one class name; this host hands the JNI host another name instead.
class RenamingHost final : public HostRuntime {
public:
    RenamingHost(JniHost& host, std::string className) : host_(host), className_(std::move(className)) {}
    std::shared_ptr<HostObject> create(std::string_view) override { return host_.create(className_); }

private:
    JniHost& host_;
    std::string className_;
};

TEST_F(JniHostTest, AHostClassThatCannotBeFoundOrMadeIsJavaObjectExceptionOncePerScene) {
    struct Case {
        const char* what;
        bool refuseConstruction;
        const char* className;
        const char* detail; // the JNI host's own line, with the Java exception
    };
    const Case cases[] = {
        {"missing", false, "com.android.boot.faker.NoSuchHelper", "the host class com.android.boot.faker.NoSuchHelper cannot be found: java.lang.NoClassDefFoundError"},
        {"constructor throws", true, "com.android.boot.faker.AndroidHelper", "cannot be made with no arguments: java.lang.IllegalStateException: construction refused by the test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        helper->refuseConstruction(c.refuseConstruction);
        RenamingHost renaming(*host, c.className);
        w->useHost(renaming);
        w->world.load("Other");
        for (int i = 0; i < 3; ++i) w->bridge().GameOver();
        EXPECT_EQ(log.count("JavaObject异常"), 1);
        EXPECT_EQ(log.count(c.detail), 1);
        w->world.load("Level");
        w->bridge().GameOver();
        EXPECT_EQ(log.count("JavaObject异常"), 2);
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_TRUE(helper->received().empty());
        w->useHost(*host);
    }
}

TEST_F(JniHostTest, AMethodTheHostClassLacksIsOneErrorLine) {
    auto object = host->create("com.android.boot.faker.AndroidHelper");
    ASSERT_NE(object, nullptr);
    object->call("noSuchMethod", "x");
    EXPECT_EQ(log.count("has no method void noSuchMethod(String)"), 1);
    object->call("invoke", "after");
    EXPECT_THAT(helper->received(), ElementsAre("after"));
}

} // namespace
