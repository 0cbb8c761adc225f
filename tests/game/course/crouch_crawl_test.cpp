// The crawl section and the crouch tube: the requests they write as the soldier (or another body) is
// carried through their volumes step by step, and the buttons they hide, show, enable and restyle.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/course/crawl.h"
#include "game/course/crouch_tube.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

// The volumes built at the origin below are 3 deep, so they span z from -1.5 to 1.5: kInside is
// their middle on the ground and kOutside lies 4.5 short of the near face. A body moved between
// the two changes sides in one jump, with no step on the edge.
constexpr glm::vec3 kOutside{0.0f, 0.0f, -6.0f};
constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};

// Members are initialised in the order they are declared, so the zone must stay above the
// component added to it. The two buttons are made after the component, which is why its list is
// filled in the constructor body.
struct CrawlSection : CourseFixture {
    engine::GameObject& zone = volume("CrawlZone", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    Crawl& crawl = zone.addComponent<Crawl>();
    engine::GameObject& jump = thing("JumpButton");
    engine::GameObject& roll = thing("RollButton");

    CrawlSection() { crawl.ExtraBtns = {&jump, &roll}; }
};

TEST(CrawlZone, RequestsCrawlWhileInsideAndHidesTheButtonsUntilLeaving) {
    CrawlSection c;
    auto& soldier = c.soldier(kOutside);
    c.step(2);
    c.place(soldier, kInside);
    c.step(2); // enter, then the first stay
    EXPECT_TRUE(c.player->crawl_bool);
    EXPECT_FALSE(c.shown(c.jump));
    EXPECT_FALSE(c.shown(c.roll));
    // Ten more stays check that the request lasts for as long as he is inside, not just for the
    // steps around the entry.
    c.step(10);
    EXPECT_TRUE(c.player->crawl_bool);
    c.place(soldier, kOutside);
    c.step();
    EXPECT_FALSE(c.player->crawl_bool);
    EXPECT_TRUE(c.shown(c.jump));
    EXPECT_TRUE(c.shown(c.roll));
}

// The request and the mode are separate: five steps at rest set crawl_bool but leave crawlMode()
// false. A light forward push of 0.3 for two steps is then enough to turn the mode on.
TEST(CrawlZone, StandingStillRequestsTheCrawlButTheModeWaitsForTheStick) {
    CrawlSection c;
    c.soldier(kInside);
    c.step(5);
    EXPECT_TRUE(c.player->crawl_bool);
    EXPECT_FALSE(c.player->crawlMode());
    c.stick(0.0f, 0.3f);
    c.step(2);
    EXPECT_TRUE(c.player->crawlMode());
}

TEST(CrawlZone, AnEmptyButtonListOnlyWritesTheRequest) {
    CourseFixture c;
    auto& zone = c.volume("CrawlZone", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    zone.addComponent<Crawl>();
    auto& soldier = c.soldier(kInside);
    c.step(3);
    EXPECT_TRUE(c.player->crawl_bool);
    c.place(soldier, kOutside);
    c.step();
    EXPECT_FALSE(c.player->crawl_bool);
    // An empty list is a valid set-up, so neither the entry, the stays nor the exit may log
    // anything about it.
    EXPECT_TRUE(c.log.lines().empty());
}

// Leaving one of two overlapping volumes clears the request even inside the other; the other's next
// stay sets it again.
TEST(CrawlZone, LeavingOneOfTwoOverlappingVolumesClearsUntilTheOtherStepsAgain) {
    CourseFixture c;
    auto& first = c.volume("First", {0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    // The first volume spans z from -2 to 2 and this one from 1 to 5. At z = 1.5 the soldier is in
    // both; at 3.5 he has left the first but is still well inside this one.
    auto& second = c.volume("Second", {0.0f, 0.5f, 3.0f}, {4.0f, 1.0f, 4.0f});
    auto& button = c.thing("JumpButton");
    // The first volume was made first, so its events come first in each step.
    first.addComponent<Crawl>().ExtraBtns = {&button};
    // Both lists hold the same button, so whichever volume writes last in a step decides whether
    // it shows. That is how the order of events becomes visible in the checks below.
    second.addComponent<Crawl>().ExtraBtns = {&button};
    auto& soldier = c.soldier({0.0f, 0.0f, 1.5f}); // in both
    c.step(3);
    ASSERT_TRUE(c.player->crawl_bool);
    c.place(soldier, {0.0f, 0.0f, 3.5f}); // out of the first only
    c.step();
    // The second's stay and the first's exit come in the same step, the exit last.
    EXPECT_FALSE(c.player->crawl_bool);
    EXPECT_TRUE(c.shown(button));
    // Now only the second volume still has him, so its stay is not followed by an exit and both
    // the request and the hidden button come back.
    c.step();
    EXPECT_TRUE(c.player->crawl_bool);
    EXPECT_FALSE(c.shown(button));
}

TEST(CrawlZone, ABodyWithoutThePlayerTagChangesNothing) {
    CrawlSection c;
    // The soldier stays outside throughout. He is there so that there is a player whose request
    // can be read while the crate enters, stays, leaves and enters again.
    c.soldier(kOutside);
    auto& crate = c.body("Crate", "Untagged", kOutside);
    c.step();
    c.place(crate, kInside);
    c.step(3);
    c.place(crate, kOutside);
    c.step();
    c.place(crate, kInside);
    c.step();
    EXPECT_FALSE(c.player->crawl_bool);
    EXPECT_TRUE(c.shown(c.jump));
}

// The body carries the Player tag but no controller, so the tag check alone lets it through. Its
// entry, stays and exit over eleven steps must add up to a single log line, and the buttons must
// still be showing at the end.
TEST(CrawlZone, APlayerWithoutAControllerIsReportedOnceAndPassedOver) {
    CrawlSection c;
    auto& stray = c.body("Stray", "Player", kInside);
    c.step(10);
    c.place(stray, kOutside);
    c.step();
    EXPECT_EQ(c.log.count("carries no PlayerController"), 1);
    EXPECT_TRUE(c.shown(c.jump));
}

// The zone with a fully equipped button: Button, Image and Animation on one object, plus a sprite
// for each state. The tests compare the image's sprite with lit and dim to tell which state was
// written last.
struct CrouchTube : CourseFixture {
    engine::GameObject& zone = volume("EnableCrouch", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    EnableCrouch& enable = zone.addComponent<EnableCrouch>();
    engine::GameObject& button = thing("CrouchButton");
    engine::Button& control = button.addComponent<engine::Button>();
    engine::Image& image = button.addComponent<engine::Image>();
    engine::Animation& pulse = animation(button);
    engine::Asset<engine::Sprite> lit = sprite("Lit");
    engine::Asset<engine::Sprite> dim = sprite("Dim");

    CrouchTube() {
        enable.Action_Btn = &button;
        enable.OriginalSprite = lit;
        enable.ChangeSpriteSprite = dim;
        // The control starts disabled, so finding it enabled after the entry can only be the
        // zone's doing.
        control.setEnabled(false);
    }
    // Each call allocates a new sprite, so lit and dim are distinct objects. It is static so that
    // a test without this fixture can make one too.
    static engine::Asset<engine::Sprite> sprite(const char* name) {
        engine::Sprite s;
        s.name = name;
        return std::make_shared<engine::Sprite>(s);
    }
};

TEST(EnableCrouchZone, InsideEnablesAndLightsTheButtonLeavingDimsItReenteringRestoresIt) {
    CrouchTube c;
    auto& soldier = c.soldier(kOutside);
    c.step();
    // The second pass matters because the first leaves the button disabled and dimmed: the entry
    // has to bring back the lit sprite and the animation from that state, not only from the
    // initial one.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        c.place(soldier, kInside);
        c.step(2);
        EXPECT_TRUE(c.control.enabled());
        EXPECT_EQ(c.image.sprite, c.lit);
        EXPECT_TRUE(c.pulse.isPlaying());
        c.place(soldier, kOutside);
        c.step();
        EXPECT_FALSE(c.control.enabled());
        EXPECT_EQ(c.image.sprite, c.dim);
        EXPECT_FALSE(c.pulse.isPlaying());
    }
}

TEST(EnableCrouchZone, AButtonWithoutItsComponentsIsReportedOnceAndTheRestStillWorks) {
    CourseFixture c;
    auto& zone = c.volume("EnableCrouch", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    auto& enable = zone.addComponent<EnableCrouch>();
    // This button gets an Image but no Button or Animation. Ten steps inside and the exit must
    // report the lack once, while the sprite is still written.
    auto& bare = c.thing("CrouchButton");
    auto& image = bare.addComponent<engine::Image>();
    enable.Action_Btn = &bare;
    enable.OriginalSprite = CrouchTube::sprite("Lit");
    auto& soldier = c.soldier(kInside);
    c.step(10);
    c.place(soldier, kOutside);
    c.step();
    EXPECT_EQ(c.log.count("lacks its Button Animation"), 1);
    EXPECT_EQ(image.sprite, nullptr); // the dim sprite the scene left unset
}

TEST(CrouchTubes, TheButtonWritesTheRequestAndTheFarEndClearsIt) {
    CourseFixture c;
    auto& soldier = c.soldier(kOutside);
    auto& handler = c.thing("CrouchButton").addComponent<CrouchTubes>();
    handler.soldierRef_ = c.player;
    auto& end = c.volume("CrouchDisable", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    end.addComponent<CrouchDisable>().soldierRef_ = c.player;
    c.step();

    // CrouchBtn() sets only the handler's own IsCrouch. The soldier's request changes when
    // Crouching() is called, and then at once, without a step.
    handler.CrouchBtn();
    EXPECT_TRUE(handler.IsCrouch);
    EXPECT_FALSE(c.player->Crouching_bool);

    handler.Crouching(true);
    EXPECT_TRUE(c.player->Crouching_bool);
    // The request is only a flag; the character needs steps of its own to act on it, here with no
    // stick held.
    c.step(2);
    EXPECT_TRUE(c.player->character()->isCrouching()) << "crouches standing still";

    c.place(soldier, kInside);
    c.step();
    EXPECT_FALSE(c.player->Crouching_bool);
    // The entry clears the request within its step, but he is checked for standing only after one
    // more, since the character follows the request rather than changing with it.
    c.step();
    EXPECT_FALSE(c.player->character()->isCrouching());

    handler.Crouching(true);
    handler.Crouching(false);
    EXPECT_FALSE(c.player->Crouching_bool);
}

TEST(CrouchTubes, WithoutASoldierTheButtonDoesNothing) {
    CourseFixture c;
    // soldierRef_ is left unset. The call must return without touching a soldier and without
    // logging.
    auto& handler = c.thing("CrouchButton").addComponent<CrouchTubes>();
    handler.Crouching(true);
    EXPECT_TRUE(c.log.lines().empty());
}

TEST(CrouchDisable, OnlyThePlayerClearsTheRequestAndAnotherBodyDoesNot) {
    CourseFixture c;
    c.soldier(kOutside);
    c.player->Crouching_bool = true;
    auto& end = c.volume("CrouchDisable", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    end.addComponent<CrouchDisable>().soldierRef_ = c.player;
    // A second component on the same volume hears the same entries. Its "Player entered" line,
    // checked at the end, shows that both react to the one entry that clears the request.
    end.addComponent<CrouchHandler>();
    auto& crate = c.body("Crate", "Untagged", kOutside);
    c.step();
    c.place(crate, kInside);
    c.step();
    EXPECT_TRUE(c.player->Crouching_bool);
    c.place(*c.soldierObject, kInside);
    c.step();
    EXPECT_FALSE(c.player->Crouching_bool);
    EXPECT_TRUE(c.log.contains("Player entered"));
}

} // namespace
} // namespace game::testing
