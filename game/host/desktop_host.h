#pragma once
// DesktopHost: the desktop's stand-in for the application that hosts the game, the window's default.
// Every message goes to the log ("host message: TEXT"); a rewarded-video request ("Reward" followed by
// the advert type) is answered with the test advert, and once that has played to its end the reward
// comes back the way the real host sends it: a call of "GetAndroidMsg" on the receiver object
// "AndroidMsgReceiver" through the host inbox, delivered at the start of the next frame.

#include <memory>

#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "engine/host/host_inbox.h"

namespace game {

class TestAdvert;

class DesktopHost final : public engine::HostRuntime {
public:
    // Builds the hidden advert overlay among the objects `engine` keeps across loads.
    DesktopHost(engine::Engine& engine, engine::HostInbox& inbox);

    std::shared_ptr<engine::HostObject> create(std::string_view className) override;
    TestAdvert* advert() const { return advert_.get(); }

private:
    engine::Ref<TestAdvert> advert_;
};

} // namespace game
