// Render data: material slots as game code swaps skins, and the scene fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/scene_reader.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_sky.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;
using ::testing::ElementsAre;

namespace {

// Makes a new material on every call, so two calls with the same name give two separate objects;
// the tests tell them apart by name only.
Asset<Material> material(std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    return m;
}

// An empty slot is written as "-", so a list with gaps keeps its length and order in the
// comparison.
std::vector<std::string> names(const std::vector<Asset<Material>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m ? m->name : "-");
    return out;
}

TEST(MaterialSlots, AWholeListIsCopiedChangedAndSetBack) {
    TestWorld world;
    auto& body = world.object("Body").addComponent<SkinnedMeshRenderer>();
    body.setMaterials({material("Skin"), material("Eyes"), material("Uniform")});
    // Plain auto makes a list of its own whatever materials() returns; with auto& the next line
    // could write straight into the renderer.
    auto copy = body.materials();
    copy[2] = material("Camo");
    EXPECT_EQ(body.materials()[2]->name, "Uniform") << "a copy changes nothing until it is set back";
    body.setMaterials(copy);
    EXPECT_THAT(names(body.materials()), ElementsAre("Skin", "Eyes", "Camo"));
    body.setMaterial(material("Desert"));
    EXPECT_EQ(body.material()->name, "Desert") << "the main material is slot 0";
}

TEST(MaterialSlots, ASlotPastTheEndIsAnErrorAndChangesNothing) {
    TestWorld world;
    auto& crate = world.object("Crate").addComponent<MeshRenderer>();
    EXPECT_EQ(crate.material(), nullptr);
    // The renderer starts without a material, and setting the main one gives it its first slot.
    // Slot 1 is then the first index past the end.
    crate.setMaterial(material("Wood"));
    LogCapture log;
    EXPECT_FALSE(crate.setMaterial(1, material("Steel")));
    EXPECT_TRUE(log.contains("\"Crate\" has 1 material slots; slot 1 does not exist"));
    EXPECT_THAT(names(crate.materials()), ElementsAre("Wood"));
}

TEST(RenderSceneTypes, MeshesMaterialsAndCamerasComeFromTheSceneFile) {
    io::TypeRegistry registry;
    // The reader looks component types up by name in this registry and materials in the catalogue,
    // so both are filled before the scene loads.
    registerRenderTypes(registry);
    io::Catalogue catalogue;
    catalogue.add(Material{"Ground", {}});
    catalogue.add(Material{"Steel", {}});
    std::vector<std::string> errors;
    TestWorld world;
    // The builder captures by reference and runs only inside load(), so the registry, catalogue
    // and error list must still be alive then.
    world.defineScene("Yard", [&](Scene& into) {
        io::readScene(R"({"objects": [
            {"name": "Floor", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "materials": ["Ground", null]}}]},
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {"materials": ["Steel", "Ground", "Steel"]}}]},
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 45}}]}]})",
                      "yard.json", into, registry, catalogue, errors);
    });
    world.load("Yard");
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* floor = world.scene().findByPath("Floor")->getComponent<MeshRenderer>();
    EXPECT_EQ(floor->mesh(), PrimitiveMesh::Plane);
    // A null in the file keeps its place as an empty slot instead of shortening the list.
    EXPECT_THAT(names(floor->materials()), ElementsAre("Ground", "-"));
    auto* body = world.scene().findByPath("Body");
    EXPECT_EQ(body->getComponent<MeshRenderer>(), nullptr) << "a skinned mesh is not a plain renderer";
    EXPECT_THAT(names(body->getComponent<SkinnedMeshRenderer>()->materials()), ElementsAre("Steel", "Ground", "Steel"));
    // An ASSERT, because the next line dereferences the main camera; the scene file marks it with
    // the MainCamera tag.
    ASSERT_NE(Camera::main(world.engine), nullptr);
    EXPECT_EQ(Camera::main(world.engine)->fieldOfView, 45.0f);
}

} // namespace

namespace {

TEST(SceneSky, EachSceneStartsWithItsOwnSkyOrNone) {
    TestWorld world;
    RenderSettings settings;
    world.engine.setService<RenderSettings>(&settings);
    world.engine.addModule(settings);
    // The builder runs again on each load, so every visit to Dusk gets a new SceneSky with a new
    // SkyDusk material.
    world.defineScene("Dusk", [](Scene& s) { s.createObject("Sky").addComponent<SceneSky>().material = material("SkyDusk"); });
    world.defineScene("Plain", [](Scene&) {});

    world.load("Dusk");
    ASSERT_TRUE(settings.skybox());
    EXPECT_EQ(settings.skybox()->name, "SkyDusk");
    settings.setSkybox(material("Sky3")); // a level changes it while it runs
    // Plain has no SceneSky to replace the sky, so this load shows that Sky3 is cleared rather
    // than merely overwritten.
    world.load("Plain");
    EXPECT_FALSE(settings.skybox()) << "the old scene's sky goes with it";
    // Coming back gives SkyDusk, not Sky3: the change made during the first visit was not kept for
    // the scene.
    world.load("Dusk");
    EXPECT_EQ(settings.skybox()->name, "SkyDusk");
}

} // namespace
