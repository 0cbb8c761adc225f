// Fuzzes the scene reader with the io tests' types: every field kind, references and bindings.
#include "engine/core/log.h"
#include "tests/fuzz/scene_round_trip.h"
#include "tests/engine/io/test_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SceneSetup* setup = [] {
        engine::Log::setStderrEnabled(false);
        auto* s = new fuzz::SceneSetup;
        s->catalogue = iotest::testCatalogue();
        iotest::registerTestTypes(s->registry);
        return s;
    }();
    fuzz::checkSceneRoundTrip(*setup, data, size);
    return 0;
}
