/*
 * Runs one list, get or set on the saved state and turns the outcome into an exit code. The verb
 * and the exact number of words are matched together, so a missing or extra word falls through to
 * the usage line. The store is opened only once the words have passed, and a set parses its value
 * before that, so bad arguments leave the store alone.
 */
#include "app/cli/prefs_command.h"

#include <fmt/format.h>

#include "app/script/script.h"
#include "engine/store/saved_state.h"

namespace app {

namespace {

std::string valueText(const engine::SavedValue& v) {
    // Strings come out bare, without quotes or escapes.
    return std::visit([](const auto& x) { return fmt::format("{}", x); }, v);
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
        const std::string &key = words[1], &type = words[2], &text = words[3];
        if (key.empty()) {
            err << "a pref key cannot be empty\n";
            return 2;
        }
        // Filled by parseSavedValue; the type it ends up holding decides which setter runs below.
        engine::SavedValue value;
        if (std::string error; !parseSavedValue(type, text, value, error)) {
            err << error << "\n";
            return 2;
        }
        engine::SavedState store(storeFile);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The choice is made at compile time because the lambda is compiled once per held
                // type, and each copy may contain only the setter that fits.
                if constexpr (std::is_same_v<V, int>) store.setInt(key, v);
                else if constexpr (std::is_same_v<V, float>) store.setFloat(key, v);
                else store.setString(key, v);
            },
            value);
        store.flush();
        // Asked after the flush, since a failed write shows only here; it gives 1, not the 2 of
        // bad arguments.
        if (!store.saved()) {
            err << "bootcamp: nothing was saved to " << storeFile.string() << "\n";
            return 1;
        }
        return 0;
    }
    err << kUsage << "\n";
    return 2;
}

} // namespace app
