#pragma once
// UpdateLogInText: mirrors the engine's log into an on-screen text, so the game's debug lines can be
// read on a device. The text itself is the only buffer, one line per message, oldest first, trimmed
// to its newest 5000 UTF-16 code units (never half a character). Buttons pause and resume capture,
// clear the text and write a line of one's own.

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/core/log.h"

namespace engine {
class Text;
}

namespace game {

class UpdateLogInText : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "UpdateLogInText";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<UpdateLogInText>& type);

    static constexpr std::size_t kShownUnits = 5000;

    engine::Ref<engine::Text> textBox;
    std::string output; // the last message received
    std::string stack;  // its stack text; never shown

    ~UpdateLogInText() override;

    void onEnable() override;
    void onDisable() override;

    void clearAllLog();
    // Flips capture; the button's label `txt` then offers the other action ("Resume" while paused).
    void PauseLog(engine::Text* txt);
    // Flips capture too, leaving every label as it is.
    void ResumeLog();
    void HideLogger();
    void ShowLogger();
    void LogSomehtig(const std::string& log);

    bool logging() const { return logging_; }

private:
    void HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogType type);
    void clearFromTop();

    bool logging_ = true;
    int subscription_ = 0;
};

} // namespace game
