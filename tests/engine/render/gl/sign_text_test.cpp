// Signs: a line placed from the game's sign prefab, which signs the camera sees, how a line is broken
// into rows, and where its text lands on the board's two faces.
#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/prefab.h"
#include "engine/io/scene_reader.h"
#include "engine/physics/register_physics.h"
#include "engine/render/camera.h"
#include "engine/render/register_render.h"
#include "engine/render/sign.h"
#include "engine/render/gl/sign_text.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::gl::SignBoard;
using engine::gl::SignFace;
using engine::testing::TestWorld;

namespace {

// Without BOOTCAMP_ASSETS the folder is taken relative to the working directory.
std::filesystem::path assetsDir() {
    const char* dir = std::getenv("BOOTCAMP_ASSETS");
    return dir ? dir : "assets";
}

TEST(SignPrefab, AnInstanceWritesItsOwnLineOnTheBoard) {
    io::TypeRegistry registry;
    registerRenderTypes(registry);
    registerPhysicsTypes(registry);
    std::vector<std::string> errors;
    auto catalogue = io::Catalogue::load(assetsDir() / "catalogue.json", errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list after a successful load.
    ASSERT_TRUE(catalogue) << errors.front();
    io::ReadOptions options;
    options.prefabs = io::prefabFolder(assetsDir());
    TestWorld world;
    world.defineScene("Course", [&](Scene& into) {
        // The override is keyed by the prefab's child object, then its component, then the field:
        // Board, Sign, text.
        io::readScene(R"({"objects": [
            {"name": "TubeSign", "prefab": "Sign", "transform": {"position": [3, 0, 10]},
             "overrides": {"Board": {"Sign": {"text": "Crouch in the tube"}}}}]})",
                      "course.json", into, registry, *catalogue, errors, options);
    });
    world.load("Course");
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(Sign::shown(world.engine).size(), 1u);
    const Sign& sign = *Sign::shown(world.engine).items().front();
    EXPECT_EQ(sign.text, "Crouch in the tube");
    EXPECT_EQ(sign.gameObject().path(), "TubeSign/Board");
    const glm::vec3 board = sign.transform().position();
    // Column 1, row 1 of the matrix is the board's height in the world as long as the board is not
    // tilted. Half of it below the centre is the lower edge.
    const float bottom = board.y - sign.transform().localToWorld()[1][1] * 0.5f;
    EXPECT_GT(bottom, 2.3f) << "the board stands on its posts above a running soldier's head";
    EXPECT_NEAR(board.x, 3.0f, 1e-4f);
}

// Gives each test its own world with a tagged main camera left at its default pose, from which +z
// is ahead.
class SignBoardsTest : public ::testing::Test {
protected:
    SignBoardsTest() {
        GameObject& eye = world.object("Main Camera");
        eye.setTag("MainCamera");
        camera = &eye.addComponent<Camera>();
    }
    // The local scale doubles as the board's width, height and thickness, so the tests expect a
    // size of 2 by 0.7.
    Sign& sign(std::string name, glm::vec3 at, std::string text) {
        GameObject& board = world.object(std::move(name));
        board.transform().setLocalPosition(at);
        board.transform().setLocalScale({2.0f, 0.7f, 0.06f});
        Sign& s = board.addComponent<Sign>();
        s.text = std::move(text);
        return s;
    }
    // The view is worked out anew on each call, so a test places its signs first and then asks.
    std::vector<SignBoard> seen() { return gl::signBoards(world.engine, gl::sceneView(world.engine, 16.0f / 9.0f), 720); }

    TestWorld world;
    Camera* camera = nullptr;
};

TEST_F(SignBoardsTest, OnlyShownSignsWithALineInFrontOfTheCameraAreWritten) {
    // Each of the other three signs breaks just one condition: behind the camera, no text, or
    // inactive. Only this one may come back.
    sign("Ahead", {0, 1.8f, 10}, "Swim across");
    sign("Behind", {0, 1.8f, -10}, "Push the pipe");
    sign("Blank", {1, 1.8f, 10}, "");
    sign("Hidden", {-1, 1.8f, 10}, "Keep your balance").gameObject().setActive(false);
    const auto boards = seen();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].text, "Swim across");
    EXPECT_NEAR(boards[0].size.x, 2.0f, 1e-4f);
    EXPECT_NEAR(boards[0].size.y, 0.7f, 1e-4f);
}

