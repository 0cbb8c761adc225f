// Scene lookups and the scene manager's requests.
#include <gtest/gtest.h>

#include "tests/support/quiet_log.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Builds small worlds and asks their scenes for objects and components by type, name and path,
// before and after hiding, destroying and loading. Lookups by type are held against a plain walk
// of the object tree, which serves as the reference answer. The scene manager cases request loads
// by name or index and then run a frame, because a request is carried out only as a frame runs.
struct Marker : Behaviour {
    int id = 0;
};

using engine::testing::QuietLog;

TEST(Scene, LookupsByTypeNameAndPath) {
    TestWorld world;
    auto& canvas = world.object("Canvas");
    auto& dialog = world.object("PauseDialog", &canvas);
    auto& hiddenFirst = world.object("Hidden");
    hiddenFirst.addComponent<Marker>().id = 1;
    hiddenFirst.setActive(false);
    // This marker is added after the hidden one, so an answer in order of adding would give 1
    // where scene order gives 2.
    dialog.addComponent<Marker>().id = 2;
    Scene& s = world.scene();

    EXPECT_EQ(s.findFirst<Marker>()->id, 2) << "hidden objects are skipped";
    EXPECT_EQ(s.findFirst<Marker>(true)->id, 2) << "scene order is depth first: Canvas/PauseDialog comes first";
    EXPECT_EQ(s.findAll<Marker>(true).size(), 2u);
    EXPECT_EQ(s.findActiveObject("PauseDialog"), &dialog);
    EXPECT_EQ(s.findActiveObject("Canvas/PauseDialog"), &dialog);
    EXPECT_EQ(s.findActiveObject("Hidden"), nullptr);
    // Unlike the lookup of active objects above, a lookup by path also finds hidden ones.
    EXPECT_EQ(s.findByPath("Hidden"), &hiddenFirst);
    EXPECT_EQ(s.findByPath("Canvas/Missing"), nullptr);
    EXPECT_EQ(dialog.path(), "Canvas/PauseDialog");
    // An index past the last child gives null.
    EXPECT_EQ(canvas.child(5), nullptr);

    // Hiding the parent takes the child out of view but leaves the child's own flag as it was, so
    // the two questions about the dialog answer differently.
    canvas.setActive(false);
    EXPECT_FALSE(dialog.activeInHierarchy());
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_EQ(s.findActiveObject("Canvas/PauseDialog"), nullptr);
}

// A scene that holds no component of a final type says so without a walk; what it holds follows
// additions, destroys and objects kept across a load.
TEST(Scene, FindingByTypeFollowsWhatTheSceneHolds) {
    struct Kept final : Behaviour {};
    TestWorld world;
    world.defineScene("Next", [](Scene&) {});
    EXPECT_EQ(world.scene().findFirst<Kept>(true), nullptr);
    auto& holder = world.object("Holder");
    auto& child = world.object("Child", &holder);
    auto& kept = child.addComponent<Kept>();
    EXPECT_EQ(world.scene().findFirst<Kept>(), &kept);
    child.destroy();
    world.frame();
    EXPECT_EQ(world.scene().findFirst<Kept>(true), nullptr);

    auto& keeper = world.object("Keeper");
    auto& again = keeper.addComponent<Kept>();
    keeper.dontDestroyOnLoad();
    world.load("Next");
    // The kept object has moved to the persistent scene: the loaded scene must no longer count it,
    // while the engine's own lookup has to reach past the active scene to find it.
    EXPECT_EQ(world.scene().findFirst<Kept>(true), nullptr);
    EXPECT_EQ(world.engine.persistentScene().findFirst<Kept>(), &again);
    EXPECT_EQ(world.engine.findFirst<Kept>(), &again);
    // "Next" is built empty, so the first Transform found anywhere is that of the persistent
    // scene's first root.
    EXPECT_EQ(world.engine.findFirst<Transform>(), &world.engine.persistentScene().roots()[0]->transform());
}

