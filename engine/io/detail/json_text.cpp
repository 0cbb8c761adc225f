#include "engine/io/detail/json_text.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine::io::detail {

namespace {

std::string escapePointerToken(std::string_view key) {
    if (key.find_first_of("~/") == std::string_view::npos) return std::string(key);
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// nlohmann's message after its "[json.exception.parse_error.101] parse error at line 3, column 5: " prefix.
std::string_view parserReason(std::string_view what) {
    size_t at = what.find(": ");
    return at == std::string_view::npos ? what : what.substr(at + 2);
}

// Builds the document from the parser's events and refuses what plain parsing would take silently: a
// repeated key (the last one would win) and nesting deep enough to endanger the code that walks the
// document. An object's members gather in a list of their own and move into the object when it
// closes: growing the object member by member would copy every member already read each time its
// storage grows, since their keys are const. The elements of one top-level list may be handed out
// as each completes, so that a large file is read while its text is still in the cache.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, const std::string& file, std::vector<std::string>& errors,
                    std::string_view streamedList, const ElementSink& sink)
        : text_(text), file_(file), errors_(errors), streamedList_(streamedList), sink_(sink) {}

    Json& document() { return root_; }

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const std::string&) { return value(v); }
    bool string(std::string& v) { return value(v); }
    bool binary(Json::binary_t&) { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() {
        Members& members = pool_[open_.size() - 1];
        Json& object = *open_.back().value;
        object = Json::object();
        auto* map = object.get_ptr<Json::object_t*>();
        map->reserve(members.size());
        for (auto& [key, member] : members) map->emplace_back(std::move(key), std::move(member));
        members.clear();
        return close();
    }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Members& members = pool_[open_.size() - 1];
        for (const auto& m : members)
            if (m.first == k) return fail(fmt::format("{}: the key \"{}\" appears twice", pointerTo(&k), k));
        members.emplace_back(k, nullptr);
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t byte, const std::string&, const Exception& e) {
        size_t offset = byte == 0 ? 0 : std::min(byte - 1, text_.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        errors_.push_back(fmt::format("{}: line {}, column {}: malformed JSON: {}", file_, line, column, parserReason(e.what())));
        return false;
    }

private:
    using Members = std::vector<std::pair<std::string, Json>>;
    struct Open {
        Json* value;
        bool object;
        bool streams = false; // a list whose elements go to the sink
        size_t items = 0;     // the elements placed so far, in a list
    };

    template <class V>
    bool value(V&& v) {
        place() = Json(std::forward<V>(v));
        delivered();
        return true;
    }
    bool open(bool object) {
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            const TextPlace at = firstTooDeep(text_).value_or(TextPlace{});
            return fail(fmt::format("{}: nested deeper than {} levels (line {}, column {})", pointerTo(nullptr), kMaxJsonDepth, at.line,
                                    at.column));
        }
        const bool streams = !object && sink_ && open_.size() == 1 && open_[0].object &&
                             pool_[0].back().first == streamedList_;
        Json& slot = place();
        if (!object) slot = Json::array();
        open_.push_back({&slot, object, streams});
        if (pool_.size() < open_.size()) pool_.resize(open_.size());
        return true;
    }
    bool close() {
        open_.pop_back();
        delivered();
        return true;
    }
    // Where the next value goes: the root, the end of the open list (or the element handed out next),
    // or the member of the last key. An open object's member list does not grow while a member's
    // value is read, so the slot stays put.
    Json& place() {
        if (open_.empty()) return root_;
        Open& o = open_.back();
        if (o.object) return pool_[open_.size() - 1].back().second;
        ++o.items;
        if (o.streams) return streamed_;
        auto* array = o.value->get_ptr<Json::array_t*>();
        array->emplace_back();
        return array->back();
    }
    // After a value completes: hands it out when it is an element of the streamed list.
    void delivered() {
        if (open_.empty() || !open_.back().streams) return;
        sink_(open_.back().items - 1, streamed_);
        streamed_ = Json();
    }
    bool fail(std::string message) {
        errors_.push_back(fmt::format("{}: {}", file_, message));
        return false;
    }
    // The JSON pointer of the innermost open value, or of `lastKey` in the innermost object.
    std::string pointerTo(const std::string* lastKey) const {
        std::string pointer;
        for (size_t i = 0; i < open_.size(); ++i) {
            const bool innermost = i + 1 == open_.size();
            if (!open_[i].object) {
                pointer += "/" + std::to_string(open_[i].items - (innermost ? 0 : 1));
            } else if (innermost && lastKey) {
                pointer += "/" + escapePointerToken(*lastKey);
            } else if (!pool_[i].empty()) {
                pointer += "/" + escapePointerToken(pool_[i].back().first);
            }
        }
        return pointer.empty() ? "/" : pointer;
    }

    std::string_view text_;
    const std::string& file_;
    std::vector<std::string>& errors_;
    std::string_view streamedList_;
    const ElementSink& sink_;
    Json root_;
    Json streamed_;
    std::vector<Open> open_;
    // The members read so far of each open object, by depth; kept between objects for their storage.
    std::vector<Members> pool_;
};

} // namespace

std::optional<Json> parseJson(std::string_view text, const std::string& file, std::vector<std::string>& errors,
                              std::string_view streamedList, const ElementSink& sink) {
    DocumentBuilder builder(text, file, errors, streamedList, sink);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(fmt::format("{}: malformed JSON: {}", file, parserReason(e.what())));
        return std::nullopt;
    }
    if (!ok) return std::nullopt;
    return std::move(builder.document());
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
    if (key.find_first_of("~/") == std::string_view::npos) pointer_ += key;
    else pointer_ += escapePointerToken(key);
}

void ErrorPlace::enter(size_t index) {
    marks_.push_back(pointer_.size());
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
    pointer_ += '/';
    pointer_.append(digits, end);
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

void ErrorPlace::errorAt(const std::string& pointer, std::string_view message) {
    errors_->push_back(pointer.empty() ? fmt::format("{}: {}", file_, message) : fmt::format("{}: {}: {}", file_, pointer, message));
}

void ErrorPlace::resetTo(std::string pointer) {
    pointer_ = std::move(pointer);
    marks_.clear();
}

} // namespace engine::io::detail
