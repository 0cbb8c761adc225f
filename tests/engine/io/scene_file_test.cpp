/*
 * Moves scene text into a running world and back for the scene file tests. load() feeds the text
 * through readScene while the world builds "Loaded", errorsOf() reads into a scene of its own, and
 * written() turns the running scene into text again. The reads and the write share the registry
 * filled in the constructor, so a component type has to be registered there before a test can use
 * it.
 */
#include "tests/engine/io/scene_file_test.h"

#include "engine/io/scene_reader.h"
#include "engine/io/scene_writer.h"

namespace iotest {

SceneFileTest::SceneFileTest() : catalogue(testCatalogue()) {
    registerTestTypes(registry);
    engine::Log::setStderrEnabled(false);
}

bool SceneFileTest::load(const std::string& text) {
    // Starts false, so a load in which the builder never runs counts as failed too.
    bool ok = false;
    std::vector<std::string> errors;
    world.defineScene("Loaded", [&](engine::Scene& into) {
        ok = engine::io::readScene(text, "test.json", into, registry, catalogue, errors);
    });
    // The builder fills `ok` and `errors`, so both are looked at only after this call.
    world.load("Loaded");
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_TRUE(ok) << all;
    return ok;
}

std::vector<std::string> SceneFileTest::errorsOf(const std::string& text, const std::string& file) {
    engine::Scene scene(world.engine, "Bad");
    std::vector<std::string> errors;
    bool ok = engine::io::readScene(text, file, scene, registry, catalogue, errors);
    EXPECT_FALSE(ok) << "loaded: " << text;
    if (!ok) {
        EXPECT_FALSE(errors.empty()) << "a failed load must say why";
    }
    return errors;
}

std::string SceneFileTest::written() {
    std::vector<std::string> errors;
    std::string text = engine::io::writeScene(world.scene(), registry, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return text;
}

} // namespace iotest
