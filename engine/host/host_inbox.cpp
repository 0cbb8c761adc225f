#include "engine/host/host_inbox.h"

#include "engine/io/type_registry.h"

namespace engine {

void HostInbox::post(HostCall call) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(call));
}

bool HostInbox::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

void HostInbox::beginFrame(Engine& engine) {
    std::vector<HostCall> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(pending_);
    }
    // Calls posted while these run (a handler may make the host answer at once) wait for the next frame.
    for (const HostCall& call : due) deliver(engine, call);
}

void HostInbox::deliver(Engine& engine, const HostCall& call) {
    // A name, never a path: no text from the host walks the scene tree.
    GameObject* receiver = nullptr;
    if (!call.objectName.empty() && call.objectName.find('/') == std::string::npos) receiver = engine.findActiveObject(call.objectName);
    if (!receiver) {
        Log::error("the host called " + call.method + " on \"" + call.objectName + "\", which is no shown object; the call is dropped");
        return;
    }
    // Only handlers that take a text: the host cannot reach SetActive or a handler of another kind.
    const auto target = registry_.findHandler(*receiver, call.method, io::ArgKind::String);
    if (!target) {
        Log::error("the host called " + call.method + " on \"" + call.objectName + "\", which has no such handler taking a text; the call is dropped");
        return;
    }
    target->handler->call(*target->component, io::HandlerArg(call.text));
}

} // namespace engine
