#pragma once
// Reading scene and catalogue text as JSON: parse errors with their line and column, duplicate keys
// and runaway nesting reported instead of silently taken, and error places as JSON pointers.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_depth.h"
#include "engine/io/detail/field_codec.h"

namespace engine::io::detail {

// Receives one element of a streamed list, with its index, as soon as the element is complete.
using ElementSink = std::function<void(size_t index, Json& element)>;

// The parsed document, or nullopt after adding "file: line L, column C: ..." or "file: /pointer: ..."
// lines to `errors`. With a sink, the elements of the list under the top-level key `streamedList` go
// to the sink one by one and that list is left empty in the document.
std::optional<Json> parseJson(std::string_view text, const std::string& file, std::vector<std::string>& errors,
                              std::string_view streamedList = {}, const ElementSink& sink = {});

// The whole file; false when it cannot be read.
bool readTextFile(const std::filesystem::path& file, std::string& out);

// Tracks where in a document the reader is, and writes each error as "file: /json/pointer: message".
class ErrorPlace {
public:
    ErrorPlace(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(&errors) {}

    void enter(std::string_view key);
    void enter(size_t index);
    void leave();
    void error(std::string_view message);
    void errorAt(const std::string& pointer, std::string_view message);
    // Takes back the errors written since errorCount() was `count`.
    void dropErrorsFrom(size_t count) { errors_->resize(std::min(count, errors_->size())); }

    const std::string& pointer() const { return pointer_; }
    // Returns to a place saved earlier with pointer(), forgetting the places entered since.
    void resetTo(std::string pointer);
    const std::string& file() const { return file_; }
    size_t errorCount() const { return errors_->size(); }

    // The whole place, to move into another file (a prefab's) and come back.
    struct Saved {
        std::string file, pointer;
        std::vector<size_t> marks;
    };
    Saved save() const { return {file_, pointer_, marks_}; }
    void restore(Saved saved) {
        file_ = std::move(saved.file);
        pointer_ = std::move(saved.pointer);
        marks_ = std::move(saved.marks);
    }
    // Moves to the top of another file.
    void moveTo(const std::string& file, std::string pointer) {
        if (file_ != file) file_ = file;
        resetTo(std::move(pointer));
    }

private:
    std::string file_;
    std::vector<std::string>* errors_;
    std::string pointer_;
    std::vector<size_t> marks_;
};

} // namespace engine::io::detail
