/*
 * Rolls a displayed number without ticking: rollFrom stores the start value and time, and
 * shownText works out the current number from the clock on each call.
 */
#include "engine/ui/number_roll.h"

#include <charconv>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/io/type_registry.h"

namespace engine {

void NumberRoll::rollFrom(double value) {
    from_ = value;
    startedAt_ = engine().time().unscaledTime();
}

std::optional<std::string> NumberRoll::shownText(const std::string& text) const {
    if (!from_) return std::nullopt;
    const double elapsed = engine().time().unscaledTime() - startedAt_;
    if (!(seconds > 0.0f) || elapsed >= seconds) return std::nullopt;
    double target = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), target);
    // The whole text has to parse: "1200" rolls, "1200 m" does not.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Eased out: quick at first, settling on the value.
    const double t = elapsed / seconds;
    // Halfway through a roll from 100 to 200, t is 0.5, eased is 0.75 and the number shown is 175.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    return std::to_string(static_cast<long long>(std::llround(*from_ + (target - *from_) * eased)));
}

void NumberRoll::describe(io::TypeBuilder<NumberRoll>& type) { SCENE_FIELDS(type, seconds); }

} // namespace engine
