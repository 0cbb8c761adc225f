#pragma once
// Crawl: the trigger volume over a crawl section. While the player stays inside, his crawl request is
// on and the zone's extra on-screen buttons are hidden; leaving the volume clears the request and shows
// the buttons again. Whether he really crawls (on the ground, unblocked, moving) is PlayerController's.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/course/zone_support.h"

namespace game {

class Crawl : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Crawl";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Crawl>& type);

    std::vector<engine::Ref<engine::GameObject>> ExtraBtns;

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // Writes the request and hides (inside) or shows the buttons, for a body tagged "Player".
    void request(engine::Collider& other, bool inside);

    ErrorOnce noController_;
};

} // namespace game
