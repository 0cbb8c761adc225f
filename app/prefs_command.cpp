/*
 * Lists, reads or sets saved values from the command line. The verb and the exact number of words
 * pick a branch, and words that fit no branch end at the usage line. Each branch opens its own
 * store once the words have been accepted. Results go to out and complaints to err, with 0
 * returned for success and 2 for a refusal.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/store/saved_state.h"

namespace app {

namespace {

std::string valueText(const engine::SavedValue& v) {
    return std::visit([](const auto& x) { return fmt::format("{}", x); }, v);
}

// Succeeds only if the number uses up the whole text: "12" passes, "12abc" stops at the a and
// fails, and so does an int too large for its type. Leading blanks and a plus sign are refused
// too, since from_chars skips neither.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

constexpr const char* kUsage = "usage: bootcamp prefs [--save-dir DIR] list | get KEY | set KEY int|float|string VALUE";

} // namespace

int runPrefs(const std::filesystem::path& storeFile, const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    if (words.empty()) {
        err << kUsage << "\n";
        return 2;
    }
    const std::string& verb = words[0];
    if (verb == "list" && words.size() == 1) {
        engine::SavedState store(storeFile);
        for (const auto& e : store.entries()) out << e.key << " " << engine::savedTypeName(e.value) << " " << valueText(e.value) << "\n";
        return 0;
    }
    if (verb == "get" && words.size() == 2) {
        engine::SavedState store(storeFile);
        auto v = store.find(words[1]);
        if (!v) {
            err << "no key \"" << words[1] << "\" in " << storeFile.string() << "\n";
            return 2;
        }
        out << engine::savedTypeName(*v) << " " << valueText(*v) << "\n";
        return 0;
    }
    if (verb == "set" && words.size() == 4) {
        const std::string &key = words[1], &type = words[2], &value = words[3];
        int i = 0;
        float f = 0;
        if (type == "int" && !parseWhole(value, i)) {
            err << "\"" << value << "\" is not an int\n";
            return 2;
        }
        // from_chars reads "inf" and "nan" as floats, so finiteness needs its own test.
        if (type == "float" && (!parseWhole(value, f) || !std::isfinite(f))) {
            err << "\"" << value << "\" is not a float\n";
            return 2;
        }
        if (type != "int" && type != "float" && type != "string") {
            err << "unknown type \"" << type << "\" (int, float or string)\n";
            return 2;
        }
        // Opened after the type and value checks, so a refused set never touches the store.
        engine::SavedState store(storeFile);
        if (type == "int") store.setInt(key, i);
        else if (type == "float") store.setFloat(key, f);
        else store.setString(key, value);
        store.flush();
        return 0;
    }
    err << kUsage << "\n";
    return 2;
}

} // namespace app
