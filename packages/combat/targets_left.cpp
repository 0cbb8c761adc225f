/*
 * Builds a list of firing points with their targets from the scene, then turns it into the label's
 * text. lateUpdate drives this: its first call with both a label and a soldier fills stations_
 * through stationsOf, and later calls reuse that list. Whether a target still stands is not
 * cached; countText asks the nearest station and those before it afresh each time.
 */
#include "packages/combat/targets_left.h"

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/logic/show_when_all_down.h"
#include "engine/ui/text.h"
#include "packages/combat/health.h"

namespace packages {

int TargetsLeft::Station::standing() const {
    int count = 0;
    for (const auto& ref : targets) {
        const engine::GameObject* t = ref.get();
        const Health* health = t ? t->getComponent<Health>() : nullptr;
        // A null reference or an inactive object counts as down; an active target without Health
        // counts as standing until it is hidden.
        if (t && t->activeInHierarchy() && !(health && health->isDead())) ++count;
    }
    return count;
}

std::vector<TargetsLeft::Station> TargetsLeft::stationsOf(const engine::Scene& scene) {
    std::vector<Station> stations;
    const auto* gate = scene.findFirst<engine::ShowWhenAllDown>();
    if (!gate) return stations;
    const engine::GameObject& course = gate->gameObject();
    // Numbering starts at 1 and ends at the first gap: points 1, 2 and 4 give two stations.
    for (int k = 1;; ++k) {
        const engine::GameObject* point = course.findChild("FiringPoint" + std::to_string(k));
        if (!point) break;
        stations.push_back({point->transform().position(), {}});
    }
    if (stations.empty()) return stations;
    for (const auto& ref : gate->watched) {
        engine::GameObject* target = ref.get();
        if (!target) continue;
        // The target's group: the child of the course it stands under.
        const engine::GameObject* group = target;
        while (group->parent() && group->parent() != &course) group = group->parent();
        // Index 0 takes every target whose group gives no usable station number.
        size_t station = 0;
        if (group->name().starts_with("Station")) {
            // Skips the seven letters of "Station": "Station3" gives k = 3, index 2. Without
            // digits atoi gives 0, which the range check rejects.
            const int k = std::atoi(group->name().c_str() + 7);
            if (k >= 1 && static_cast<size_t>(k) <= stations.size()) station = static_cast<size_t>(k) - 1;
        }
        stations[station].targets.emplace_back(target);
    }
    return stations;
}

size_t TargetsLeft::nearestStation(const std::vector<Station>& stations, glm::vec3 at) {
    size_t nearest = 0;
    // The strict comparison keeps the earlier station on a tie.
    for (size_t i = 1; i < stations.size(); ++i)
        if (glm::length(stations[i].line - at) < glm::length(stations[nearest].line - at)) nearest = i;
    return nearest;
}

std::string TargetsLeft::countText(const std::vector<Station>& stations, glm::vec3 at) {
    if (stations.empty()) return "";
    const size_t nearest = nearestStation(stations, at);
    int behind = 0;
    // With 1, 0 and 3 standing and nearest = 2, the text is "3 left, 1 behind".
    for (size_t i = 0; i < nearest; ++i) behind += stations[i].standing();
    const std::string here = fmt::format("{} left", stations[nearest].standing());
    return behind > 0 ? fmt::format("{}, {} behind", here, behind) : here;
}

void TargetsLeft::lateUpdate() {
    engine::Text* text = label.get();
    const engine::GameObject* who = soldier.get();
    if (!text || !who) return;
    // The range shows before the HUD does; read once, when first drawn.
    if (!read_) {
        stations_ = stationsOf(gameObject().scene());
        read_ = true;
    }
    // A text that changes costs a new texture: write it only when the count does.
    std::string count = countText(stations_, who->transform().position());
    if (count != text->text) text->text = std::move(count);
}

void TargetsLeft::describe(engine::io::TypeBuilder<TargetsLeft>& type) {
    SCENE_REQUIRED(type, label);
    SCENE_FIELDS(type, soldier);
}

} // namespace packages
