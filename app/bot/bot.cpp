/*
 * Plays one level from start to end, one call of beforeFrame per frame. That call finds the
 * scene's route and hands it to play, which first gets the start buttons pressed, then checks the
 * current waypoint and passes the travelling to the walker for a soldier or to the driver for
 * anything else. next_ is the index of the waypoint being headed for, and it equals the waypoint
 * count once all are reached. When the route disappears after a level was found, the result is
 * reported and the bot stops for good.
 */
#include "app/bot/bot.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "app/bot/bot_route.h"
#include "engine/core/engine.h"
#include "engine/store/saved_state.h"
#include "game/level/timer.h"
#include "game/vehicles/road_route.h"
#include "packages/character/third_person_controller.h"

namespace app {

// The driver and walker take hands_, and the walker takes the member report_, since the parameter
// has been moved from. Members are built in declaration order, so both must stay declared ahead of
// them.
Bot::Bot(engine::Engine& engine, engine::Input& input, engine::SavedState& store, Report report)
    : engine_(engine), store_(store), report_(std::move(report)), hands_(engine, input), driver_(engine, hands_),
      walker_(engine, hands_, report_) {}

double Bot::now() const { return engine_.time().time(); }

void Bot::beforeFrame() {
    if (finished_) return;
    hands_.beforeFrame();
    BotRoute* route = route_.get();
    if (!route) {
        if (!levelScene_.empty()) levelLeft();
        route = engine_.activeScene().findFirst<BotRoute>();
        if (!route) return;
        route_ = engine::Ref<BotRoute>(route);
        // The route is followed in the world, wherever the level placed the course that carries it; a
        // driving route follows the mission's road, whose points the HUD's arrow shows too.
        const auto* road = route->getComponent<game::RoadRoute>();
        route->placeInWorld(road ? road->points : std::vector<glm::vec3>{});
        levelScene_ = engine_.scenes().activeSceneName();
        report_(fmt::format("bot: playing {} ({} waypoints)", route->gameObject().path(), route->waypoints().size()));
    }
    play(*route);
    if (!touchErrorTold_ && !hands_.touchError().empty()) {
        touchErrorTold_ = true;
        report_("bot: error: with fingers only, " + hands_.touchError());
    }
}

bool Bot::startLevel(BotRoute& route) {
    // A button not pressable yet (a fade, a dialog on top) is tried again the next frame.
    const auto press = [this](engine::GameObject* button, bool& pressed) {
        // A missing, hidden or already pressed button does not hold up play.
        if (pressed || !button || !button->activeInHierarchy()) return false;
        if ((pressed = hands_.tap(*button))) report_("bot: pressed " + button->path());
        return true;
    };
    // The || keeps the order: confirm is not tried while dismiss still shows unpressed.
    return press(route.dismiss.get(), dismissed_) || press(route.confirm.get(), confirmed_);
}

// Needs next_ to be a valid index. On foot, with a leg from (0, 0) to (10, 0) and radius 1, a
// soldier at (10.5, 3) is outside the radius, but the dot product is 0.5 * 10 = 5, so the point
// counts.
bool Bot::reached(const BotRoute& route, glm::vec3 at, bool onFoot) const {
    const glm::vec2 point = ground(route.waypoints()[next_]);
    if (glm::distance(ground(at), point) < route.radius) return true;
    if (!onFoot) return false;
    // On foot the soldier goes straight at the point, so being past it along the leg means he crossed it.
    const glm::vec2 from = next_ == 0 ? legStart_ : ground(route.waypoints()[next_ - 1]);
    return glm::dot(ground(at) - point, point - from) > 0.0f;
}

void Bot::play(BotRoute& route) {
    if (startLevel(route)) return;
    engine::GameObject* mover = route.mover.get();
    if (!mover || !mover->activeInHierarchy()) return;
    if (!playing_) {
        playing_ = true;
        startedAt_ = now();
        legStart_ = ground(mover->transform().position());
        if (auto* timer = engine_.activeScene().findFirst<game::Timer>())
            limit_ = timer->minutes * 60.0 + timer->seconds + std::ceil(timer->miliseconds / 100.0);
    }
    auto* soldier = mover->getComponent<packages::ThirdPersonController>();
    // Taken before next_ advances, so the driver's release below runs just once, in the frame that
    // reaches the last waypoint.
    const bool more = next_ < route.waypoints().size();
    if (more && !walker_.busy() && reached(route, mover->transform().position(), soldier != nullptr)) {
        const std::string& actions = route.actionFor(next_);
        report_(fmt::format("bot: waypoint {}/{} at {:.1f} s{}{}", next_ + 1, route.waypoints().size(), now() - startedAt_,
                            actions.empty() ? "" : ": ", actions));
        if (soldier) walker_.arrive(route, next_);
        // Fixes the time at the last waypoint; levelLeft fills used_ in only if it is still 0.
        if (++next_ == route.waypoints().size()) used_ = now() - startedAt_;
    }
    if (soldier) {
        // After the last waypoint the walker may still be busy, so it is steered with no target
        // until it is done.
        if (next_ < route.waypoints().size() || walker_.busy())
            walker_.steer(*soldier, next_ < route.waypoints().size() ? &route.waypoints()[next_] : nullptr);
        else
            walker_.release();
        return;
    }
    if (next_ < route.waypoints().size())
        driver_.steer(route, next_, legStart_);
    else if (more)
        driver_.release(route);
}

void Bot::levelLeft() {
    driver_.letGo();
    walker_.release();
    if (playing_ && used_ == 0.0) used_ = now() - startedAt_;
    const std::string outcome = store_.getString("LevelEnd");
    report_(fmt::format("bot: outcome {} in {}; {:.1f} s used of {:.0f} s ({:.0f} %)", outcome.empty() ? "none" : outcome,
                        levelScene_, used_, limit_, limit_ > 0.0 ? 100.0 * used_ / limit_ : 0.0));
    finished_ = true;
}

} // namespace app
