#pragma once
// JniHost: the host bridge over JNI. Given the Java VM the game runs with (on Android the activity's,
// on the desktop one that desktop_jvm.h starts), it makes host objects by class name with their
// no-argument constructor and calls their methods with one String, synchronously, on the calling
// (main) thread, never reading a result; each message is also an info line "host message: TEXT", as
// with the other hosts. A Java exception is cleared and written as one error line.
// It also binds the native method com.bootcamp.host.GameMessages.send(String, String, String), through
// which the host's Java code, on any thread, posts calls into the game's HostInbox.

#include <memory>
#include <string_view>

#include "engine/host/host.h"

struct JavaVM_;

namespace engine {

class HostInbox;

class JniHost final : public HostRuntime {
public:
    // The class whose native method carries the host's calls into the game (JNI form of the name).
    static constexpr const char* kMessagesClass = "com/bootcamp/host/GameMessages";

    // Incoming calls go to `inbox` while this host lives; without the messages class on the class
    // path one error line says that the host cannot call the game.
    JniHost(JavaVM_* vm, HostInbox& inbox);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // `className` in Java's dotted form. nullptr, after one error line with the Java exception, when
    // the class cannot be found or made.
    std::shared_ptr<HostObject> create(std::string_view className) override;
    // Whether the Java side can call into the game.
    bool receives() const { return receives_; }

private:
    JavaVM_* vm_;
    HostInbox& inbox_;
    bool receives_ = false;
};

} // namespace engine
