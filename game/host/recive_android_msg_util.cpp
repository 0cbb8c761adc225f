/*
 * Turns the host's text notifications into callbacks. GetAndroidMsg looks the whole text up among
 * the callbacks that ClickWatchAdBtn stored on the bridge, while CustomReward cuts a count off the
 * end and hands it to rewardAct. The scene name shared through the engine lets awake tell a
 * reloaded copy from the receiver to keep.
 */
#include "game/host/recive_android_msg_util.h"

#include <charconv>

#include "engine/io/type_registry.h"
#include "game/host/send_msg_android_util.h"

namespace game {

namespace {

struct ReceiverShared {
    std::string mark;
};

// A signed decimal int and nothing else; no wrap past the 32-bit range.
std::optional<int> parseCount(std::string_view text) {
    // std::from_chars takes a minus but no plus, so "+5" needs its sign removed to give 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text, so "12x" is refused; a number too large for an int
    // comes back as an error code.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

const std::string& ReciveAndroidMsgUtil::mark(engine::Engine& engine) { return engine.shared<ReceiverShared>().mark; }

void ReciveAndroidMsgUtil::awake() {
    auto& shared = engine().shared<ReceiverShared>();
    const std::string& scene = engine().scenes().activeSceneName();
    // Compared before the mark is overwritten below: the first receiver in "Menu" finds the mark
    // empty and stays, and a copy from loading "Menu" again finds "Menu" and goes.
    if (scene == shared.mark)
        gameObject().destroy();
    else
        gameObject().dontDestroyOnLoad();
    shared.mark = scene;
}

void ReciveAndroidMsgUtil::GetAndroidMsg(const std::string& rewardType) {
    SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance(engine());
    if (bridge && bridge->actDict()) {
        // The entry stays registered after it has run, so a later video with the same text finds
        // it again.
        auto it = bridge->actDict()->find(rewardType);
        if (it != bridge->actDict()->end()) {
            // A copy: the callback may change the registrations.
            auto act = it->second;
            if (act) act();
            engine::Log::info("有参奖励发放!");
            return;
        }
    }
    engine::Log::error("参数异常或未注册Action:" + rewardType);
}

void ReciveAndroidMsgUtil::CustomReward(const std::string& rewardType) {
    // "custom10" gives "10", "25" is taken whole, and "item" leaves nothing after its last m and
    // is refused.
    const size_t m = rewardType.rfind('m');
    const std::string part = m == std::string::npos ? rewardType : rewardType.substr(m + 1);
    if (part.empty()) {
        engine::Log::error("未添加数量");
        return;
    }
    std::optional<int> count = parseCount(part);
    if (!count) {
        engine::Log::error("custom reward \"" + rewardType + "\" does not end in a decimal count that fits an int");
        return;
    }
    if (*count == 0) return;
    if (rewardAct) rewardAct(*count);
    engine::Log::info("自定义:" + std::to_string(*count));
}

void ReciveAndroidMsgUtil::describe(engine::io::TypeBuilder<ReciveAndroidMsgUtil>& type) {
    SCENE_HANDLERS(type, GetAndroidMsg, CustomReward);
}

} // namespace game
