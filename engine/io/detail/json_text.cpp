#include "engine/io/detail/json_text.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

#include <fmt/format.h>

namespace engine::io::detail {

namespace {

std::string escapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Keys seen in one object; a set only for the rare wide object, so that the common small one costs
// no allocation beyond its list.
class KeySet {
public:
    bool insert(const std::string& key) {
        if (large_.empty()) {
            for (const auto& k : small_)
                if (k == key) return false;
            small_.push_back(key);
            if (small_.size() > 16) large_.insert(small_.begin(), small_.end());
            return true;
        }
        return large_.insert(key).second;
    }

private:
    std::vector<std::string> small_;
    std::unordered_set<std::string> large_;
};

struct Level {
    bool object;
    KeySet keys;
    std::string key;
    size_t index = 0;
};

// Watches the parser's events for what plain parsing would take silently: a repeated key (the last
// one would win) and nesting deep enough to endanger the code that walks the document.
class Watcher {
public:
    explicit Watcher(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    // The parser calls back for the start of every container and every key, but for the end and the
    // values of kept containers only; `depth` counts the open containers, discarded ones included.
    bool onEvent(int depth, nlohmann::json::parse_event_t event, const Json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            if (depth >= kMaxJsonDepth || depth != static_cast<int>(levels_.size())) {
                if (!tooDeep_) errors_.push_back(fmt::format("{}: {}: nested deeper than {} levels", file_, here(), kMaxJsonDepth));
                tooDeep_ = true;
                return false;
            }
            levels_.push_back({event == E::object_start, {}, {}, 0});
            return true;
        case E::key:
            if (depth != static_cast<int>(levels_.size()) || levels_.empty()) return true;
            levels_.back().key = parsed.get<std::string>();
            if (!levels_.back().keys.insert(levels_.back().key))
                errors_.push_back(fmt::format("{}: {}: the key \"{}\" appears twice", file_, here(), levels_.back().key));
            return true;
        case E::object_end:
        case E::array_end:
            if (!levels_.empty()) levels_.pop_back();
            next();
            return true;
        case E::value:
            next();
            return true;
        }
        return true;
    }

    bool failed() const { return tooDeep_; }

private:
    void next() {
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
    }
    std::string here() const {
        std::string pointer;
        for (const Level& l : levels_) pointer += "/" + (l.object ? escapePointerToken(l.key) : std::to_string(l.index));
        return pointer.empty() ? "/" : pointer;
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
    std::vector<Level> levels_;
    bool tooDeep_ = false;
};

// nlohmann's message after its "[json.exception.parse_error.101] parse error at line 3, column 5: " prefix.
std::string_view parserReason(std::string_view what) {
    size_t at = what.find(": ");
    return at == std::string_view::npos ? what : what.substr(at + 2);
}

} // namespace

std::optional<Json> parseJson(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    Watcher watcher(file, errors);
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(),
                               [&watcher](int depth, nlohmann::json::parse_event_t event, Json& parsed) {
                                   return watcher.onEvent(depth, event, parsed);
                               });
    } catch (const nlohmann::json::parse_error& e) {
        size_t offset = e.byte == 0 ? 0 : std::min(e.byte - 1, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        errors.push_back(fmt::format("{}: line {}, column {}: malformed JSON: {}", file, line, column, parserReason(e.what())));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(fmt::format("{}: malformed JSON: {}", file, parserReason(e.what())));
        return std::nullopt;
    }
    if (watcher.failed() || errors.size() != before) return std::nullopt;
    return document;
}

bool readTextFile(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(buffer).str();
    return true;
}

void ErrorPlace::enter(std::string_view key) {
    marks_.push_back(pointer_.size());
    pointer_ += '/';
    pointer_ += escapePointerToken(key);
}

void ErrorPlace::enter(size_t index) {
    marks_.push_back(pointer_.size());
    pointer_ += '/';
    pointer_ += std::to_string(index);
}

void ErrorPlace::leave() {
    if (marks_.empty()) return;
    pointer_.resize(marks_.back());
    marks_.pop_back();
}

void ErrorPlace::error(std::string_view message) {
    errors_->push_back(pointer_.empty() ? fmt::format("{}: {}", file_, message)
                                        : fmt::format("{}: {}: {}", file_, pointer_, message));
}

void ErrorPlace::resetTo(std::string pointer) {
    pointer_ = std::move(pointer);
    marks_.clear();
}

} // namespace engine::io::detail
