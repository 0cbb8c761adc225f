// Render data: material slots as game code swaps skins, and the scene fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/scene_reader.h"
#include "engine/render/camera.h"
#include "engine/render/material_link.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_sky.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;
using ::testing::ElementsAre;

namespace {

// A material with nothing set but its name, by which the tests tell materials apart. Each call
// makes a new object, even for a name used before.
Asset<Material> material(std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    return m;
}

// Slot names in order, with "-" for an empty slot, so that a null slot can be matched and still
// counts towards the length.
std::vector<std::string> names(const std::vector<Asset<Material>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m ? m->name : "-");
    return out;
}

TEST(MaterialSlots, AWholeListIsCopiedChangedAndSetBack) {
    TestWorld world;
    auto& body = world.object("Body").addComponent<SkinnedMeshRenderer>();
    body.setMaterials({material("Skin"), material("Eyes"), material("Uniform")});
    // `auto` takes a copy of the list, so the assignment to copy[2] does not reach the renderer
    // until setMaterials.
    auto copy = body.materials();
    copy[2] = material("Camo");
    EXPECT_EQ(body.materials()[2]->name, "Uniform") << "a copy changes nothing until it is set back";
    body.setMaterials(copy);
    EXPECT_THAT(names(body.materials()), ElementsAre("Skin", "Eyes", "Camo"));
    body.setMaterial(material("Desert"));
    EXPECT_EQ(body.material()->name, "Desert") << "the main material is slot 0";
}

// Setting the main material on an empty list makes slot 0, but a numbered slot must already exist:
// with one slot, index 1 is refused with false and the list does not grow.
TEST(MaterialSlots, ASlotPastTheEndIsAnErrorAndChangesNothing) {
    TestWorld world;
    auto& crate = world.object("Crate").addComponent<MeshRenderer>();
    EXPECT_EQ(crate.material(), nullptr);
    crate.setMaterial(material("Wood"));
    // Capturing starts after the valid call, so the line looked for comes from the refused one.
    LogCapture log;
    EXPECT_FALSE(crate.setMaterial(1, material("Steel")));
    EXPECT_TRUE(log.contains("\"Crate\" has 1 material slots; slot 1 does not exist"));
    EXPECT_THAT(names(crate.materials()), ElementsAre("Wood"));
}

TEST(RenderSceneTypes, MeshesMaterialsAndCamerasComeFromTheSceneFile) {
    io::TypeRegistry registry;
    registerRenderTypes(registry);
    // The scene text refers to materials by name, so they must be in the catalogue before the
    // scene is read.
    io::Catalogue catalogue;
    catalogue.add(Material{"Ground", {}});
    catalogue.add(Material{"Steel", {}});
    std::vector<std::string> errors;
    TestWorld world;
    world.defineScene("Yard", [&](Scene& into) {
        io::readScene(R"({"objects": [
            {"name": "Floor", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "materials": ["Ground", null]}}]},
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {"materials": ["Steel", "Ground", "Steel"]}}]},
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 45}}]}]})",
                      "yard.json", into, registry, catalogue, errors);
    });
    world.load("Yard");
    // Checked after the load, since the scene text is read by the builder given to defineScene.
    // Stopping here keeps the lookups below from using objects that were not made.
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* floor = world.scene().findByPath("Floor")->getComponent<MeshRenderer>();
    EXPECT_EQ(floor->mesh(), PrimitiveMesh::Plane);
    // The null in the file keeps its place as an empty slot instead of being dropped, so later
    // slots would not shift.
    EXPECT_THAT(names(floor->materials()), ElementsAre("Ground", "-"));
    auto* body = world.scene().findByPath("Body");
    EXPECT_EQ(body->getComponent<MeshRenderer>(), nullptr) << "a skinned mesh is not a plain renderer";
    EXPECT_THAT(names(body->getComponent<SkinnedMeshRenderer>()->materials()), ElementsAre("Steel", "Ground", "Steel"));
    ASSERT_NE(Camera::main(world.engine), nullptr);
    EXPECT_EQ(Camera::main(world.engine)->fieldOfView, 45.0f);
}

} // namespace

