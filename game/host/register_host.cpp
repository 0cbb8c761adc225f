/*
 * Registers the five host bridge behaviours in a single call; a behaviour missing from this list
 * is not made known to scene files from here.
 */
#include "game/host/register_host.h"

#include "engine/io/type_registry.h"
#include "game/host/debug_console_key.h"
#include "game/host/game_custome_events.h"
#include "game/host/recive_android_msg_util.h"
#include "game/host/send_msg_android_util.h"
#include "game/host/update_log_in_text.h"

namespace game {

void registerHostTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<SendMsgAndroidUtil, ReciveAndroidMsgUtil, Game_Custome_Events, UpdateLogInText,
                          DebugConsoleKey>();
}

} // namespace game
