#include "game/economy/register_economy.h"

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/economy/change_skin.h"
#include "game/economy/current_cash.h"
#include "game/economy/items.h"

namespace game {

void registerEconomyTypes(engine::io::TypeRegistry& registry) {
    using Kind = Items_::Item_to_Pick;
    registry.add<Items_>("Items_")
        .field("Items_Value", &Items_::Items_Value, {{"simple", Kind::simple}, {"coins", Kind::coins}, {"rewarded", Kind::rewarded}})
        .field("cost_", &Items_::cost_)
        .field("Current_Cash_Instance", &Items_::Current_Cash_Instance)
        .field("Child_", &Items_::Child_)
        .handler("Button_Click", &Items_::Button_Click);

    using C = CurrentCash;
    registry.add<C>("CurrentCash")
        .field("Cash_Text", &C::Cash_Text)
        .field("Current_Cash", &C::Current_Cash)
        .field("UnlockDialogue", &C::UnlockDialogue)
        .field("Coin_Text_Dialogue", &C::Coin_Text_Dialogue)
        .field("Unlocked_", &C::Unlocked_)
        .field("NotEnoughCash_", &C::NotEnoughCash_)
        .field("Success_", &C::Success_)
        .field("WatchVideoDialogue", &C::WatchVideoDialogue)
        .field("VideoAdType", &C::VideoAdType)
        .field("NoVideoAvailable_", &C::NoVideoAvailable_)
        .handler("UnlockItem", &C::UnlockItem)
        .handler("HidingObject_Name", &C::HidingObject_Name)
        .handler("Unlock_Button", &C::Unlock_Button)
        .handler("Cancel", &C::Cancel)
        .handler("Show_Rewarded_VideoAd", &C::Show_Rewarded_VideoAd)
        .handler("WatchRewardedVideo_Ad", &C::WatchRewardedVideo_Ad)
        .handler("Rewarding_Player", &C::Rewarding_Player)
        .handler("Get_Current_Change_Instance", &C::Get_Current_Change_Instance)
        .handler("ClickSound", &C::ClickSound);

    registry.add<ChangeSkin>("ChangeSkin")
        .field("character_Body", &ChangeSkin::character_Body)
        .field("Changing_mats", &ChangeSkin::Changing_mats)
        .field("Dialogues_", &ChangeSkin::Dialogues_)
        .handler("ChangeSkin_", &ChangeSkin::ChangeSkin_)
        .handler("TempChangeSkin_", &ChangeSkin::TempChangeSkin_);
}

} // namespace game
