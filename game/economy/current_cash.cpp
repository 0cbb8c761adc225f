/*
 * Runs the unlock dialog against the saved balance, which is read from the preferences whenever it
 * is needed and not cached here. An item first records its lock through HidingObject_Name(), then
 * opens the cash or the video offer; the confirming step finds the item again as that lock's
 * parent. Either way of paying hides the lock, saves a flag under the item's name and puts that
 * name in "ModeValue". A video answer can come much later, so its lock is kept apart in
 * videoLock_.
 */
#include "game/economy/current_cash.h"

#include "engine/audio/audio_source.h"
#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/records/record_book.h"
#include "game/economy/change_skin.h"

namespace game {

namespace {

// For references a scene may leave empty: an unset one is passed over without an error line.
void showOptional(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

} // namespace

void CurrentCash::start() {
    auto& store = prefs(engine());
    store.setString("ModeValue", "");
    store.flush();
    // The flag is saved in the same flush as the starting amount, so later visits keep the balance
    // the player has left, and changing Current_Cash no longer affects an installation already
    // paid.
    if (store.getInt("First__Time_Cash") != 1) {
        store.setFloat("total_cash", Current_Cash);
        store.setInt("First__Time_Cash", 1);
        store.flush();
    }
    showBalance(store.getFloat("total_cash"));
}

void CurrentCash::showBalance(float balance) {
    if (auto* label = Cash_Text.get())
        label->text = decimalText(balance);
    else
        MISSING_REFERENCE(Cash_Text);
}

engine::GameObject* CurrentCash::item() const {
    engine::GameObject* lock = Hiding_Object.get();
    return lock ? lock->parent() : nullptr;
}

void CurrentCash::HidingObject_Name(engine::GameObject* name) { Hiding_Object = name; }

void CurrentCash::UnlockItem(float RecieveAmount) {
    engine::GameObject* lock = Hiding_Object.get();
    // A hidden lock means the item is already open, so no offer is made. The lock must have been
    // recorded before this call.
    if (!lock || !lock->activeInHierarchy()) return;
    showOptional(UnlockDialogue, true);
    SET_SHOWN(Unlocked_, true);
    SET_SHOWN(NotEnoughCash_, false);
    SET_SHOWN(WatchVideoDialogue, false);
    SET_SHOWN(Success_, false);
    // Kept for Unlock_Button(), whose press carries no price of its own.
    RequiredAmount = RecieveAmount;
    if (auto* label = Coin_Text_Dialogue.get())
        label->text = decimalText(RequiredAmount);
    else
        MISSING_REFERENCE(Coin_Text_Dialogue);
}

void CurrentCash::Unlock_Button() {
    auto& store = prefs(engine());
    const float balance = store.getFloat("total_cash");
    // An exact balance is enough: 500 against a price of 500 goes through and leaves 0.
    if (RequiredAmount <= balance) {
        store.setFloat("total_cash", balance - RequiredAmount);
        addCashSpent(store, RequiredAmount);
        store.flush();
        showBalance(store.getFloat("total_cash"));
        engine::GameObject* bought = item();
        if (engine::GameObject* lock = Hiding_Object.get()) {
            lock->setActive(false);
            if (bought) {
                // Items_::start() reads this key back: an item named "Desert" gets
                // "Desert_Text_Cash" set to 1, and a coins item then hides its lock on the next
                // start.
                const std::string key = bought->name() + "_Text_Cash";
                store.setInt(key, 1);
                store.flush();
                engine::Log::info(key);
            } else {
                engine::Log::error(lock->path() + ": the paid lock has no item above it to record the purchase under");
            }
        }
        showOptional(UnlockDialogue, true);
        SET_SHOWN(Success_, true);
        SET_SHOWN(Unlocked_, false);
        SET_SHOWN(NotEnoughCash_, false);
        SET_SHOWN(WatchVideoDialogue, false);
        // The bought item is selected at once.
        if (bought) store.setString("ModeValue", bought->name());
    } else {
        SET_SHOWN(Unlocked_, false);
        SET_SHOWN(WatchVideoDialogue, false);
        SET_SHOWN(NotEnoughCash_, true);
        // A refused purchase also drops any earlier selection; the balance and the lock stay
        // unchanged.
        store.setString("ModeValue", "");
    }
    store.flush();
    ClickSound();
}

// Changes panels only: Hiding_Object and RequiredAmount keep their values until a later offer
// replaces them.
void CurrentCash::Cancel() {
    showOptional(UnlockDialogue, false);
    // Ready for the next offer.
    SET_SHOWN(Unlocked_, true);
    SET_SHOWN(NotEnoughCash_, false);
    SET_SHOWN(Success_, false);
    SET_SHOWN(WatchVideoDialogue, false);
    ClickSound();
}

bool CurrentCash::hostCanPlayVideo() { return host(engine()) && SendMsgAndroidUtil::javaObj(engine()); }

void CurrentCash::Show_Rewarded_VideoAd() {
    auto& store = prefs(engine());
    // Nothing is selected while the video offer is open; "ModeValue" gets the item's name only
    // when the reward is granted.
    store.setString("ModeValue", "");
    store.flush();
    SET_SHOWN(Unlocked_, false);
    SET_SHOWN(NotEnoughCash_, false);
    SET_SHOWN(Success_, false);
    SET_SHOWN(WatchVideoDialogue, true);
    showOptional(NoVideoAvailable_, !hostCanPlayVideo());
}

void CurrentCash::WatchRewardedVideo_Ad() {
    ClickSound();
    if (!hostCanPlayVideo()) {
        showOptional(NoVideoAvailable_, true);
        return;
    }
    // The reward is for the item of this request, even when the player has turned to another offer by the
    // time the host answers; the bridge keeps the first callback of a reward key, so the item is kept here.
    videoLock_ = Hiding_Object;
    // The screen may be gone when the host answers, so the callback holds a handle and not a bare
    // this. It reads videoLock_ on arrival, so the latest request decides the item even if the
    // bridge still holds an earlier callback.
    engine::Ref<CurrentCash> self(this);
    host(engine())->ClickWatchAdBtn(VideoAdType, [self] {
        if (CurrentCash* wallet = self.get())
            wallet->grantVideoReward(wallet->videoLock_.get());
        else
            engine::Log::warning("a video reward arrived after the unlock screen was left; nothing is granted");
    });
}

// Uses the lock under consideration now, whereas the host callback uses the one saved at the
// request.
void CurrentCash::Rewarding_Player() { grantVideoReward(Hiding_Object.get()); }

void CurrentCash::grantVideoReward(engine::GameObject* lock) {
    // A missing lock, or one without a parent, ends the grant before anything is changed or saved.
    engine::GameObject* rewarded = lock ? lock->parent() : nullptr;
    if (!rewarded) {
        engine::Log::error(gameObject().path() + ": a video reward came with no locked item under consideration; nothing is granted");
        return;
    }
    // The item's object doubles as the skin object: its name picks the materials. With no selector
    // handed over, the item is unlocked without dressing the soldier.
    if (ChangeSkin* skins = Snake_Skins_Instance_.get()) skins->ChangeSkin_(rewarded);
    lock->setActive(false);
    auto& store = prefs(engine());
    const std::string key = rewarded->name() + "_Text_video";
    store.setInt(key, 1);
    store.flush();
    store.setString("ModeValue", rewarded->name());
    store.flush();
    // All four panels close, unlike a cash purchase, which leaves Success_ showing.
    SET_SHOWN(Unlocked_, false);
    SET_SHOWN(NotEnoughCash_, false);
    SET_SHOWN(Success_, false);
    SET_SHOWN(WatchVideoDialogue, false);
    engine::Log::info("rewarded----" + decimalText(store.getInt(key)));
}

void CurrentCash::Get_Current_Change_Instance(ChangeSkin* change_) {
    // A null argument keeps the selector handed over earlier.
    if (change_) Snake_Skins_Instance_ = change_;
}

void CurrentCash::ClickSound() {
    if (auto* source = getComponent<engine::AudioSource>()) source->play();
}

void CurrentCash::describe(engine::io::TypeBuilder<CurrentCash>& type) {
    SCENE_FIELDS(type, Cash_Text, Current_Cash, UnlockDialogue, Coin_Text_Dialogue, Unlocked_, NotEnoughCash_, Success_, WatchVideoDialogue, VideoAdType, NoVideoAvailable_);
    SCENE_HANDLERS(type, UnlockItem, HidingObject_Name, Unlock_Button, Cancel, Show_Rewarded_VideoAd, WatchRewardedVideo_Ad, Rewarding_Player, Get_Current_Change_Instance, ClickSound);
}

} // namespace game
