#pragma once
// SceneFileTest: a TestWorld with the test component types registered, which loads scene text as its
// running scene and writes it back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/catalogue.h"
#include "engine/io/type_registry.h"
#include "tests/engine/io/test_types.h"
#include "tests/support/test_world.h"

namespace iotest {

// A TestWorld with the test types registered; loads scene text as the current scene.
class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest();

    // Loads the text as the running scene; fails the test (and returns false) when it does not load.
    bool load(const std::string& text);
    // The errors of a text that must not load; empty (after failing the test) when it loads.
    std::vector<std::string> errorsOf(const std::string& text, const std::string& file = "bad.json");
    // The scene written back in canonical form; fails the test on writer errors.
    std::string written();

    // The object at that path of the running scene, or nullptr.
    engine::GameObject* object(const std::string& path) { return world.scene().findByPath(path); }
    // The first T on the object at that path, or nullptr.
    template <class T> T* component(const std::string& path) {
        engine::GameObject* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    engine::io::TypeRegistry registry;
    engine::io::Catalogue catalogue;
    engine::testing::TestWorld world;
};

} // namespace iotest
