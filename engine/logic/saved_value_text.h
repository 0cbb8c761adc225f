#pragma once
// SavedValueText: writes the value of one saved key into a text when it is first shown ("7" for a
// mission number), so a label can name what the run was started with. Put it under a ShowWhenSaved to
// write only in the runs that match; nothing of the game's meaning of the key lives here.

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class Text;

class SavedValueText : public Behaviour {
public:
    std::string key;
    Ref<Text> text;

    void awake() override;
    static constexpr std::string_view kSceneName = "SavedValueText";
    static void describe(io::TypeBuilder<SavedValueText>& type);
};

} // namespace engine
