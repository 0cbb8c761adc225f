/*
 * Turns the text beside a waypoint into a list of steps. parseBotActions cuts the text at
 * semicolons and gives each trimmed piece to parseStep, which picks the action by its first word
 * and checks the argument. Failures travel up as an empty optional with the message in error, and
 * the first one ends the parsing. Nothing is kept between calls, and the pieces are views into the
 * caller's text until a value is stored in a step.
 */
#include "app/bot/bot_actions.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

struct Word {
    std::string_view name;
    BotActionKind kind;
};

// The words that take no argument.
constexpr Word kPlainWords[] = {
    {"jump", BotActionKind::Jump},   {"sprint", BotActionKind::Sprint}, {"roll", BotActionKind::Roll},
    {"action", BotActionKind::Act},  {"crouch", BotActionKind::Crouch}, {"climb", BotActionKind::Climb},
    {"walk", BotActionKind::Walk},   {"reload", BotActionKind::Reload},
};

// How long "shoot" keeps at it when the route does not say.
constexpr float kShootSeconds = 20.0f;

// The whole argument must be the number: "2.5" gives 2.5, while "2s" fails because parsing stops
// before the end. from_chars also accepts "inf" and "nan", hence the finite check.
std::optional<float> parseNonNegative(std::string_view argument) {
    float seconds = 0.0f;
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
    if (argument.empty() || ec != std::errc() || end != argument.data() + argument.size() || !std::isfinite(seconds) ||
        seconds < 0.0f)
        return std::nullopt;
    return seconds;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "shoot [SECONDS] [within METRES]": the time defaults, the reach is every target unless given.
std::optional<BotAction> parseShoot(std::string_view argument, std::string& error) {
    BotAction shoot{.kind = BotActionKind::Shoot, .seconds = kShootSeconds, .reach = 0.0f, .path = {}};
    // For "5 within 12" this is 2, so the time is "5" and the reach 12. For "within 12" the time
    // part is empty and the default stays. Without the word, substr up to npos takes the whole
    // argument as the time.
    const size_t within = argument.find("within");
    const std::string_view time = trimmed(argument.substr(0, within));
    if (!time.empty()) {
        const std::optional<float> seconds = parseNonNegative(time);
        if (!seconds) {
            error = "\"shoot\" needs a number of seconds, 0 or more, found \"" + std::string(time) + "\"";
            return std::nullopt;
        }
        shoot.seconds = *seconds;
    }
    if (within != std::string_view::npos) {
        const std::string_view metres = trimmed(argument.substr(within + std::string_view("within").size()));
        const std::optional<float> reach = parseNonNegative(metres);
        // Zero is refused here because a reach of 0 already stands for every target.
        if (!reach || *reach <= 0.0f) {
            error = "\"shoot ... within\" needs a distance in metres above 0, found \"" + std::string(metres) + "\"";
            return std::nullopt;
        }
        shoot.reach = *reach;
    }
    return shoot;
}

// Expects a trimmed, non-empty step. The word ends at the first space and the rest is the
// argument, so a path may itself contain spaces.
std::optional<BotAction> parseStep(std::string_view step, std::string& error) {
    const size_t space = step.find(' ');
    const std::string_view word = step.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? std::string_view{} : trimmed(step.substr(space));
    for (const Word& plain : kPlainWords) {
        if (word != plain.name) continue;
        if (!argument.empty()) {
            error = "\"" + std::string(word) + "\" takes no argument, found \"" + std::string(argument) + "\"";
            return std::nullopt;
        }
        return BotAction{.kind = plain.kind, .seconds = 0.0f, .reach = 0.0f, .path = {}};
    }
    if (word == "shoot") return parseShoot(argument, error);
    if (word == "wait") {
        const std::optional<float> seconds = parseNonNegative(argument);
        if (!seconds) {
            error = "\"wait\" needs a number of seconds, 0 or more, found \"" + std::string(argument) + "\"";
            return std::nullopt;
        }
        return BotAction{.kind = BotActionKind::Wait, .seconds = *seconds, .reach = 0.0f, .path = {}};
    }
    if (word == "press") {
        if (argument.empty()) {
            error = "\"press\" needs the path of a control";
            return std::nullopt;
        }
        // Copied into a string because the argument only views the caller's text, which the step
        // may outlive.
        return BotAction{.kind = BotActionKind::Press, .seconds = 0.0f, .reach = 0.0f, .path = std::string(argument)};
    }
    error = "unknown action \"" + std::string(word) +
            "\" (known: jump, sprint, roll, action, crouch, climb, walk, reload, wait SECONDS, press PATH, shoot [SECONDS] [within METRES])";
    return std::nullopt;
}

} // namespace

// All or nothing: one bad step discards those read before it. On success error is left as it was,
// so callers must test the result and not the message.
std::optional<std::vector<BotAction>> parseBotActions(std::string_view text, std::string& error) {
    std::vector<BotAction> steps;
    while (!trimmed(text).empty()) {
        const size_t semicolon = text.find(';');
        const std::string_view step = trimmed(text.substr(0, semicolon));
        // The npos case needs its own branch: npos + 1 wraps to 0, which would hand back the same
        // text and loop forever.
        text = semicolon == std::string_view::npos ? std::string_view{} : text.substr(semicolon + 1);
        // Empty pieces are skipped, so "jump;; roll;" gives two steps.
        if (step.empty()) continue;
        std::optional<BotAction> action = parseStep(step, error);
        if (!action) return std::nullopt;
        steps.push_back(std::move(*action));
    }
    return steps;
}

} // namespace app
