#pragma once
// NumberRoll: a number that counts up on the screen. The Text on the same object keeps the real value
// (what the game wrote and tests read); after rollFrom(v) the screen shows the number counting from v
// up to that value over `seconds` of unscaled time, so a reward visibly flows into the balance, and a
// paused game does not stop it.

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

namespace engine {

class NumberRoll final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "NumberRoll";
    static void describe(io::TypeBuilder<NumberRoll>& type);

    float seconds = 0.8f;

    // Starts counting from `value` towards whatever the text says.
    void rollFrom(double value);
    // What to draw instead of `text` now, or nothing when the roll is over or the text is no number.
    std::optional<std::string> shownText(const std::string& text) const;

private:
    std::optional<double> from_;
    double startedAt_ = 0.0; // unscaled time
};

} // namespace engine
