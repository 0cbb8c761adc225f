#pragma once
// QuietLog: mutes the log's stderr sink for the life of a test that writes error lines on purpose;
// subscribers (LogCapture) still get every line.

#include "engine/core/log.h"

namespace engine::testing {

struct QuietLog {
    QuietLog() { Log::setStderrEnabled(false); }
    ~QuietLog() { Log::setStderrEnabled(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

} // namespace engine::testing
