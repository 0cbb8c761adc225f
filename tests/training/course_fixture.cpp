/*
 * Gives a training test an engine with saved state, input and audio plugged in and a floor to
 * stand on, then unplugs them at the end. The builders add a soldier, other tagged bodies, sounds
 * and a looping animation to the scene. A test steers through the held input axes and reads what
 * was played from the audio history.
 */
#include "tests/training/course_fixture.h"

#include "engine/physics/collider.h"
#include "packages/character/third_person_controller.h"

namespace game::testing {

CourseFixture::CourseFixture() {
    auto& e = engine();
    e.setService<engine::SavedState>(temp.store.get());
    e.setService<engine::Input>(&input);
    e.addModule(input);
    e.setService<engine::AudioSystem>(&audio);
    e.addModule(audio);
    scene.staticBox("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
}

// The engine holds plain pointers to members of this fixture. They are withdrawn here, in reverse
// order of the set-up, because the members themselves are destroyed after this body.
CourseFixture::~CourseFixture() {
    auto& e = engine();
    e.removeModule(audio);
    e.setService<engine::AudioSystem>(nullptr);
    e.removeModule(input);
    e.setService<engine::Input>(nullptr);
    e.setService<engine::SavedState>(nullptr);
}

// Leaves player and soldierObject pointing at the new soldier; a second call moves both to the
// later one.
engine::GameObject& CourseFixture::soldier(glm::vec3 at) {
    engine::GameObject& o = body("Player", "Player", at);
    o.addComponent<engine::Animator>();
    o.addComponent<packages::ThirdPersonController>();
    player = &o.addComponent<PlayerController>();
    soldierObject = &o;
    return o;
}

engine::GameObject& CourseFixture::body(std::string name, std::string tag, glm::vec3 at) {
    engine::GameObject& o = scene.capsuleBody(std::move(name), at, true);
    o.setTag(std::move(tag));
    return o;
}

engine::AudioSource& CourseFixture::sound(engine::GameObject& on, double seconds, bool loop) {
    engine::AudioClip clip;
    clip.name = on.name() + "Sound";
    clip.length = seconds;
    auto& source = on.addComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>(clip);
    source.loop = loop;
    return source;
}

engine::Animation& CourseFixture::animation(engine::GameObject& on) {
    engine::AnimationClip clip;
    clip.name = "Pulse";
    clip.property = "scale";
    clip.loop = true;
    // The first and last keys have the same value, so the loop restarts without a jump.
    clip.keys = {{0.0, 1.0f}, {0.4, 1.1f}, {0.8, 1.0f}};
    auto& a = on.addComponent<engine::Animation>();
    a.clip = std::make_shared<engine::AnimationClip>(clip);
    return a;
}

// Zero clears the hold on that axis instead of holding it at 0, so stick(0, 0) lets go of both.
void CourseFixture::stick(float x, float y) {
    input.setAxisHold("Horizontal", x == 0.0f ? std::nullopt : std::optional<float>(x));
    input.setAxisHold("Vertical", y == 0.0f ? std::nullopt : std::optional<float>(y));
}

// Matches events by the object's present path, so starts logged under an earlier path are not
// counted, and sources sharing a path are counted together. One-shots are left out.
int CourseFixture::starts(const engine::AudioSource& source) {
    int count = 0;
    const std::string path = source.gameObject().path();
    for (const auto& event : audio.history())
        if (event.kind == engine::AudioEvent::Kind::Started && !event.oneShot && event.source == path) ++count;
    return count;
}

} // namespace game::testing
