/*
 * Sets the lock from the saved flags once, in start(); after that a press goes by whether the lock
 * is showing. Because the wallet hides the lock when the item is paid for, the very next press
 * selects the item without the flags being read again. A locked press hands the lock to the wallet
 * and opens the matching offer.
 */
#include "game/economy/items.h"

#include "engine/io/type_registry.h"
#include "game/common/game_services.h"
#include "game/economy/current_cash.h"

namespace game {

void Items_::start() {
    auto& store = prefs(engine());
    const std::string& name = gameObject().name();
    const int video = store.getInt(name + "_Text_video");
    const int cash = store.getInt(name + "_Text_Cash");
    switch (Items_Value) {
    case Item_to_Pick::simple: SET_SHOWN(Child_, false); break;
    // Each kind heeds its own flag only: a coins item with a saved video unlock but no cash one
    // stays locked.
    case Item_to_Pick::coins: SET_SHOWN(Child_, cash != 1); break;
    case Item_to_Pick::rewarded: SET_SHOWN(Child_, video != 1); break;
    }
    engine::Log::info(decimalText(video) + "vidd");
    engine::Log::info(decimalText(cash) + "cash");
}

void Items_::Button_Click() {
    CurrentCash* wallet = Current_Cash_Instance.get();
    engine::GameObject* lock = Child_.get();
    // An item with no lock object counts as open.
    if (lock && lock->activeInHierarchy()) {
        if (wallet && Items_Value == Item_to_Pick::rewarded) {
            wallet->HidingObject_Name(lock);
            wallet->Show_Rewarded_VideoAd();
        } else if (wallet && Items_Value == Item_to_Pick::coins) {
            // The lock goes first, since UnlockItem() returns at once when none is recorded.
            wallet->HidingObject_Name(lock);
            wallet->UnlockItem(cost_);
        }
    } else {
        auto& store = prefs(engine());
        store.setString("ModeValue", gameObject().name());
        store.flush();
    }
    if (wallet)
        wallet->ClickSound();
    else
        MISSING_REFERENCE(Current_Cash_Instance);
}

void Items_::describe(engine::io::TypeBuilder<Items_>& type) {
    using Kind = Item_to_Pick;
    type.field("Items_Value", &Items_::Items_Value, {{"simple", Kind::simple}, {"coins", Kind::coins}, {"rewarded", Kind::rewarded}});
    SCENE_FIELDS(type, cost_, Current_Cash_Instance, Child_);
    SCENE_HANDLERS(type, Button_Click);
}

} // namespace game
