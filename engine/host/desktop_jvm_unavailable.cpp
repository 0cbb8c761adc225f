// A build made without a JDK: the desktop cannot start a Java VM.
#include "engine/host/desktop_jvm.h"

namespace engine {

std::unique_ptr<HostRuntime> startJvmHost(const std::string&, HostInbox&, std::string& error) {
    error = "this build has no Java support: no JDK (jni.h) was found when it was built";
    return nullptr;
}

} // namespace engine
