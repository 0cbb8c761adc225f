#pragma once
// ShowWhenSaved: shows its children only while saved keys hold given values, so that one scene can hold
// the content of several modes or missions side by side and each run sees only its own. It reads the
// store once, when it is first shown; nothing of the game's meaning of the keys lives here.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class SavedState;

class ShowWhenSaved : public Behaviour {
public:
    // Pairs: keys[i] must hold values[i], written as text ("ShootingMode", "3").
    std::vector<std::string> keys;
    std::vector<std::string> values;

    // Whether every key holds its value in `store`; a key never written holds "". Lists of different
    // lengths write an error line and never match.
    bool matches(const SavedState& store) const;

    void awake() override;
    static constexpr std::string_view kSceneName = "ShowWhenSaved";
    static void describe(io::TypeBuilder<ShowWhenSaved>& type);
};

// The text form of a saved value as ShowWhenSaved compares it: 3, 0.5, ShootingMode.
std::string savedValueText(const SavedState& store, const std::string& key);

} // namespace engine
