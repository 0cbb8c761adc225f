#include "game/host/register_host.h"

#include "engine/io/type_registry.h"
#include "game/host/recive_android_msg_util.h"
#include "game/host/send_msg_android_util.h"

namespace game {

void registerHostTypes(engine::io::TypeRegistry& registry) {
    registry.describe<SendMsgAndroidUtil>("SendMsgAndroidUtil");
    registry.describe<ReciveAndroidMsgUtil>("ReciveAndroidMsgUtil");
}

} // namespace game
