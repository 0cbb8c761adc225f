#pragma once
// What every game behaviour reaches through its engine: the saved state, the host bridge, and the
// small helpers for references the scene may have left unset.

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/store/saved_state.h"
#include "game/host/send_msg_android_util.h"

namespace game {

// The saved state of the run. Without one installed (a set-up fault) it writes one error line and
// hands out a store that lives in memory only.
engine::SavedState& prefs(engine::Engine& engine);

// The scene's host bridge, or nullptr when the scene has none: callers then skip their message.
inline SendMsgAndroidUtil* host(engine::Engine& engine) { return SendMsgAndroidUtil::Instance(engine); }

// Shows or hides the object a field refers to; an unset field writes one error line naming the field.
void setShown(const engine::Component& owner, const engine::Ref<engine::GameObject>& object, std::string_view field, bool shown);

// The error line for a reference the scene left unset.
void missingReference(const engine::Component& owner, std::string_view field);

// The same inside a member function, for a member field, which names itself as SCENE_FIELDS names
// fields: SET_SHOWN(MainPanel, false); MISSING_REFERENCE(player). A name that is not a member in
// scope does not compile.
#define SET_SHOWN(member, shown) ::game::setShown(*this, member, #member, shown)
#define MISSING_REFERENCE(member) (static_cast<void>(member), ::game::missingReference(*this, #member))

// A number as the game shows it: whole numbers without a decimal point, no separators, fractions with
// only the digits needed ("2", "4050", "150.5").
std::string decimalText(float value);
std::string decimalText(int value);

} // namespace game
