#pragma once
// HostInbox: the host's calls into the game. The host names a receiver object, one of its handlers
// and a text; it may post from any thread. The calls wait here and are delivered on the main thread,
// in the order they were posted, at the start of the next frame (before input is read), to the shown
// object of that name, through a handler of the type registry that takes one text.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

namespace io {
class TypeRegistry;
}

struct HostCall {
    std::string objectName; // "AndroidMsgReceiver"
    std::string method;     // "GetAndroidMsg"
    std::string text;
};

class HostInbox final : public EngineModule {
public:
    explicit HostInbox(const io::TypeRegistry& registry) : registry_(registry) {}

    // Safe from any thread; never calls into the game.
    void post(HostCall call);
    // Delivers everything posted so far; a call that names no shown object, or no handler of that
    // name taking a text, writes one error line and is dropped.
    void beginFrame(Engine& engine) override;

    bool empty() const;

private:
    void deliver(Engine& engine, const HostCall& call);

    const io::TypeRegistry& registry_;
    mutable std::mutex mutex_;
    std::vector<HostCall> pending_;
};

} // namespace engine
