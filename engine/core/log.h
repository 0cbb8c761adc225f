#pragma once
// The engine's log: info, warning and error lines, delivered to every subscriber and (unless muted) to
// stderr. Texts are UTF-8 and pass through unchanged. The log is process-wide, like stderr itself: any
// code may write to it, and the on-screen console, the app's --log file and tests subscribe to it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error };

// Where a line was written; filled by the compiler at the call site (gcc and clang alike).
struct SourcePlace {
    const char* file = __builtin_FILE();
    const char* function = __builtin_FUNCTION();
    int line = __builtin_LINE();
};

std::string_view logTypeName(LogType type);

class Log {
public:
    // Receives each line: its text, a stack text (where it was written) and its type.
    using Subscriber = std::function<void(std::string_view text, std::string_view stack, LogType type)>;

    static void info(std::string_view text, SourcePlace where = {});
    static void warning(std::string_view text, SourcePlace where = {});
    static void error(std::string_view text, SourcePlace where = {});
    static void write(LogType type, std::string_view text, std::string_view stack);

    // Returns an id for unsubscribe(). Subscribers are called in the order they subscribed.
    static int subscribe(Subscriber subscriber);
    static void unsubscribe(int id);

    // The stderr sink is on by default; tests and headless tools may mute it.
    static void setStderrEnabled(bool enabled);
};

// Collects every log line written while it lives; for tests and for input scripts' `expect log`.
class LogCapture {
public:
    struct Line {
        std::string text;
        LogType type;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line so far contains `fragment`.
    bool contains(std::string_view fragment) const;
    // How many lines so far contain `fragment`.
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_;
};

} // namespace engine