// Destroyed roots leave the root list at the end of the frame, the others keeping their order: a few
// at a time, found from their places after earlier roots left, and many at once.
TEST(Scene, DestroyedRootsLeaveAndTheOthersKeepTheirOrder) {
    struct Case {
        // Numbers of the roots destroyed before each of two frames in the same world. A number
        // must not stand in both lists, since the objects are held by plain pointers and those of
        // the first list are gone by the second.
        std::vector<int> firstFrame, secondFrame;
    };
    std::vector<int> many;
    for (int i = 0; i < 40; i += 2) many.push_back(i);
    // In the second case roots 5 and 17 leave first, so 6 and 18 then stand at places 5 and 16. A
    // place remembered from their making would point at the wrong root. The last case also
    // destroys 39 before 1, against the list's order.
    for (const Case& c : {Case{{0}, {39}}, Case{{5, 17, 39}, {6, 18}}, Case{many, {1, 3}}, Case{{39, 1}, many}}) {
        TestWorld world;
        std::vector<GameObject*> objects;
        for (int i = 0; i < 40; ++i) objects.push_back(&world.object(std::to_string(i)));
        std::vector<std::string> expected;
        for (int i = 0; i < 40; ++i) expected.push_back(std::to_string(i));
        for (const auto* frame : {&c.firstFrame, &c.secondFrame}) {
            for (int i : *frame) {
                objects[static_cast<size_t>(i)]->destroy();
                std::erase(expected, std::to_string(i));
            }
            world.frame();
            std::vector<std::string> names;
            for (const auto& root : world.scene().roots()) names.push_back(root->name());
            EXPECT_EQ(names, expected);
        }
    }
}

// The lookups by type read lists the scene keeps by type; they must answer as a walk of the whole
// scene in its order would, whatever order the objects and components were made, shown, hidden,
// destroyed or kept across a load in.
struct Shape : Behaviour {
    int id = 0;
};
// Two final types share a base, so a lookup of Shape has to merge both kinds into one scene order,
// while a lookup of Round must leave the squares out.
struct Round final : Shape {};
struct Square final : Shape {};
struct Tag final : Behaviour {
    int id = 0;
};

// The reference answer: visits the objects in scene order and each one's components in the order
// it holds them, taking those that cast to T, so a base type gathers its derived ones too. An
// object whose destroy was requested is left out even before the frame removes it.
template <class T>
std::vector<T*> walked(const Scene& scene, bool includeHidden) {
    std::vector<T*> found;
    scene.forEachObject([&](GameObject& o) {
        // Asks about the whole hierarchy, so an object that is active itself but sits under a
        // hidden parent is skipped too.
        if (!includeHidden && !o.activeInHierarchy()) return;
        if (o.destroyRequested()) return;
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    });
    return found;
}

// Compares both lookups with the walk, first for shown objects and then with hidden ones included.
// Where the walk finds nothing, the first match must be null.
template <class T>
void expectAsAWalk(const Scene& scene, const std::string& when) {
    for (bool hidden : {false, true}) {
        const auto walk = walked<T>(scene, hidden);
        EXPECT_EQ(scene.findAll<T>(hidden), walk) << when << (hidden ? ", hidden ones too" : "");
        EXPECT_EQ(scene.findFirst<T>(hidden), walk.empty() ? nullptr : walk.front()) << when;
    }
}

