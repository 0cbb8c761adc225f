#pragma once
// CarSelectionScript: the soldier and mode selection screen. Next and Previous step the soldier
// carousel; Play stores the shown soldier under "army" and, half a second later, opens the mission
// list of the mode under "ModeValue". The mode buttons and the wallet are the economy's.

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class CarSelectionScript : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CarSelectionScript";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<CarSelectionScript>& type);

    // The soldiers, one shown at a time; each entry's object name is the soldier's identifier.
    std::vector<engine::Ref<engine::GameObject>> CarSelectionCamra;
    int CurrentcarIndex = 0;
    // Further display objects, hidden when the carousel wraps to its first soldier.
    std::vector<engine::Ref<engine::GameObject>> SnakeSkins;
    engine::Ref<engine::GameObject> UnlockDialogue;
    engine::Ref<engine::GameObject> WatchVideo_Dialogue;
    engine::Asset<engine::AudioClip> ClickSound;
    engine::Ref<engine::GameObject> Loading_image;
    engine::Ref<engine::GameObject> Characters_; // optional

    void awake() override;
    void start() override;

    void SelectNext();
    void SelectPrev();
    void PlayBtn(const std::string& name);
    void Click_Sound();
    // Back to the home screen.
    void Home_Btn();
    // These lead to scenes this game does not have; no control of the shipped scenes is bound to them.
    void Goes_Free_Mode();
    void Goes_Career_Mode();
    void Goes_Butten();
    void Back_Btn();

private:
    engine::Routine delay();
    // Shows or hides carousel entry `index`; an index past the list or an empty entry is an error line.
    void showEntry(int index, bool shown);
    void closeDialogs();
};

} // namespace game
