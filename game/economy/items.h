#pragma once
// Items_: an unlockable button of the selection screen (the mode buttons among them). It shows its
// lock as its saved unlock says, and on a press either selects itself under "ModeValue" (open) or
// asks the wallet for the cash offer or the video offer (locked). Prices and payment are the wallet's.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class CurrentCash;

class Items_ : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Items_";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Items_>& type);

    enum class Item_to_Pick { simple = 0, coins = 1, rewarded = 2 };

    Item_to_Pick Items_Value = Item_to_Pick::simple;
    float cost_ = 0.0f;
    engine::Ref<CurrentCash> Current_Cash_Instance;
    // The lock overlay: a direct child of the item, so that the wallet names the item as its parent.
    engine::Ref<engine::GameObject> Child_;

    void start() override;

    void Button_Click();
};

} // namespace game
