#pragma once
// The menus' button click: a clip played once on the main camera's audio source, mixed over whatever
// plays there. A scene without a main camera or without a source on it gets one error line per click.

#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/engine.h"

namespace game {

void playOnMainCamera(const engine::Component& owner, const engine::Asset<engine::AudioClip>& clip, std::string_view field);

} // namespace game
