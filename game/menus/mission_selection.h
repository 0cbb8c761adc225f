#pragma once
// The mission lists of the three modes. Each opens its first missions as far as the mode's unlock
// counter reaches, and starts the pressed mission if it is open; the three differ only in their keys,
// scenes and host messages (MissionListRules), so they share one shape and keep their own names for
// the scenes. Raising the counter is the result screen's.

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/common/game_modes.h"

namespace game {

struct MissionListRules {
    // The mode's keys and scenes.
    const GameMode& mode;
    // Training tells the host of each mission press and of Back.
    bool tellsHost;
    const char* backScene;
};

class MissionSelection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> loadingImage;
    engine::Asset<engine::AudioClip> clickSound;
    // The mission buttons, entry 0 for mission 1; each button's first child is its lock overlay.
    std::vector<engine::Ref<engine::GameObject>> Buttons;

    void start() override;

    void myBtnUpFunctions(int btn);
    void BackButton_OnClickListener();

    // The list's mode: its keys, scenes and records.
    const GameMode& mode() const { return rules_.mode; }

protected:
    explicit MissionSelection(const MissionListRules& rules) : rules_(rules) {}
    // The three lists share their fields and handlers.
    template <class List>
    static void describeList(engine::io::TypeBuilder<List>& type);

private:
    const MissionListRules& rules_;
};

class MissionSelection_training final : public MissionSelection {
public:
    MissionSelection_training();
    static constexpr std::string_view kSceneName = "MissionSelection_training";
    static void describe(engine::io::TypeBuilder<MissionSelection_training>& type);
};

class MissionSelection_Driving final : public MissionSelection {
public:
    MissionSelection_Driving();
    static constexpr std::string_view kSceneName = "MissionSelection_Driving";
    static void describe(engine::io::TypeBuilder<MissionSelection_Driving>& type);
};

class MissionSelection_shooting final : public MissionSelection {
public:
    MissionSelection_shooting();
    static constexpr std::string_view kSceneName = "MissionSelection_shooting";
    static void describe(engine::io::TypeBuilder<MissionSelection_shooting>& type);
};

} // namespace game
