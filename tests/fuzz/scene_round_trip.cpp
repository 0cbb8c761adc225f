#include "tests/fuzz/scene_round_trip.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/scene_reader.h"
#include "engine/io/scene_writer.h"

namespace fuzz {

namespace {

// Loads `text` into a fresh scene and writes it back; false when it does not load.
bool loadAndWrite(SceneSetup& s, std::string_view text, std::string& written) {
    engine::Scene scene(s.engine, "Fuzzed");
    std::vector<std::string> errors;
    if (!engine::io::readScene(text, "fuzzed.json", scene, s.registry, s.catalogue, errors)) {
        if (errors.empty()) {
            std::fprintf(stderr, "a failed load gave no error\n");
            std::abort();
        }
        return false;
    }
    std::vector<std::string> writeErrors;
    written = engine::io::writeScene(scene, s.registry, writeErrors);
    if (!writeErrors.empty()) {
        std::fprintf(stderr, "a loaded scene did not write: %s\n", writeErrors.front().c_str());
        std::abort();
    }
    return true;
}

} // namespace

void checkSceneRoundTrip(SceneSetup& s, const std::uint8_t* data, std::size_t size) {
    std::string first;
    if (!loadAndWrite(s, std::string_view(reinterpret_cast<const char*>(data), size), first)) return;
    std::string second, third;
    if (!loadAndWrite(s, first, second)) {
        std::fprintf(stderr, "the written scene does not load:\n%s\n", first.c_str());
        std::abort();
    }
    if (second != first) {
        // The first writing may settle rounded values once; from then on the text must be stable.
        if (!loadAndWrite(s, second, third) || third != second) {
            std::fprintf(stderr, "writing is not stable:\n%s\n---\n%s\n", first.c_str(), second.c_str());
            std::abort();
        }
    }
}

} // namespace fuzz
