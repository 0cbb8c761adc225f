#include "tests/engine/host/host_world.h"

#include "game/host/register_host.h"

namespace engine::testing {

HostWorld::HostWorld() {
    game::registerHostTypes(registry);
    world.engine.addModule(inbox);
    world.defineScene("Level", [](Scene& s) {
        s.createObject("Bridge").addComponent<game::SendMsgAndroidUtil>();
        s.createObject("AndroidMsgReceiver").addComponent<game::ReciveAndroidMsgUtil>();
    });
    world.defineScene("Other", [](Scene& s) { s.createObject("Bridge").addComponent<game::SendMsgAndroidUtil>(); });
    world.load("Level");
}

HostWorld::~HostWorld() { world.engine.removeModule(inbox); }

} // namespace engine::testing
