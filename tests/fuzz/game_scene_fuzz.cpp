// Fuzzes the scene reader with every engine and game component type registered and the game's own
// asset catalogue, as `bootcamp validate` reads the real scenes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/game_runtime.h"
#include "engine/core/log.h"
#include "tests/fuzz/scene_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SceneSetup* setup = [] {
        engine::Log::setStderrEnabled(false);
        auto* s = new fuzz::SceneSetup;
        app::registerAllTypes(s->registry);
        std::vector<std::string> errors;
        auto catalogue = engine::io::Catalogue::load(std::string(BOOTCAMP_ASSETS) + "/catalogue.json", errors);
        if (!catalogue) {
            std::fprintf(stderr, "cannot read the game's catalogue\n");
            std::abort();
        }
        s->catalogue = std::move(*catalogue);
        return s;
    }();
    fuzz::checkSceneRoundTrip(*setup, data, size);
    return 0;
}