TEST(Scene, LookupsByTypeAnswerAsAWalkOfTheScene) {
    TestWorld world;
    world.defineScene("Next", [](Scene&) {});
    // Destroying an object can take others in this list with it. A Ref to a destroyed object tests
    // false, which lets the dead entries be erased after the frame.
    std::vector<Ref<GameObject>> objects;
    std::uint32_t seed = 7;
    // A linear congruential generator on wrapping 32-bit arithmetic. Its fixed seed gives the same
    // choices on each run, so a failure can be repeated. The low 8 bits are dropped because in
    // such a generator they repeat after short cycles.
    auto next = [&](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    int id = 0;
    auto addSome = [&](GameObject& o) {
        switch (next(4)) {
        case 0: o.addComponent<Round>().id = ++id; break;
        case 1: o.addComponent<Square>().id = ++id; break;
        case 2: o.addComponent<Tag>().id = ++id; break;
        default: break;
        }
    };
    auto check = [&](const std::string& when) {
        expectAsAWalk<Shape>(world.scene(), when);
        expectAsAWalk<Round>(world.scene(), when);
        expectAsAWalk<Tag>(world.scene(), when);
        expectAsAWalk<Shape>(world.engine.persistentScene(), when + " (kept objects)");
        // An object that has both a Round and a Tag must be listed once, as the "or" in the walk
        // below counts it.
        const auto withAny = world.scene().findObjectsWith<Round, Tag>(true);
        std::vector<GameObject*> walk;
        world.scene().forEachObject([&](GameObject& o) {
            if (!o.destroyRequested() && (o.getComponent<Round>() || o.getComponent<Tag>())) walk.push_back(&o);
        });
        EXPECT_EQ(withAny, walk) << when;
    };
    // The rounds share one world, so each later one builds on a tree that earlier hiding and
    // destroying has already changed.
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 60; ++i) {
            // Roots, children of the last made (in order) and children of any earlier object (out of order).
            GameObject* parent = objects.empty() || next(3) == 0 ? nullptr : objects[next(static_cast<std::uint32_t>(objects.size()))].get();
            auto& o = world.object("O" + std::to_string(i), parent);
            objects.emplace_back(&o);
            addSome(o);
            // Components joining an earlier object come after that object's others, before later objects.
            addSome(*objects[next(static_cast<std::uint32_t>(objects.size()))]);
        }
        check("round " + std::to_string(round) + " as made");
        for (int i = 0; i < 10; ++i) objects[next(static_cast<std::uint32_t>(objects.size()))]->setActive(false);
        check("round " + std::to_string(round) + " with some hidden");
        // A pick can fall twice on one object or on a child of one already picked, so overlapping
        // requests are tried as well.
        for (int i = 0; i < 10; ++i) objects[next(static_cast<std::uint32_t>(objects.size()))]->destroy();
        world.frame();
        std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
        check("round " + std::to_string(round) + " after destroys");
    }
    for (const auto& root : world.scene().roots())
        if (next(2) == 0) root->dontDestroyOnLoad();
    world.load("Next");
    objects.clear();
    check("after a load that kept some roots");
}

TEST(SceneManager, UnknownNamesAndIndicesChangeNothing) {
    QuietLog quiet;
    LogCapture log;
    TestWorld world;
    world.defineScene("Home", [](Scene&) {});
    SceneManager& scenes = world.engine.scenes();

    EXPECT_FALSE(scenes.load("home")) << "names are case-sensitive";
    EXPECT_FALSE(scenes.loadByIndex(7));
    EXPECT_FALSE(scenes.loadByIndex(-1));
    // A refused request must leave nothing waiting, or the frame below would leave the scene
    // "Test".
    EXPECT_FALSE(scenes.loadPending());
    world.frame();
    EXPECT_EQ(scenes.activeSceneName(), "Test");
    EXPECT_TRUE(log.contains("no scene named \"home\""));
    EXPECT_TRUE(log.contains("no scene at build index 7"));

    // "Home" was defined after the world's own "Test" and so stands at index 1.
    EXPECT_TRUE(scenes.loadByIndex(1));
    world.frame();
    EXPECT_EQ(scenes.activeSceneName(), "Home");
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

TEST(SceneManager, AFailedLoadKeepsThePreviousSceneRunning) {
    QuietLog quiet;
    LogCapture log;
    TestWorld world;
    // "Broken" is listed but nothing defines how to build it, so its name is known and the failure
    // comes only when the frame tries to load it.
    world.engine.scenes().setBuildList({"Test", "Broken"});
    world.object("Survivor");
    world.engine.scenes().load("Broken");
    world.frame();
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "Test");
    EXPECT_NE(world.scene().findActiveObject("Survivor"), nullptr);
    EXPECT_TRUE(log.contains("the scene \"Broken\" did not load"));
}

TEST(SceneManager, TheLastRequestOfAFrameWins) {
    TestWorld world;
    world.defineScene("A", [](Scene&) {});
    world.defineScene("B", [](Scene&) {});
    // Neither request is carried out before the frame, so the second replaces the first.
    world.engine.scenes().load("A");
    world.engine.scenes().load("B");
    world.frame();
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "B");
}

} // namespace
