/*
 * Formats each log line for stderr and hands it to the subscribers, all through one process-wide
 * state. The three level functions turn the call site into a stack text and meet in Log::write,
 * which holds the delivery rules. LogCapture is itself a subscriber for as long as it lives.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

struct Entry {
    int id;
    Log::Subscriber subscriber;
};

struct LogState {
    std::vector<Entry> subscribers;
    int nextId = 1;
    bool toStderr = true;
    // Above zero while subscribers are being called.
    int depth = 0;
};

// Built on the first call, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

std::string stackText(const SourcePlace& where) {
    return fmt::format("{} ({}:{})", where.function, where.file, where.line);
}

} // namespace

std::string_view logTypeName(LogType type) {
    switch (type) {
    case LogType::Info: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    }
    return "info";
}

void Log::info(std::string_view text, SourcePlace where) { write(LogType::Info, text, stackText(where)); }
void Log::warning(std::string_view text, SourcePlace where) { write(LogType::Warning, text, stackText(where)); }
void Log::error(std::string_view text, SourcePlace where) { write(LogType::Error, text, stackText(where)); }

void Log::write(LogType type, std::string_view text, std::string_view stack) {
    LogState& s = state();
    if (s.toStderr) {
        std::string line = fmt::format("[{}] {}\n", logTypeName(type), text);
        // Written by length, not as a format string, so a '%' or a zero byte in the text goes out
        // as it is.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // A subscriber that writes to the log while handling a line would otherwise recurse without end.
    if (s.depth > 0) return;
    ++s.depth;
    // Copy: a subscriber may unsubscribe itself or others while being called.
    std::vector<Entry> current = s.subscribers;
    // One subscribed during this loop first hears the next line; one unsubscribed during it still
    // gets this line from the copy.
    for (const Entry& e : current) e.subscriber(text, stack, type);
    --s.depth;
}

int Log::subscribe(Subscriber subscriber) {
    LogState& s = state();
    // Ids only count up, so an old id does not come to name a later subscriber.
    int id = s.nextId++;
    s.subscribers.push_back({id, std::move(subscriber)});
    return id;
}

void Log::unsubscribe(int id) {
    auto& subs = state().subscribers;
    std::erase_if(subs, [id](const Entry& e) { return e.id == id; });
}

void Log::setStderrEnabled(bool enabled) { state().toStderr = enabled; }
LogCapture::LogCapture() {
    id_ = Log::subscribe([this](std::string_view text, std::string_view, LogType type) {
        // The view is copied into a string because the capture outlives the call that passed it.
        lines_.push_back({std::string(text), type});
    });
}

LogCapture::~LogCapture() { Log::unsubscribe(id_); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: "a a" adds one for "a", and an empty fragment matches every line.
int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

} // namespace engine