namespace {

// Loads three times: a scene's own sky is set, a sky set by hand does not outlive its scene, and
// coming back gives the scene's own sky again, not the one set by hand.
TEST(SceneSky, EachSceneStartsWithItsOwnSkyOrNone) {
    TestWorld world;
    RenderSettings settings;
    world.engine.setService<RenderSettings>(&settings);
    world.engine.addModule(settings);
    world.defineScene("Dusk", [](Scene& s) { s.createObject("Sky").addComponent<SceneSky>().material = material("SkyDusk"); });
    world.defineScene("Plain", [](Scene&) {});

    world.load("Dusk");
    ASSERT_TRUE(settings.skybox());
    EXPECT_EQ(settings.skybox()->name, "SkyDusk");
    settings.setSkybox(material("Sky3")); // a level changes it while it runs
    world.load("Plain");
    EXPECT_FALSE(settings.skybox()) << "the old scene's sky goes with it";
    world.load("Dusk");
    EXPECT_EQ(settings.skybox()->name, "SkyDusk");
}

// The lists the front end reads each frame: what is shown is in them, what is hidden, disabled or
// destroyed leaves them.
TEST(ShownRenderers, OnlyEnabledRenderersOnShownObjectsAreListed) {
    TestWorld world;
    auto& shown = world.object("Shown");
    auto& a = shown.addComponent<MeshRenderer>();
    auto& parent = world.object("Parent");
    auto& child = world.object("Child", &parent);
    auto& b = child.addComponent<SkinnedMeshRenderer>();
    auto& gone = world.object("Gone");
    auto& c = gone.addComponent<MeshRenderer>();
    // Asks the engine anew at each use, so every check sees the current list, not one taken at the
    // start.
    auto listed = [&] { return Renderer::shown(world.engine).items(); };
    EXPECT_THAT(listed(), ElementsAre(&a, &b, &c));

    // Three ways off the list, one for each renderer: b is hidden through its parent, a is
    // disabled itself, and c goes with its destroyed object. The frame lets the destruction take
    // effect before the list is read.
    parent.setActive(false);
    a.setEnabled(false);
    gone.destroy();
    world.frame();
    EXPECT_TRUE(listed().empty());

    parent.setActive(true);
    a.setEnabled(true);
    // The order is that of coming back, not of creation: the parent was shown first, so b now
    // stands before a. The destroyed c does not return.
    EXPECT_THAT(listed(), ElementsAre(&b, &a));
    EXPECT_EQ(Renderer::shown(world.engine).size(), 2u);
}

TEST(ShownRenderers, ASceneLoadEmptiesTheListAndFillsItWithTheNewScene) {
    TestWorld world;
    world.defineScene("A", [](Scene& s) { s.createObject("Box").addComponent<MeshRenderer>(); });
    world.defineScene("B", [](Scene& s) {
        s.createObject("Ball").addComponent<MeshRenderer>();
        s.createObject("Hidden").setActive(false);
    });
    // A size of 1 after both loads shows that the list neither keeps the old scene's renderer nor
    // lists the new one twice.
    world.load("A");
    ASSERT_EQ(Renderer::shown(world.engine).size(), 1u);
    EXPECT_EQ(Renderer::shown(world.engine).items()[0]->gameObject().name(), "Box");
    world.load("B");
    ASSERT_EQ(Renderer::shown(world.engine).size(), 1u);
    EXPECT_EQ(Renderer::shown(world.engine).items()[0]->gameObject().name(), "Ball");
}

TEST(MainCamera, IsTheFirstShownTaggedCameraInSceneOrderAndFollowsChanges) {
    TestWorld world;
    auto& holder = world.object("Holder");
    // A child of the earlier root, so it comes before Second in scene order. Hiding the holder
    // later hides this camera without touching its own flags.
    auto& first = world.object("First", &holder);
    auto& firstCamera = first.addComponent<Camera>();
    auto& second = world.object("Second");
    auto& secondCamera = second.addComponent<Camera>();
    second.setTag("MainCamera");
    EXPECT_EQ(Camera::main(world.engine), &secondCamera);

    // Tagged later, but earlier in scene order.
    first.setTag("MainCamera");
    EXPECT_EQ(Camera::main(world.engine), &firstCamera);

    // Each of these changes is answered on the next call, with no frame in between. Hiding a
    // parent and disabling the camera both pass the role to the second one, and undoing them gives
    // it back.
    holder.setActive(false);
    EXPECT_EQ(Camera::main(world.engine), &secondCamera);
    holder.setActive(true);
    firstCamera.setEnabled(false);
    EXPECT_EQ(Camera::main(world.engine), &secondCamera);

    // With the first camera disabled and the second untagged, no camera qualifies, so the result
    // is null, not just some shown camera.
    second.setTag("Untagged");
    EXPECT_EQ(Camera::main(world.engine), nullptr);
    firstCamera.setEnabled(true);
    EXPECT_EQ(Camera::main(world.engine), &firstCamera);

    // The second camera is still shown, so the shown list holds 1, but without the tag it cannot
    // be the main one.
    first.destroy();
    world.frame();
    EXPECT_EQ(Camera::main(world.engine), nullptr);
    EXPECT_EQ(Camera::shown(world.engine).size(), 1u);
}

TEST(MainCamera, AKeptCameraServesOnlyWhenTheActiveSceneHasNone) {
    TestWorld world;
    world.defineScene("Level", [](Scene& s) {
        auto& o = s.createObject("LevelCamera");
        o.setTag("MainCamera");
        o.addComponent<Camera>();
    });
    world.defineScene("Menu", [](Scene&) {});
    // Made before either scene loads, so being older or already present does not win it the role
    // over the level's camera.
    auto& kept = world.object("KeptCamera");
    kept.setTag("MainCamera");
    auto& keptCamera = kept.addComponent<Camera>();
    // Without this the first load would take the camera away with the scene it was made in, and
    // Menu would have none to fall back on.
    kept.dontDestroyOnLoad();
    world.load("Level");
    ASSERT_NE(Camera::main(world.engine), nullptr);
    EXPECT_EQ(Camera::main(world.engine)->gameObject().name(), "LevelCamera");
    world.load("Menu");
    EXPECT_EQ(Camera::main(world.engine), &keptCamera);
}

} // namespace

