// Fuzzes the input-script parser: it must never crash, an error always names its line, and a script
// that parses holds only values in range (times within a day and in order, finite floats, known keys).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script/script.h"

namespace {

// The abort is what makes the fuzzer record the input as a failure.
[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool finite(float v) { return std::isfinite(v); }

// Visits the line's command and checks the kinds that carry a limited value; other kinds pass
// through untouched.
void checkLine(const app::ScriptLine& line) {
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, app::AxisCmd>) {
                // NaN is neither below -1 nor above 1, so the range tests alone would let it pass.
                if (!finite(c.value) || c.value < -1.0f || c.value > 1.0f) fault("an axis value out of range parsed", line.text);
            } else if constexpr (std::is_same_v<C, app::PointerMoveCmd>) {
                if (!finite(c.position.x) || !finite(c.position.y)) fault("a pointer position that is not finite parsed", line.text);
            } else if constexpr (std::is_same_v<C, app::SetPrefCmd> || std::is_same_v<C, app::ExpectPrefCmd>) {
                if (c.key.empty()) fault("an empty pref key parsed", line.text);
                // The value can hold other types, and get_if gives null for those.
                if (const float* f = std::get_if<float>(&c.value); f && !finite(*f)) fault("a pref float that is not finite parsed", line.text);
            } else if constexpr (std::is_same_v<C, app::ExpectDistanceCmd>) {
                if (!finite(c.limit) || c.limit < 0) fault("a distance out of range parsed", line.text);
            } else if constexpr (std::is_same_v<C, app::KeyCmd>) {
                // Converts the parsed key back to its index and looks it up; an index outside the
                // list yields no key.
                if (!engine::keyFromIndex(static_cast<long long>(c.key))) fault("a key outside the key list parsed", line.text);
            }
        },
        line.command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = app::parseScript(text, "fuzzed.script", error);
    if (!script) {
        // Refusing the text is a valid outcome, provided the error starts with the name given to
        // parseScript.
        if (!error.starts_with("fuzzed.script:")) fault("an error without its file and line", error);
        return 0;
    }
    double last = 0.0;
    for (const app::ScriptLine& line : script->lines) {
        // Written as a negated condition so that a NaN time fails too. Starting from 0 rules out
        // negative times; equal times pass, but 1.5 after 2 does not.
        if (!(line.at >= last && line.at <= app::kLongestRunSeconds)) fault("a time out of range or order parsed", line.text);
        last = line.at;
        checkLine(line);
    }
    return 0;
}
