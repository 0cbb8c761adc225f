#include "game/host/desktop_host.h"

#include "game/host/test_advert.h"

namespace game {

namespace {

// Holds only a handle of the advert, so it may outlive the host and the overlay.
class Messages final : public engine::HostObject {
public:
    explicit Messages(engine::Ref<TestAdvert> advert) : advert_(std::move(advert)) {}

    void call(std::string_view, std::string_view text) override {
        engine::Log::info("host message: " + std::string(text));
        // "Reward" alone names no advert type; the bridge never sends it.
        if (!text.starts_with("Reward") || text.size() == 6) return;
        if (TestAdvert* advert = advert_.get())
            advert->play(std::string(text));
        else
            engine::Log::error("the test advert is gone; the reward request \"" + std::string(text) + "\" is not answered");
    }

private:
    engine::Ref<TestAdvert> advert_;
};

} // namespace

DesktopHost::DesktopHost(engine::Engine& engine, engine::HostInbox& inbox) {
    advert_ = &TestAdvert::build(engine.persistentScene(), [&inbox](const std::string& rewardKey) {
        inbox.post({"AndroidMsgReceiver", "GetAndroidMsg", rewardKey});
    });
}

std::shared_ptr<engine::HostObject> DesktopHost::create(std::string_view) { return std::make_shared<Messages>(advert_); }

} // namespace game
