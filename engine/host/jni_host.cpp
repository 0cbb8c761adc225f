/*
 * Carries calls both ways between the game and Java code over JNI. Outgoing, JniHost::create makes
 * a Java object and wraps it in a JavaObject, whose call() looks up a method by name and passes it
 * one string. Incoming, the constructor binds sendToGame to the messages class, and each Java call
 * is converted to a HostCall and posted to the inbox that gInbox points at. Every entry point gets
 * its JNIEnv from envOf, because an env belongs to one thread, and failures pass through
 * takeException so that no exception stays pending.
 */
#include "engine/host/jni_host.h"

#include <climits>
#include <map>
#include <mutex>
#include <string>

#include <jni.h>

#include "engine/core/log.h"
#include "engine/core/utf16.h"
#include "engine/host/host_inbox.h"

namespace engine {

namespace {

// The inbox the native method posts to. The Java side reaches the game through a static native method,
// which carries no pointer of ours, so the one live JniHost's inbox is kept here, behind a lock that
// any Java thread may take.
std::mutex gInboxMutex;
// Null while no JniHost has bound the native method, and again after that host is gone; sendToGame
// then drops its call.
HostInbox* gInbox = nullptr;

// The calling thread's JNIEnv, attaching it to the VM when it is not yet.
JNIEnv* envOf(JavaVM* vm) {
    void* env = nullptr;
    // GetEnv gives JNI_OK for a thread already attached and JNI_EDETACHED for one that can be
    // attached here. Any other result, such as an unsupported version, ends in nullptr, which
    // callers must check.
    const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    if (got != JNI_OK && got != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Java strings are UTF-16; lone surrogates from the host become U+FFFD. NewStringUTF is not used: its
// "modified UTF-8" differs from ours for characters beyond U+FFFF (emoji).
std::string stringOf(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize length = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    // JNI does not promise a terminating zero, so the length is passed explicitly. The copy must
    // be made before the release, after which `chars` is invalid.
    std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(s, chars);
    return utf16ToUtf8(units);
}

jstring javaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    // jsize is a signed 32-bit type, so a longer text would turn into a wrong or negative length.
    // This nullptr comes with no Java exception pending, and takeException then falls back to its
    // general text.
    if (units.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// Clears the pending exception and says what it was ("java.lang.IllegalStateException: boom").
std::string takeException(JNIEnv* env) {
    // The order matters: the local reference keeps the throwable reachable after the clear, and
    // the clear must come before FindClass and the calls below, which JNI forbids while an
    // exception is pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (!thrown) return text;
    if (jclass objectClass = env->FindClass("java/lang/Object")) {
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        auto described = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // toString is Java code and may throw in its turn; that second exception is cleared too
        // and the general text is kept.
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else if (described)
            text = stringOf(env, described);
        if (described) env->DeleteLocalRef(described);
        env->DeleteLocalRef(objectClass);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    return text;
}

void JNICALL sendToGame(JNIEnv* env, jclass, jstring objectName, jstring method, jstring text) {
    // The strings are converted before the lock is taken, so no JNI work happens under it. The
    // post itself stays inside the lock, so ~JniHost cannot finish, and the inbox cannot be let go
    // after it, while a post is under way.
    HostCall call{stringOf(env, objectName), stringOf(env, method), stringOf(env, text)};
    std::lock_guard lock(gInboxMutex);
    if (gInbox) gInbox->post(std::move(call));
}

// Owns two global references, which is why it cannot be copied: a second owner would delete them
// again. Holding the class as well as the object keeps the class loaded, and the cached method ids
// stay valid only as long as it is.
class JavaObject final : public HostObject {
public:
    JavaObject(JavaVM* vm, jclass type, jobject object, std::string className)
        : vm_(vm), type_(type), object_(object), className_(std::move(className)) {}
    ~JavaObject() override {
        if (JNIEnv* env = envOf(vm_)) {
            env->DeleteGlobalRef(object_);
            env->DeleteGlobalRef(type_);
        }
    }
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    void call(std::string_view method, std::string_view text) override {
        // As every host does: the on-screen console and input scripts see what the host was told.
        Log::info("host message: " + std::string(text));
        JNIEnv* env = envOf(vm_);
        if (!env) {
            Log::error("the host's " + className_ + "." + std::string(method) + " cannot be called: this thread has no Java VM");
            return;
        }
        // Looked up before the argument is made, so a missing method costs no Java string;
        // methodOf has already logged the failure.
        jmethodID id = methodOf(env, method);
        if (!id) return;
        jstring argument = javaString(env, text);
        if (!argument) {
            Log::error("the host's " + className_ + "." + std::string(method) + " was not called: " + takeException(env));
            return;
        }
        env->CallVoidMethod(object_, id, argument);
        // Deleting a local reference is one of the few JNI calls allowed with an exception
        // pending, so it can come before the check.
        env->DeleteLocalRef(argument);
        if (env->ExceptionCheck())
            Log::error("the host's " + className_ + "." + std::string(method) + "(\"" + std::string(text) + "\") threw " + takeException(env));
    }

private:
    jmethodID methodOf(JNIEnv* env, std::string_view method) {
        const std::string name(method);
        if (auto it = methods_.find(name); it != methods_.end()) return it->second;
        // The signature accepts only a void method with one String parameter; an overload with
        // other types is not found. Successes alone are cached, so a missing method is looked up
        // and logged again on each call.
        jmethodID id = env->GetMethodID(type_, name.c_str(), "(Ljava/lang/String;)V");
        if (!id) {
            Log::error("the host class " + className_ + " has no method void " + name + "(String): " + takeException(env));
            return nullptr;
        }
        methods_.emplace(name, id);
        return id;
    }

    JavaVM* vm_;
    jclass type_;
    jobject object_;
    std::string className_;
    std::map<std::string, jmethodID> methods_;
};

} // namespace

JniHost::JniHost(JavaVM_* vm, HostInbox& inbox) : vm_(vm), inbox_(inbox) {
    // Each early return below leaves receives_ false and gInbox untouched. create() still works in
    // that case, since it fetches its own env and does not depend on the binding.
    JNIEnv* env = envOf(vm_);
    if (!env) {
        Log::error("the main thread cannot join the Java VM; the host cannot call the game");
        return;
    }
    jclass messages = env->FindClass(kMessagesClass);
    if (!messages) {
        Log::error(std::string("the Java class ") + kMessagesClass + " is not on the class path; the host cannot call the game: " + takeException(env));
        return;
    }
    static const JNINativeMethod kSend{const_cast<char*>("send"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                       reinterpret_cast<void*>(&sendToGame)};
    if (env->RegisterNatives(messages, &kSend, 1) != JNI_OK) {
        Log::error(std::string("the native method of ") + kMessagesClass + " cannot be bound; the host cannot call the game: " + takeException(env));
    } else {
        // Published only once the binding has succeeded, so receives_ and gInbox change together.
        std::lock_guard lock(gInboxMutex);
        gInbox = &inbox_;
        receives_ = true;
    }
    env->DeleteLocalRef(messages);
}

JniHost::~JniHost() {
    std::lock_guard lock(gInboxMutex);
    // If a later JniHost has put another inbox here, that one stays in place.
    if (gInbox == &inbox_) gInbox = nullptr;
}

std::shared_ptr<HostObject> JniHost::create(std::string_view className) {
    JNIEnv* env = envOf(vm_);
    const std::string name(className);
    if (!env) {
        Log::error("the host class " + name + " cannot be made: this thread has no Java VM");
        return nullptr;
    }
    // FindClass wants slashes: "com.bootcamp.host.GameMessages" becomes
    // "com/bootcamp/host/GameMessages". The dotted form is kept for the log lines.
    std::string binaryName = name;
    for (char& c : binaryName)
        if (c == '.') c = '/';
    jclass type = env->FindClass(binaryName.c_str());
    if (!type) {
        Log::error("the host class " + name + " cannot be found: " + takeException(env));
        return nullptr;
    }
    // "<init>" with "()V" is JNI's name for the constructor without arguments. When it is missing,
    // NewObject is skipped and the pending NoSuchMethodError is what gets reported below.
    jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
    jobject object = constructor ? env->NewObject(type, constructor) : nullptr;
    if (!object || env->ExceptionCheck()) {
        Log::error("the host class " + name + " cannot be made with no arguments: " + takeException(env));
        if (object) env->DeleteLocalRef(object);
        env->DeleteLocalRef(type);
        return nullptr;
    }
    // Local references are valid only on this thread and until control returns to Java, so the
    // wrapper gets global ones. They are made before the locals are deleted, and the locals are
    // deleted by hand because a native thread may never return to Java to have them freed.
    auto made = std::make_shared<JavaObject>(vm_, static_cast<jclass>(env->NewGlobalRef(type)), env->NewGlobalRef(object), name);
    env->DeleteLocalRef(object);
    env->DeleteLocalRef(type);
    return made;
}

} // namespace engine
