#pragma once
// TextWhenShown: writes a fixed line into a text when it is first shown, so that one scene serving several
// modes can word a shared label (an objective, a caption) for the run it plays. Put it under a ShowWhenSaved
// to write only in the runs that match; nothing of the game's meaning of the line lives here.

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class Text;

class TextWhenShown : public Behaviour {
public:
    Ref<Text> text;
    std::string value;

    void awake() override;
    static constexpr std::string_view kSceneName = "TextWhenShown";
    static void describe(io::TypeBuilder<TextWhenShown>& type);
};

} // namespace engine
