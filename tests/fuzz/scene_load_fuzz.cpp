// Fuzzes the scene reader with arbitrary text: it must never crash, and a scene that loads must write
// out, load again and write the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/scene_reader.h"
#include "engine/io/scene_writer.h"
#include "tests/io/test_types.h"

namespace {

struct Setup {
    engine::io::TypeRegistry registry;
    engine::io::Catalogue catalogue = iotest::testCatalogue();
    engine::Engine engine;
    Setup() {
        engine::Log::setStderrEnabled(false);
        iotest::registerTestTypes(registry);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Loads `text` into a fresh scene and writes it back; false when it does not load.
bool loadAndWrite(std::string_view text, std::string& written) {
    Setup& s = setup();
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string first;
    if (!loadAndWrite(std::string_view(reinterpret_cast<const char*>(data), size), first)) return 0;
    std::string second, third;
    if (!loadAndWrite(first, second)) {
        std::fprintf(stderr, "the written scene does not load:\n%s\n", first.c_str());
        std::abort();
    }
    if (second != first) {
        // The first writing may settle rounded values once; from then on the text must be stable.
        if (!loadAndWrite(second, third) || third != second) {
            std::fprintf(stderr, "writing is not stable:\n%s\n---\n%s\n", first.c_str(), second.c_str());
            std::abort();
        }
    }
    return 0;
}
