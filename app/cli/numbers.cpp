#include "app/cli/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {

namespace {

template <class T>
bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    // from_chars takes no "+"; a leading one is what a person writes, so it is allowed.
    if (text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace

bool parseInt(std::string_view text, int& out) { return parseWhole(text, out); }

bool parseIndex(std::string_view text, std::size_t& out) { return !text.starts_with('+') && parseWhole(text, out); }

bool parseDouble(std::string_view text, double& out) {
    double value = 0;
    // A double's range holds every float, subnormal ones as normal doubles: reading a double first keeps
    // from_chars from calling a float below the normal range out of range.
    if (!parseWhole(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseFloat(std::string_view text, float& out) {
    double value = 0;
    if (!parseDouble(text, value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

} // namespace app
