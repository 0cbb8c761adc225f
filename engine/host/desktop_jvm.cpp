/*
 * Finds a Java library on disk, opens it at run time and starts the process's Java VM from it.
 * desktopJavaVm() guards the single attempt with a mutex and keeps its outcome, VM or error text,
 * in one static record, so later calls get the same answer. startJvmHost() builds a JniHost on top
 * of that VM.
 */
#include "engine/host/desktop_jvm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>

#include <jni.h>

#include "engine/host/jni_host.h"

namespace engine {

namespace {

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

std::filesystem::path serverLibrary(const std::filesystem::path& javaHome) { return javaHome / "lib" / "server" / "libjvm.so"; }

// The JDK whose `java` the PATH finds: /usr/bin/java links to .../java-17-openjdk-amd64/bin/java.
std::optional<std::filesystem::path> javaHomeOnPath() {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::stringstream entries(path);
    for (std::string dir; std::getline(entries, dir, ':');) {
        // An empty entry would give the bare relative path "java", which is looked up in the
        // working directory.
        if (dir.empty()) continue;
        std::error_code ec;
        // Resolves the links, so that going up two levels from bin/java lands in the JDK itself
        // and not in /usr. A missing file sets `ec`, and the search goes on with the next entry.
        const auto java = std::filesystem::canonical(std::filesystem::path(dir) / "java", ec);
        if (!ec) return java.parent_path().parent_path();
    }
    return std::nullopt;
}

struct StartedVm {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    std::string error; // why the one attempt failed
    bool tried = false;
};

StartedVm& started() {
    static StartedVm s;
    return s;
}

// Returns nullptr with `error` set at the first step that fails. desktopJavaVm() calls it at most
// once, with the mutex held.
JavaVM* start(const std::string& classPath, std::string& error) {
    void* library = nullptr;
    std::string looked;
    for (const auto& candidate : libjvmCandidates()) {
        // Collects each path tried, so that the error can show the full list.
        looked += (looked.empty() ? "" : ", ") + candidate.string();
        library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        // The first library that opens is final: if it lacks the entry point or its VM does not
        // start, the later candidates are not tried.
        if (library) break;
    }
    if (!library) {
        error = "no Java VM found (looked for " + looked + "); install a JDK or set JAVA_HOME";
        return nullptr;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) {
        error = "the Java library has no JNI_CreateJavaVM";
        return nullptr;
    }
    std::string fullPath = classPath;
#ifdef BOOTCAMP_HOST_CLASSES
    // The separator is added only after a non-empty class path, so the result has no empty entry
    // in front.
    fullPath += (fullPath.empty() ? "" : ":") + std::string(BOOTCAMP_HOST_CLASSES);
#endif
    std::string classPathOption = "-Djava.class.path=" + fullPath;
    // -Xrs: the game, not Java, answers Ctrl-C and the other signals a terminal sends.
    std::string reduceSignals = "-Xrs";
    // The options point into the two strings above, which must stay alive and unchanged until
    // `create` returns.
    JavaVMOption options[] = {{classPathOption.data(), nullptr}, {reduceSignals.data(), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (const jint code = create(&vm, &env, &args); code != JNI_OK) {
        error = "the Java VM did not start (JNI error " + std::to_string(code) + ")";
        return nullptr;
    }
    return vm;
}

} // namespace

std::vector<std::filesystem::path> libjvmCandidates() {
    std::vector<std::filesystem::path> candidates;
    // A JAVA_HOME that is set but empty is passed over like a missing one. No candidate is checked
    // for existence here; opening it in start() is the test.
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) candidates.push_back(serverLibrary(home));
    candidates.push_back(serverLibrary("/usr/lib/jvm/default-java"));
    if (auto home = javaHomeOnPath()) candidates.push_back(serverLibrary(*home));
#ifdef BOOTCAMP_BUILD_LIBJVM
    candidates.emplace_back(BOOTCAMP_BUILD_LIBJVM);
#endif
    return candidates;
}

JavaVM_* desktopJavaVm(const std::string& classPath, std::string& error) {
    StartedVm& s = started();
    // Held during the whole start, so a second thread waits for the result instead of trying to
    // create another VM.
    std::lock_guard lock(s.mutex);
    if (!s.tried) {
        // Set before the attempt and never cleared, so a failure is final for the process and a
        // later call's `classPath` has no effect.
        s.tried = true;
        s.vm = start(classPath, s.error);
    }
    // Every failed call gets the stored reason, not just the first; on success `error` is left as
    // it was.
    if (!s.vm) error = s.error;
    return s.vm;
}

std::unique_ptr<HostRuntime> startJvmHost(const std::string& classPath, HostInbox& inbox, std::string& error) {
    JavaVM* vm = desktopJavaVm(classPath, error);
    if (!vm) return nullptr;
    return std::make_unique<JniHost>(vm, inbox);
}

} // namespace engine
