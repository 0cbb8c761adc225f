#pragma once
// HostWorld: a test engine wired as the game wires its host: the type registry of the host bridge, the
// host inbox delivering at the start of each frame, and two scenes ("Level", "Other") that each hold a
// bridge object, the first also the receiver "AndroidMsgReceiver". The host itself is the test's,
// installed before the first message.

#include "engine/host/host_inbox.h"
#include "engine/io/type_registry.h"
#include "game/host/recive_android_msg_util.h"
#include "game/host/send_msg_android_util.h"
#include "tests/support/test_world.h"

namespace engine::testing {

struct HostWorld {
    io::TypeRegistry registry;
    HostInbox inbox{registry};
    TestWorld world;

    HostWorld();
    ~HostWorld();
    HostWorld(const HostWorld&) = delete;
    HostWorld& operator=(const HostWorld&) = delete;

    void useHost(HostRuntime& host) { world.engine.setService<HostRuntime>(&host); }
    game::SendMsgAndroidUtil& bridge() { return *game::SendMsgAndroidUtil::Instance(world.engine); }
    game::ReciveAndroidMsgUtil& receiver() { return *world.engine.findFirst<game::ReciveAndroidMsgUtil>(); }
};

} // namespace engine::testing
