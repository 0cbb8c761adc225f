#pragma once
// ReloadLvl: a developer's aid that loads the first six scenes of the build list from the number
// keys (0 loads index 0, 9 index 1, down to 5 for index 5). The shipped scenes do not carry it.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class ReloadLvl : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "ReloadLvl";

    void update() override;
};

} // namespace game
