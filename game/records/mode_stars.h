#pragma once
// ModeStars: a label on the selection screen's mode button with the stars won in that mode's missions,
// "7 / 30".

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class ModeStars : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "ModeStars";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<ModeStars>& type);

    // The mode as saved under "ModeValue": "TrainingMode", "DrivingMode" or "ShootingMode".
    std::string mode;

    void start() override;
};

} // namespace game
