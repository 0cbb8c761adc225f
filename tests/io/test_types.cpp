/*
 * Gives the scene-file tests their types, their assets and a fixture that reads and writes scene
 * text. The constructor fills the registry and the catalogue that reading then uses; writing takes
 * the registry alone. A good text is read while the fixture's world builds its scene, so what is
 * written back is whatever scene that world holds at the time. A text meant to fail goes into a
 * scene of its own, and the errors it gathers go back to the test.
 */
#include "tests/io/test_types.h"

#include "engine/io/scene_writer.h"

namespace iotest {

void registerTestTypes(engine::io::TypeRegistry& registry) {
    registry.add<Switchboard>("Switchboard")
        .handler("Ping", &Switchboard::Ping)
        .handler("Toggle", &Switchboard::Toggle)
        .handler("Count", &Switchboard::Count)
        .handler("Scale", &Switchboard::Scale)
        .handler("Say", &Switchboard::Say)
        .handler("Point", &Switchboard::Point)
        .handler("Track", &Switchboard::Track)
        .handler("Pick", &Switchboard::Pick)
        .handler("Hold", &Switchboard::Hold)
        .handler("Reset", &Switchboard::ResetAll)
        .handler("Reset", &Switchboard::Reset);
    // mode and modes each carry their own table of names for Mode, so a new Mode value has to be
    // added to both.
    registry.add<Gadget>("Gadget")
        .field("flag", &Gadget::flag)
        .field("count", &Gadget::count)
        .field("speed", &Gadget::speed)
        .field("label", &Gadget::label)
        .field("mode", &Gadget::mode, {{"Walk", Mode::Walk}, {"Run", Mode::Run}, {"Swim", Mode::Swim}})
        .field("modes", &Gadget::modes, {{"Walk", Mode::Walk}, {"Run", Mode::Run}, {"Swim", Mode::Swim}})
        .field("size", &Gadget::size)
        .field("offset", &Gadget::offset)
        .field("tint", &Gadget::tint)
        .field("numbers", &Gadget::numbers)
        .field("names", &Gadget::names)
        .field("switches", &Gadget::switches)
        .field("target", &Gadget::target)
        .field("targets", &Gadget::targets)
        .field("board", &Gadget::board)
        .field("boards", &Gadget::boards)
        .field("anchor", &Gadget::anchor)
        .field("sound", &Gadget::sound)
        .field("material", &Gadget::material)
        .field("sprite", &Gadget::sprite)
        .field("clip", &Gadget::clip)
        .field("materials", &Gadget::materials)
        .field("onUse", &Gadget::onUse)
        .handler("Ping", &Gadget::Ping);
    registry.add<Marker>("Marker").field("weight", &Marker::weight);
}

engine::io::Catalogue testCatalogue() {
    engine::io::Catalogue c;
    engine::AudioClip click;
    click.name = "Click";
    click.length = 0.1;
    c.add(click);
    engine::Material ground;
    ground.name = "Ground";
    c.add(ground);
    engine::Material steel;
    steel.name = "Steel";
    c.add(steel);
    engine::Sprite panel;
    panel.name = "Panel";
    c.add(panel);
    engine::AnimationClip fade;
    fade.name = "FadeIn";
    fade.property = "alpha";
    fade.keys = {{0.0, 0.0f}, {0.3, 1.0f}};
    c.add(fade);
    return c;
}

SceneFileTest::SceneFileTest() : catalogue(testCatalogue()) {
    registerTestTypes(registry);
    engine::Log::setStderrEnabled(false);
}

bool SceneFileTest::load(const std::string& text) {
    // Starts false, so a load that never runs the builder below fails the check as well.
    bool ok = false;
    std::vector<std::string> errors;
    world.defineScene("Loaded", [&](engine::Scene& into) {
        ok = engine::io::readScene(text, "test.json", into, registry, catalogue, errors);
    });
    world.load("Loaded");
    // Joined one to a line, so that a single failure shows every reason the reader gave.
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
    // Asked only of a failed read: a text that loaded has already failed the check above, and its
    // empty list would add a second, misleading failure.
    if (!ok) {
        EXPECT_FALSE(errors.empty()) << "a failed load must say why";
    }
    return errors;
}

std::string SceneFileTest::written() {
    std::vector<std::string> errors;
    std::string text = engine::io::writeScene(world.scene(), registry, errors);
    // An error fails the test but does not stop it; the caller still gets the text.
    for (const auto& e : errors) ADD_FAILURE() << e;
    return text;
}

} // namespace iotest
