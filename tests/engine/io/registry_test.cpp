// Registering types: base classes, mistakes that must not change what was registered, and the
// built-in Transform.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/io/scene_file_test.h"

namespace iotest {
namespace {

// A zone family as the game has them: the base class holds what every zone shares.
struct Zone : engine::Behaviour {
    bool playerOnly = true;
    // This is not registered as a field, so a scene file cannot set it. It counts how often the
    // handler really ran on this instance.
    int hits = 0;
    void Hit() { ++hits; }
};
struct CrawlZone : Zone {
    float depth = 0.5f;
};
// This type adds nothing of its own. In C++ the expression &WaterZone::playerOnly has the type
// bool Zone::*, so registering it checks that the builder accepts a pointer to an inherited
// member.
struct WaterZone : Zone {};

class Registry : public SceneFileTest {
protected:
    // Zone has to be added before CrawlZone, because base<Zone>() can take over only what is
    // already registered; a base that is missing at that point is reported instead.
    Registry() {
        registry.add<Zone>("Zone").field("playerOnly", &Zone::playerOnly).handler("Hit", &Zone::Hit);
        registry.add<CrawlZone>("CrawlZone").base<Zone>().field("depth", &CrawlZone::depth);
        // Members of a base class registered directly on the derived type.
        registry.add<WaterZone>("WaterZone").field("playerOnly", &WaterZone::playerOnly).handler("Hit", &WaterZone::Hit);
    }
};

TEST_F(Registry, ADerivedTypeTakesOverItsBasesFieldsAndHandlers) {
    // Both zones set playerOnly to false, the opposite of its default, so a field that was
    // silently skipped would show. The button reaches Hit on each zone by name, once through
    // base<Zone>() and once through direct registration.
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Tube", "components": [{"type": "CrawlZone", "fields": {"playerOnly": false, "depth": 0.25}}]},
        {"name": "Pool", "components": [{"type": "WaterZone", "fields": {"playerOnly": false}}]},
        {"name": "Button", "components": [{"type": "Gadget", "fields": {"onUse": [{"target": "Tube", "call": "Hit"}, {"target": "Pool", "call": "Hit"}]}}]}
    ]})"));
    CrawlZone* tube = component<CrawlZone>("Tube");
    WaterZone* pool = component<WaterZone>("Pool");
    ASSERT_TRUE(tube && pool);
    EXPECT_FALSE(tube->playerOnly);
    // 0.25 has an exact binary form, so comparing with == is sound, and it differs from the
    // default of 0.5.
    EXPECT_EQ(tube->depth, 0.25f);
    EXPECT_FALSE(pool->playerOnly);
    component<Gadget>("Button")->onUse.invoke();
    EXPECT_EQ(tube->hits, 1);
    EXPECT_EQ(pool->hits, 1);
    EXPECT_EQ(registry.typeOf(*tube)->name, "CrawlZone") << "the dynamic type, not the base";
}

TEST_F(Registry, ANameOrAClassRegisteredTwiceIsReportedAndTheFirstStays) {
    // The capture has to exist before the calls to add, since it is what the messages are counted
    // in.
    engine::LogCapture log;
    // The class is known but the name is new. The field call chained onto the rejected entry must
    // do no harm either, and the count of 2 below shows that it adds no report.
    registry.add<Marker>("Signpost").field("weight", &Marker::weight);
    // This breaks both rules at once, as "Zone" is taken and CrawlZone is registered under its own
    // name. It still gives one message, the one about the name.
    registry.add<CrawlZone>("Zone");
    EXPECT_EQ(log.count("type registry: "), 2);
    EXPECT_TRUE(log.contains("\"Signpost\" registers a class already registered as \"Marker\""));
    EXPECT_TRUE(log.contains("the component type \"Zone\" is registered twice"));
    EXPECT_EQ(registry.find("Signpost"), nullptr);
    EXPECT_EQ(registry.typeOf<Marker>()->name, "Marker");
    EXPECT_EQ(registry.find("Zone")->type, std::type_index(typeid(Zone)));
}

// A module's list: each class under the name it gives itself, in the list's order; a class without
// fields of its own needs no describe.
struct Lantern : engine::Behaviour {
    // describeAll takes the registered name from this constant, so the name in scene files does
    // not depend on the C++ class name; Peg below is listed as "TentPeg".
    static constexpr std::string_view kSceneName = "Lantern";
    static void describe(engine::io::TypeBuilder<Lantern>& type) { SCENE_FIELDS(type, lit); }
    bool lit = false;
};
struct Peg : engine::Behaviour {
    static constexpr std::string_view kSceneName = "TentPeg";
};

TEST_F(Registry, AListRegistersEachClassUnderItsOwnNameInOrder) {
    // The registry already holds the built-in type and those of the fixture, so the new entries
    // are checked relative to this size.
    const size_t before = registry.types().size();
    engine::LogCapture log;
    // Three entries are listed but two are added: Peg lands at index before, Lantern at before +
    // 1, and the second Peg is refused with a message.
    registry.describeAll<Peg, Lantern, Peg>();
    ASSERT_EQ(registry.types().size(), before + 2);
    EXPECT_EQ(registry.types()[before]->name, "TentPeg");
    EXPECT_EQ(registry.types()[before + 1]->name, "Lantern");
    EXPECT_TRUE(registry.find("TentPeg")->fields.empty());
    ASSERT_EQ(registry.find("Lantern")->fields.size(), 1u);
    EXPECT_EQ(registry.find("Lantern")->fields[0].name, "lit");
    EXPECT_TRUE(log.contains("the component type \"TentPeg\" is registered twice")) << "a class listed twice is reported";
}

TEST_F(Registry, AFieldNamedTwiceOrAnUnregisteredBaseIsReported) {
    // Crate is deliberately left unregistered. HeavyCrate can still use its member directly, but
    // naming it as a base has nothing to take over.
    struct Crate : engine::Behaviour {
        int weight = 0;
    };
    struct HeavyCrate : Crate {};
    engine::LogCapture log;
    // Both pointers name the same inherited member. The missing base does not stop the chain: the
    // first "weight" is kept and the second is refused, which leaves one field.
    registry.add<HeavyCrate>("HeavyCrate").base<Crate>().field("weight", &HeavyCrate::weight).field("weight", &Crate::weight);
    EXPECT_TRUE(log.contains("\"HeavyCrate\" names a base type that is not registered yet"));
    EXPECT_TRUE(log.contains("\"HeavyCrate\" registers the field \"weight\" twice"));
    EXPECT_EQ(registry.find("HeavyCrate")->fields.size(), 1u);
}

TEST_F(Registry, TransformIsBuiltInButNotAComponentToAdd) {
    const engine::io::TypeInfo* transform = registry.find("Transform");
    ASSERT_NE(transform, nullptr);
    // The type has an entry, so it can be looked up and referred to by name, but its create
    // function is empty, so there is nothing to make another one with.
    EXPECT_FALSE(transform->create);
    EXPECT_EQ(registry.types().front(), transform);
}

} // namespace
} // namespace iotest
