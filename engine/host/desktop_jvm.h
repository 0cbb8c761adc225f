#pragma once
// The desktop's Java VM for `--host jvm`: libjvm is opened at run time (JAVA_HOME, the system's default
// JDK, the JDK of `java` on the PATH, then the JDK the game was built with), so the game builds and runs
// without Java unless this host is chosen. One VM per process: Java cannot start a second one, so the
// first start fixes the class path for the life of the process.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/host.h"

struct JavaVM_;

namespace engine {

class HostInbox;

// Where libjvm is looked for, in order.
std::vector<std::filesystem::path> libjvmCandidates();

// The process's Java VM, started on the first call with `classPath` (entries joined by ':') plus the
// folder of the game's own host classes; nullptr with `error` saying why when none can be started.
JavaVM_* desktopJavaVm(const std::string& classPath, std::string& error);

// A JniHost on the desktop VM, or nullptr with `error` (no Java VM, or a build without Java).
std::unique_ptr<HostRuntime> startJvmHost(const std::string& classPath, HostInbox& inbox, std::string& error);

} // namespace engine
