#pragma once
// TargetsLeft: the count of targets still standing at the soldier's firing point ("3 left"), and of
// those he walked past at earlier points (", 1 behind"), so that a player knows when a point is done
// and why the gate stays shut. The stations are read from the shown range as its scene lays it out:
// the targets its gate (a ShowWhenAllDown) watches, the first point's standing under the course and
// each later point's under the course's StationN, whose line is the course's FiringPointN.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class Text;
}

namespace packages {

class TargetsLeft : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    // Whose place picks the station: the soldier.
    engine::Ref<engine::GameObject> soldier;

    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "TargetsLeft";
    static void describe(engine::io::TypeBuilder<TargetsLeft>& type);

    struct Station {
        glm::vec3 line{0.0f};
        std::vector<engine::Ref<engine::GameObject>> targets;
        int standing() const;
    };
    // The stations of the first shown range in the scene, in order up the lane; empty when none is shown.
    static std::vector<Station> stationsOf(const engine::Scene& scene);
    // The index of the station whose line is nearest `at`; stations must not be empty.
    static size_t nearestStation(const std::vector<Station>& stations, glm::vec3 at);
    // "3 left", "0 left, 2 behind": standing at the station nearest `at`, and at the stations before it.
    static std::string countText(const std::vector<Station>& stations, glm::vec3 at);

private:
    std::vector<Station> stations_;
    bool read_ = false;
};

} // namespace packages