namespace {

// A body of parts dressed from one renderer: the sleeve follows the torso's first slot, the helmet
// its own third slot, as a skin or a soldier's look changes them.
struct DressedBody {
    // Each reference is initialised from members above it, so the order of declaration must stay:
    // the world first, then each object before its components.
    TestWorld world;
    GameObject& torsoObject = world.object("Torso");
    SkinnedMeshRenderer& torso = torsoObject.addComponent<SkinnedMeshRenderer>();
    GameObject& sleeveObject = world.object("Sleeve");
    MeshRenderer& sleeve = sleeveObject.addComponent<MeshRenderer>();
    MaterialLink& link = sleeveObject.addComponent<MaterialLink>();

    DressedBody() {
        torso.setMaterials({material("Woodland"), material("Gear")});
        // A name found in neither torso slot, so a test can tell whether the link has copied
        // anything. The link's slot is left at its default, which the tests see act as slot 0.
        sleeve.setMaterial(material("Plain"));
        link.source = &torsoObject;
    }
};

TEST(MaterialLink, APartWearsItsSourcesSlotFromTheStartAndWhenItChanges) {
    DressedBody body;
    // The link does its copying during a frame, so a frame must run after each change before the
    // sleeve is checked.
    body.world.frame();
    EXPECT_EQ(body.sleeve.material()->name, "Woodland");
    body.torso.setMaterial(0, material("Desert"));
    body.world.frame();
    EXPECT_EQ(body.sleeve.material()->name, "Desert");
    // Slot 1 changes while the link reads slot 0, so the sleeve must still hold what the previous
    // step gave it.
    body.torso.setMaterial(1, material("Urban"));
    body.world.frame();
    EXPECT_EQ(body.sleeve.material()->name, "Desert") << "another slot is not its concern";
}

TEST(MaterialLink, AMissingSourceOrSlotIsOneErrorLineAndThePartKeepsItsMaterial) {
    struct Case {
        const char* what;
        bool dropSource;
        int slot;
    };
    // The torso has two materials, slots 0 and 1, so slot 2 is the first one past the end. The
    // second case keeps a valid slot, so that the null source is what fails.
    for (const Case c : {Case{"a slot past the end", false, 2}, Case{"no source", true, 0}}) {
        DressedBody body;
        body.link.slot = c.slot;
        if (c.dropSource) body.link.source = nullptr;
        LogCapture log;
        // Three frames with a count of 1 show that the fault is reported once, not again on every
        // frame.
        body.world.frames(3);
        EXPECT_EQ(body.sleeve.material()->name, "Plain") << c.what;
        EXPECT_EQ(log.count("Sleeve: the MaterialLink"), 1) << c.what;
    }
}

// The torso's gear slot follows its uniform through a look table, as each soldier brings his own gear.
struct GearTable : DressedBody {
    // Source and wearer are the same object here: the link reads the torso's slot 0 and writes its
    // slot 1, so the two slots must differ.
    MaterialLink& gear = torsoObject.addComponent<MaterialLink>();
    // Kept as a member so that a test can set the very material the table lists; another
    // material("Desert") would be a different object with the same name.
    Asset<Material> desert = material("Desert");

