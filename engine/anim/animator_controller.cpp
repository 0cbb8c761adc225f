/*
 * Looks up states and parameters by name with linear scans in which the first match wins, and
 * tests a track path against a layer's mask.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace engine {

int StateMachine::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Whole path segments are compared, so a mask of "Arm" does not cover "ArmL"; for "Hips/Spine" the
// loop tries "Hips", then "Spine". The root's empty path has no segment, so only an empty mask
// covers it.
bool AnimatorLayer::covers(std::string_view trackPath) const {
    if (mask.empty()) return true;
    size_t begin = 0;
    while (begin < trackPath.size()) {
        const size_t slash = std::min(trackPath.find('/', begin), trackPath.size());
        const std::string_view name = trackPath.substr(begin, slash - begin);
        if (std::find(mask.begin(), mask.end(), name) != mask.end()) return true;
        begin = slash + 1;
    }
    return false;
}

const ParameterDefinition* AnimatorController::findParameter(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

} // namespace engine
