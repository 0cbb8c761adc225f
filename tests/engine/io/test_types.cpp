/*
 * Supplies the two things scene text is read against in these tests: a registry that ties names to
 * the members of the test components, and a catalogue of named assets. The names given here are
 * the ones the test scenes must spell.
 */
#include "tests/engine/io/test_types.h"

namespace iotest {

void registerTestTypes(engine::io::TypeRegistry& registry) {
    // "Reset" is added twice, once without an argument and once with an int, to cover overloads
    // under one name. ResetAll records "Reset()", so the call log shows the shared name and only
    // the argument tells the two apart.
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
    // The enum fields bring their own table of names, and `mode` and `modes` each need it, so a
    // new Mode value has to be added to both. `targetSetAtAwake` and `pinged` are left out because
    // they record what happened at run time and are not scene data.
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

// Each asset gets its name before it is added, since add() is handed nothing else to identify it
// by. There are two materials, so a list of them can hold different entries and their order can be
// checked.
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
    fade.property = engine::ClipProperty::Alpha;
    // The alpha goes from 0 at time 0.0 to 1 at time 0.3.
    fade.keys = {{0.0, 0.0f}, {0.3, 1.0f}};
    c.add(fade);
    return c;
}

} // namespace iotest