TEST_F(SignBoardsTest, ANearBoardRendersItsTextLargerThanAFarOne) {
    // Text and board are the same for both signs, so distance alone can change the pixel size. The
    // near one is also expected first in the list.
    sign("Near", {0, 1.8f, 4}, "Danger: energy drain");
    sign("Far", {0, 1.8f, 80}, "Danger: energy drain");
    const auto boards = seen();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_GT(boards[0].pixelSize, boards[1].pixelSize);
}

// oneRow is the text's size when set in a single row. It need not share a unit with room, since
// what counts is how far the text can be scaled to fit.
struct RowsCase {
    const char* what;
    glm::vec2 oneRow, room;
    int rows;
};

TEST(SignRows, ALineIsBrokenOnlyWhenThatMakesItClearlyLarger) {
    // Splitting 1200 by 60 into two rows gives about 600 by 120, and the scale that fits 2.0 by
    // 0.6 doubles from 1/600 to 1/300. Three rows, 400 by 180, are held to 1/300 by their height,
    // so two is enough. For 200 by 60 one row already fills the room, and a second would halve the
    // scale. The empty text has no size to divide by and must still give one row.
    const RowsCase cases[] = {
        {"a short word on a wide board", {200, 60}, {2.0f, 0.6f}, 1},
        {"a long line on a squat board", {1200, 60}, {2.0f, 0.6f}, 2},
        {"a very long line on a tall board", {3000, 60}, {1.0f, 1.0f}, 3},
        {"an empty text", {0, 0}, {2.0f, 0.6f}, 1},
    };
    for (const RowsCase& c : cases) EXPECT_EQ(gl::signRows(c.oneRow, c.room), c.rows) << c.what;
}

// u and v run from 0 to 1 over the text, with (0, 0) the start of its top row. The w of 1 lets the
// placement's translation apply.
glm::vec3 corner(const glm::mat4& placement, float u, float v) { return glm::vec3(placement * glm::vec4(u, v, 0.0f, 1.0f)); }

TEST(SignTextPlacement, TheLineReadsFromBothSidesInsideTheBoard) {
    SignBoard board;
    board.size = {2.0f, 0.5f};
    // Scaling comes first, then the move, so the board is centred on (5, 2, 0) with its faces at z
    // = -0.05 and 0.05. The scale's x and y must agree with size.
    board.boardToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(5, 2, 0)) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 0.5f, 0.1f));
    const glm::vec2 text{400, 50}; // 8 to 1: its width fills the room, the height follows
    const glm::mat4 front = gl::signTextPlacement(board, text, SignFace::Front);
    const glm::vec3 topLeft = corner(front, 0, 0), bottomRight = corner(front, 1, 1);
    // Seen looking along +z, the start of the line is on the left (-x) and its top row above.
    EXPECT_LT(topLeft.x, bottomRight.x);
    EXPECT_GT(topLeft.y, bottomRight.y);
    const float room = gl::signRoom(board.size).x;
    EXPECT_NEAR(bottomRight.x - topLeft.x, room, 1e-4f) << "as wide as the board allows";
    // The text is 400 by 50, so eight times its placed height must equal its placed width.
    EXPECT_NEAR((topLeft.y - bottomRight.y) * 8.0f, room, 1e-4f) << "the text keeps its proportions";
    EXPECT_NEAR((topLeft.x + bottomRight.x) * 0.5f, 5.0f, 1e-4f) << "centred";
    EXPECT_NEAR((topLeft.y + bottomRight.y) * 0.5f, 2.0f, 1e-4f);
    // Strictly beyond the face: text lying in the same plane would fight with the board for depth.
    EXPECT_LT(topLeft.z, -0.05f) << "in front of the face towards -z, not inside the board";

    const glm::mat4 back = gl::signTextPlacement(board, text, SignFace::Back);
    // Seen from behind (looking along -z), the start of the line is on the right (+x).
    EXPECT_GT(corner(back, 0, 0).x, corner(back, 1, 1).x);
    // The back face is at z = 0.05, so the text must lie beyond it on the +z side.
    EXPECT_GT(corner(back, 0, 0).z, 0.05f);
}

TEST(SignTextPlacement, ATallTextFitsTheBoardsHeight) {
    SignBoard board;
    board.size = {2.0f, 0.5f};
    board.boardToWorld = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 0.5f, 0.1f));
    // A square text on a board four times as wide as it is high runs out of height first, so here
    // the height sets the scale.
    const glm::mat4 front = gl::signTextPlacement(board, {100, 100}, SignFace::Front);
    const float height = corner(front, 0, 0).y - corner(front, 0, 1).y;
    EXPECT_NEAR(height, gl::signRoom(board.size).y, 1e-4f);
    EXPECT_LT(height, 0.5f) << "inside the margin";
}

} // namespace
