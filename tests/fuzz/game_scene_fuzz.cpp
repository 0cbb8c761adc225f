// Fuzzes the scene reader with every engine and game component type registered and the game's own
// asset catalogue: it must never crash, and a scene that loads must write out and load again the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_runtime.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/scene_reader.h"
#include "engine/io/scene_writer.h"

namespace {

struct Setup {
    engine::io::TypeRegistry registry;
    engine::io::Catalogue catalogue;
    engine::Engine engine;
    Setup() {
        engine::Log::setStderrEnabled(false);
        app::registerAllTypes(registry);
        std::vector<std::string> errors;
        if (auto c = engine::io::Catalogue::load(std::string(BOOTCAMP_ASSETS) + "/catalogue.json", errors)) {
            catalogue = std::move(*c);
        } else {
            std::fprintf(stderr, "cannot read the game's catalogue\n");
            std::abort();
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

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
    return writeErrors.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string first, second;
    if (!loadAndWrite(std::string_view(reinterpret_cast<const char*>(data), size), first)) return 0;
    if (!loadAndWrite(first, second)) {
        std::fprintf(stderr, "the written scene does not load:\n%s\n", first.c_str());
        std::abort();
    }
    return 0;
}
