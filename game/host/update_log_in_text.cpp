/*
 * Subscribes to the engine log while enabled and appends each message to a text box, which is then
 * cut from the front to a fixed length. The logging_ flag gates capture without touching the
 * subscription.
 */
#include "game/host/update_log_in_text.h"

#include "engine/core/utf16.h"
#include "engine/io/type_registry.h"
#include "engine/ui/text.h"

namespace game {

// The subscribed callback holds a bare `this`, so it must be gone before the object is; 0 means
// there is nothing left to remove.
UpdateLogInText::~UpdateLogInText() {
    if (subscription_) engine::Log::unsubscribe(subscription_);
}

void UpdateLogInText::onEnable() {
    // Logged before subscribing, so this message does not come back through HandleLog. Without a
    // box, output and stack are still updated.
    if (!textBox) engine::Log::error(gameObject().path() + ": UpdateLogInText has no textBox; the log is not shown");
    subscription_ = engine::Log::subscribe(
        [this](std::string_view text, std::string_view stackText, engine::LogType type) { HandleLog(text, stackText, type); });
}

void UpdateLogInText::onDisable() {
    engine::Log::unsubscribe(subscription_);
    subscription_ = 0;
}

void UpdateLogInText::HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogType) {
    // Messages that arrive while paused are dropped, not queued, and leave output and stack
    // unchanged.
    if (!logging_) return;
    output = logString;
    stack = stackTrace;
    engine::Text* box = textBox.get();
    if (!box) return;
    box->text.append(logString).append("\n");
    clearFromTop();
}

// With 5003 units the first 3 go, wherever they fall, so the oldest line may lose its beginning.
void UpdateLogInText::clearFromTop() {
    engine::Text* box = textBox.get();
    if (!box) return;
    const std::size_t length = engine::utf16Length(box->text);
    if (length <= kShownUnits) return;
    // A character whose two code units straddle the cut stays whole: the text keeps one unit more.
    box->text.erase(0, engine::utf8BytesWithinUtf16Units(box->text, length - kShownUnits));
}

void UpdateLogInText::clearAllLog() {
    if (engine::Text* box = textBox.get()) box->text.clear();
}

void UpdateLogInText::PauseLog(engine::Text* txt) {
    // Capture is flipped before the label is checked, so a missing label does not stop the switch.
    const bool wasLogging = logging_;
    logging_ = !logging_;
    if (txt)
        txt->text = wasLogging ? "Resume" : "Pause";
    else
        engine::Log::error(gameObject().path() + ": PauseLog was given no label to show \"Pause\" or \"Resume\"");
}

void UpdateLogInText::ResumeLog() { logging_ = !logging_; }

// Kept for the buttons that bind them; the console has nothing of its own to show or hide.
void UpdateLogInText::HideLogger() {}
void UpdateLogInText::ShowLogger() {}

// The line reaches the box through the log subscription, so it is dropped while capture is paused.
void UpdateLogInText::LogSomehtig(const std::string& log) { engine::Log::info(log); }

void UpdateLogInText::describe(engine::io::TypeBuilder<UpdateLogInText>& type) {
    SCENE_REQUIRED(type, textBox);
    SCENE_FIELDS(type, output, stack);
    SCENE_HANDLERS(type, clearAllLog, PauseLog, ResumeLog, HideLogger, ShowLogger, LogSomehtig);
}

} // namespace game