    GearTable() {
        gear.source = &torsoObject;
        gear.ownSlot = 1;
        // The two lists pair up by position: Woodland at 0 gives WoodlandGear, Desert at 1 gives
        // DesertGear. torso.material() is already Woodland here because the base constructor has
        // run.
        gear.from = {torso.material(), desert};
        gear.to = {material("WoodlandGear"), material("DesertGear")};
    }
};

TEST(MaterialLink, ThroughALookTableTheGearSlotFollowsTheUniform) {
    GearTable body;
    // Slot 1 starts as "Gear" from the base and becomes "WoodlandGear" in the first frame, with no
    // change of uniform needed to set it off.
    body.world.frame();
    EXPECT_EQ(body.torso.materials()[1]->name, "WoodlandGear");
    EXPECT_EQ(body.torso.material()->name, "Woodland") << "its source slot is left alone";
    body.torso.setMaterial(0, body.desert);
    body.world.frame();
    EXPECT_EQ(body.torso.materials()[1]->name, "DesertGear");
    // A skin the table does not name keeps whatever gear the skin itself put in the slot.
    body.torso.setMaterials({material("Red"), material("RedGear")});
    body.world.frame();
    EXPECT_EQ(body.torso.materials()[1]->name, "RedGear");
}

TEST(MaterialLink, ALookTableOrOwnSlotThatDoesNotHoldTogetherIsOneErrorLine) {
    struct Case {
        const char* what;
        int ownSlot;
        bool shortTable;
    };
    // Own slot 2 is one past the torso's two slots. In the other case `to` is cut to one entry
    // against two in `from`.
    for (const Case c : {Case{"an own slot past the end", 2, false}, Case{"lists of different lengths", 1, true}}) {
        GearTable body;
        body.gear.ownSlot = c.ownSlot;
        if (c.shortTable) body.gear.to.pop_back();
        LogCapture log;
        body.world.frames(3);
        // The shortened table still has a whole pair for Woodland, yet the slot keeps "Gear":
        // lists of unequal length are refused altogether, not used as far as they reach.
        EXPECT_EQ(body.torso.materials()[1]->name, "Gear") << c.what;
        EXPECT_EQ(log.count("Torso: the MaterialLink"), 1) << c.what;
    }
}

TEST(MaterialWhenShown, EachShowingDressesTheTargetAgain) {
    DressedBody body;
    // A carousel entry, hidden until the carousel steps to it.
    GameObject& desert = body.world.object("DesertEntry");
    // Hidden before the component is added, so target and material are both filled in by the time
    // the first showing uses them.
    desert.setActive(false);
    auto& dress = desert.addComponent<MaterialWhenShown>();
    dress.target = &body.torsoObject;
    dress.material = material("Desert");
    desert.setActive(true);
    // The sleeve is checked, not the torso, so this covers the whole path: showing the entry
    // dresses the torso's slot 0, and the link carries it to the sleeve, all within one frame.
    body.world.frame();
    EXPECT_EQ(body.sleeve.material()->name, "Desert");
    desert.setActive(false);
    // Woodland is put back by hand while the entry is hidden, and it holds through a frame, so a
    // hidden entry does not keep dressing its target.
    body.torso.setMaterial(0, material("Woodland"));
    body.world.frame();
    EXPECT_EQ(body.sleeve.material()->name, "Woodland");
    // The second showing must act like the first; if the component dressed its target once only,
    // the sleeve would stay Woodland.
    desert.setActive(true);
    body.world.frame();
    EXPECT_EQ(body.sleeve.material()->name, "Desert");
}

} // namespace
