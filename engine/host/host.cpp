#include "engine/host/host.h"

#include "engine/core/log.h"

namespace engine {

class RecordingHost::Recorder final : public HostObject {
public:
    explicit Recorder(RecordingHost& host) : host_(host) {}
    void call(std::string_view, std::string_view text) override { host_.record(text); }

private:
    RecordingHost& host_;
};

RecordingHost::RecordingHost(const std::filesystem::path& file) : file_(file, std::ios::out | std::ios::trunc) {
    if (!file_) Log::error("cannot write the host log \"" + file.string() + "\"");
}

std::shared_ptr<HostObject> RecordingHost::create(std::string_view) {
    ++created_;
    return std::make_shared<Recorder>(*this);
}

void RecordingHost::record(std::string_view text) {
    messages_.emplace_back(text);
    // Input scripts check what the host heard through the log.
    Log::info("host message: " + std::string(text));
    if (file_.is_open()) {
        file_ << text << '\n';
        file_.flush();
        // A full disk fails every later write too: one line says so, and the messages stay in memory.
        if (!file_) {
            Log::error("cannot write the host log any more; later messages are not written");
            file_.close();
        }
    }
}

} // namespace engine
