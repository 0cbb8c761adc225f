#pragma once
// The bridge to the application that hosts the game. On Android the host is a Java object created by
// class name and called with one text; on the desktop there is none (creation fails), or a recording
// host that writes every message it receives as one line of a file. Incoming host calls are not
// here: the app delivers them to scene objects between frames.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One host-side object; `call` is synchronous and returns nothing.
class HostObject {
public:
    virtual ~HostObject() = default;
    virtual void call(std::string_view method, std::string_view text) = 0;
};

class HostRuntime {
public:
    virtual ~HostRuntime() = default;
    // A new object of the host class, made with no arguments; nullptr when the class cannot be made.
    virtual std::shared_ptr<HostObject> create(std::string_view className) = 0;
};

// The desktop without a host: every creation fails.
class NoHost final : public HostRuntime {
public:
    std::shared_ptr<HostObject> create(std::string_view) override { return nullptr; }
};

// Creation succeeds; every message becomes one line of the file (when given), of `messages()` and of
// the log ("host message: TEXT").
class RecordingHost final : public HostRuntime {
public:
    RecordingHost() = default;
    explicit RecordingHost(const std::filesystem::path& file);

    std::shared_ptr<HostObject> create(std::string_view className) override;
    const std::vector<std::string>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }
    int created() const { return created_; }
    bool fileOpen() const { return file_.is_open(); }

private:
    class Recorder;
    void record(std::string_view text);

    std::ofstream file_;
    std::vector<std::string> messages_;
    int created_ = 0;
};

} // namespace engine
