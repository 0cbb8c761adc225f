/*
 * Supplies the level tests with a small playable scene built in code, and with shortcuts into it.
 * The constructor registers the services and scene definitions, so it has to come before a load;
 * openLevel then loads the level, runs one frame and fetches the controller, timer and objectives.
 * Tests work through those pointers, or reach other objects by path with object and text. The
 * scene builder runs at each load of "Level", so each load starts from fresh objects and the
 * pointers must be fetched again.
 */
#include "tests/game/level/level_fixture.h"


namespace game::testing {

namespace {

// Creates the object already switched off. What is later put under it counts as inactive too, so
// searches must ask for inactive objects to find it.
engine::GameObject& hidden(engine::Scene& s, const char* name, engine::GameObject* parent) {
    auto& o = s.createObject(name, parent);
    o.setActive(false);
    return o;
}

engine::Text& label(engine::Scene& s, const char* name, engine::GameObject* parent, const char* text) {
    auto& t = s.createObject(name, parent).addComponent<engine::Text>();
    t.text = text;
    return t;
}

// The controller comes first because the timer and the objective points need its address; its own
// fields are then filled in as each object is made.
void buildLevel(engine::Scene& s) {
    s.createObject("Bridge").addComponent<SendMsgAndroidUtil>();
    auto& controllerObject = s.createObject("GameController");
    auto& c = controllerObject.addComponent<GameController>();
    controllerObject.addComponent<engine::AudioSource>();
    engine::AudioClip click;
    click.name = "Click";
    click.length = 0.1;
    c.ClickSound = std::make_shared<engine::AudioClip>(click);

    auto& canvas = s.createObject("Canvas");
    c.MainCanves = &hidden(s, "MainCanves", &canvas);
    auto& hud = hidden(s, "GeneralCAnvas", &canvas);
    c.GeneralCAnvas = &hud;
    auto& timerObject = s.createObject("Timer", &hud);
    timerObject.addComponent<engine::Text>();
    auto& timer = timerObject.addComponent<Timer>();
    // The link runs both ways: the timer points to the controller component, the controller to the
    // timer's object.
    timer.game_contr = &c;
    c.Timeee = &timerObject;

    auto& dialog = hidden(s, "ObjectiveDialouge", &canvas);
    c.ObjectiveDialouge = &dialog;
    auto& frame = s.createObject("Frame", &dialog);
    label(s, "Title", &frame, "Objective");
    label(s, "Message", &frame, "Cross the course");
    s.createObject("OkButton", &dialog);
    c.Toturial = &hidden(s, "Toturial", &canvas);
    c.PauseDialogue = &hidden(s, "PauseDialogue", &canvas);
    auto& fail = hidden(s, "FailDialouge", &canvas);
    c.FailDialouge = &fail;
    label(s, "Caption", &fail, "Mission Failed!!!");
    c.Left = &s.createObject("Left", &canvas);
    c.Right = &s.createObject("Right", &canvas);
    c.Race = &s.createObject("Race", &canvas);
    c.Brack = &s.createObject("Brack", &canvas);
    auto& fadeObject = hidden(s, "Fade", &canvas);
    engine::AnimationClip fadeIn;
    fadeIn.name = "FadeIn";
    fadeIn.property = engine::ClipProperty::Alpha;
    // Alpha goes from 0 to 1 within 0.3 seconds.
    fadeIn.keys = {{0.0, 0.0f}, {0.3, 1.0f}};
    fadeObject.addComponent<engine::Animation>().clip = std::make_shared<engine::AnimationClip>(fadeIn);
    c.Fade_Obj = &fadeObject;

    auto& player = hidden(s, "Player", nullptr);
    player.setTag("Player");
    c.Player_ = &player;
    c.Player_Cam = &hidden(s, "PlayerCam", nullptr);

    auto& objectivesObject = s.createObject("Objectives");
    auto& objectives = objectivesObject.addComponent<LevelObjectivesManager>();
    // Names count from 1 but the list from 0, so Set1 is Level_Objectives[0] and Set10 is
    // Level_Objectives[9].
    for (int i = 1; i <= 10; ++i) {
        auto& set = s.createObject("Set" + std::to_string(i), &objectivesObject);
        set.addComponent<ObjectivePoint>().game_controller = &c;
        objectives.Level_Objectives.push_back(&set);
    }
    // There are eight skies for ten sets, so a set's index cannot serve directly as a sky index
    // for the last two. Sky names count from 0, unlike the sets.
    for (int i = 0; i < 8; ++i)
        {
        engine::Material sky;
        sky.name = "Sky" + std::to_string(i);
        objectives.skyboxes.push_back(std::make_shared<engine::Material>(sky));
    }
    auto& level = label(s, "LevelNo", &canvas, "");
    objectives.LevelNoText = &level;
    objectives.suv = &s.createObject("SUV");
    auto& markers = s.createObject("Markers");
    for (int i = 1; i <= 10; ++i) {
        auto& m = s.createObject("Marker" + std::to_string(i), &markers);
        // Each marker gets its own place and turn, so a test can tell which one was used: Marker3,
        // at index 2, stands at (30, 0, 5) and is turned 30 degrees about y.
        m.transform().setLocalPosition({float(i) * 10.0f, 0.0f, 5.0f});
        m.transform().setLocalEulerAngles({0.0f, float(i) * 10.0f, 0.0f});
        objectives.suvPositions.push_back(&m);
    }
}

} // namespace

LevelFixture::LevelFixture() {
    world.engine.setService<engine::SavedState>(&prefs);
    world.engine.setService<engine::HostRuntime>(&host);
    world.engine.setService<engine::RenderSettings>(&renderSettings);
    world.defineScene("Level", buildLevel);
    // Empty scenes under these names let a test follow a scene change out of the level without
    // building the target.
    for (const char* name : {"Home", "GamePlay", "TowerScene", "DrivingScene", "LevelEnd"})
        world.defineScene(name, [](engine::Scene&) {});
}

void LevelFixture::openLevel() {
    world.load("Level");
    // One frame lets the components start before a test looks at them.
    world.frame();
    controller = world.scene().findFirst<GameController>();
    // The timer sits under the hidden GeneralCAnvas, so the search has to include inactive
    // objects.
    timer = world.scene().findFirst<Timer>(true);
    objectives = world.scene().findFirst<LevelObjectivesManager>();
}

// Searches the active scene only. A wrong path throws with the path in its message, so the test
// fails there instead of following a null pointer.
engine::GameObject& LevelFixture::object(const std::string& path) {
    engine::GameObject* o = world.engine.activeScene().findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// Finds a text on the object or below it, inactive ones included. "<no text>" keeps a missing
// component apart from an empty text; a missing object throws in object().
std::string LevelFixture::text(const std::string& path) {
    auto* t = object(path).getComponentInChildren<engine::Text>(true);
    return t ? t->text : "<no text>";
}

} // namespace game::testing
