/*
 * Play and the answers to Exit click first and then act, and the two remaining panel buttons only
 * click. Play raises the loading image, tells the host if there is one, and asks for the Garage
 * scene; a yes to Exit flushes the stored values and then asks the application to quit.
 */
#include "game/menus/home.h"

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/platform/platform.h"
#include "game/common/game_services.h"
#include "game/menus/menu_sound.h"

namespace game {

// Returns game time to normal speed, whatever scale was in force before this screen.
void Home::awake() { engine().time().setTimeScale(1.0f); }

void Home::click() { playOnMainCamera(*this, clickSound, "clickSound"); }

void Home::PlayButton_OnClickListener() {
    click();
    SET_SHOWN(Loading_, true);
    // The host is optional; without one the game starts all the same.
    if (auto* h = host(engine())) h->ClickStartGameBtn();
    engine().scenes().load("Garage");
}

void Home::MoreButton_OnClickListener() { click(); }
void Home::FeedbackButton_OnClickListener() { click(); }
// A yes that left the game running would be a plain fault: the progress is committed, then the game ends.
void Home::Exit_YesButton_OnClickListener() {
    click();
    prefs(engine()).flush();
    if (auto* app = engine().service<engine::Application>())
        app->quit();
    else
        engine::Log::error(gameObject().path() + ": Exit has no application to quit");
}
void Home::Exit_NoButton_OnClickListener() { click(); }
void Home::SendFeedbackMail() {}
void Home::policy_() {}

void Home::describe(engine::io::TypeBuilder<Home>& type) {
    SCENE_FIELDS(type, clickSound, Loading_);
    SCENE_HANDLERS(type, PlayButton_OnClickListener, MoreButton_OnClickListener, FeedbackButton_OnClickListener, Exit_YesButton_OnClickListener, Exit_NoButton_OnClickListener, SendFeedbackMail, policy_);
}

} // namespace game
