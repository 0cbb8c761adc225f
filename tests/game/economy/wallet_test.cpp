// The wallet and its items: the starting amount, the cash offer, the video offer and its reward from
// the host, the panels of the dialog, and the locks as the saved unlocks leave them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/economy/change_skin.h"
#include "game/economy/current_cash.h"
#include "game/economy/items.h"
#include "game/host/recive_android_msg_util.h"
#include "game/host/send_msg_android_util.h"
#include "tests/game/economy/screen_fixture.h"

using namespace game;
using game::testing::ScreenFixture;
using Kind = Items_::Item_to_Pick;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// With the defaults a purchase is affordable and leaves 200 of the 500, so tests set only the
// amounts that matter to them.
struct WalletScreen {
    float startingAmount = 500.0f;
    float drivingPrice = 300.0f;
    bool withBridge = true;
};

engine::GameObject& panel(engine::Scene& s, const char* name, engine::GameObject* parent, bool shown) {
    auto& o = s.createObject(name, parent);
    o.setActive(shown);
    return o;
}

void buildWallet(engine::Scene& s, const WalletScreen& screen) {
    // The bridge is the way a video request reaches the host. Leaving it out gives a scene that
    // has a host but no means to ask it.
    if (screen.withBridge) s.createObject("Bridge").addComponent<SendMsgAndroidUtil>();
    s.createObject("Receiver").addComponent<ReciveAndroidMsgUtil>();
    auto& walletObject = s.createObject("Wallet");
    walletObject.addComponent<engine::AudioSource>().clip = game::testing::clip("Click");
    auto& wallet = walletObject.addComponent<CurrentCash>();
    wallet.Current_Cash = screen.startingAmount;
    // With "Reward" in front this becomes "RewardUnlockItem", the key the tests see sent to the
    // host and hand back as its answer.
    wallet.VideoAdType = "UnlockItem";
    auto& canvas = s.createObject("Canvas");
    wallet.Cash_Text = &s.createObject("Cash", &canvas).addComponent<engine::Text>();
    wallet.UnlockDialogue = &panel(s, "UnlockDialogue", &canvas, false);
    auto& offer = panel(s, "Unlocked_", &canvas, true);
    wallet.Unlocked_ = &offer;
    wallet.Coin_Text_Dialogue = &s.createObject("Price", &offer).addComponent<engine::Text>();
    wallet.NotEnoughCash_ = &panel(s, "NotEnoughCash_", &canvas, false);
    wallet.Success_ = &panel(s, "Success_", &canvas, false);
    auto& watch = panel(s, "WatchVideoDialogue", &canvas, false);
    wallet.WatchVideoDialogue = &watch;
    // A child of the watch dialog, so shown() is true for it only while the dialog itself is open
    // as well.
    wallet.NoVideoAvailable_ = &panel(s, "NoVideo", &watch, false);

    // The button's name matters: it is the mode that a press selects and the first part of the
    // saved unlock keys, such as DrivingMode_Text_Cash. The Lock child is what locked() looks at,
    // and it is hidden once the item is open.
    auto item = [&](const char* name, Kind kind, float cost) {
        auto& button = s.createObject(name, &canvas);
        auto& i = button.addComponent<Items_>();
        i.Items_Value = kind;
        i.cost_ = cost;
        i.Current_Cash_Instance = &wallet;
        i.Child_ = &s.createObject("Lock", &button);
    };
    // One item of each kind: open from the start, bought with cash, and earned by a video.
    item("TrainingMode", Kind::simple, 0.0f);
    item("DrivingMode", Kind::coins, screen.drivingPrice);
    item("ShootingMode", Kind::rewarded, 0.0f);
}

struct WalletTest : ::testing::Test, ScreenFixture {
    void openWallet(WalletScreen screen = {}) {
        open("Garage", [screen](engine::Scene& s) { buildWallet(s, screen); });
    }
    CurrentCash& wallet() { return *world.scene().findFirst<CurrentCash>(); }
    Items_& item(const std::string& name) { return *object("Canvas/" + name).getComponent<Items_>(); }
    bool locked(const std::string& name) { return shown("Canvas/" + name + "/Lock"); }
    // Reads the store and not the wallet component, so a balance that was only changed on screen
    // would be noticed.
    float balance() { return prefs().getFloat("total_cash"); }
    std::string mode() { return prefs().getString("ModeValue"); }
    std::string cashText() { return wallet().Cash_Text->text; }
    // Answers the watch button's request as the host would.
    void hostGrants(const std::string& rewardKey) {
        // The receiver is found through the engine and not through the wallet, so an answer can
        // still arrive after the wallet has been destroyed.
        world.engine.findFirst<ReciveAndroidMsgUtil>()->GetAndroidMsg(rewardKey);
    }
};

TEST_F(WalletTest, TheStartingAmountIsPaidOnceAndShown) {
    openWallet({.startingAmount = 500.0f});
    EXPECT_EQ(balance(), 500.0f);
    // The saved mark that the starting amount has been paid; the second visit below must find it
    // and pay nothing.
    EXPECT_EQ(prefs().getInt("First__Time_Cash"), 1);
    EXPECT_EQ(cashText(), "500");

    prefs().setFloat("total_cash", 120.5f);
    // The reopened store is read from disk, so the new balance has to be written out first.
    prefs().flush();
    temp.reopen();
    // A different starting amount makes a second payment plain to see: the balance would no longer
    // be 120.5.
    openWallet({.startingAmount = 9000.0f});
    EXPECT_EQ(balance(), 120.5f) << "a later visit keeps the balance, whatever the scene's starting amount";
    EXPECT_EQ(cashText(), "120.5");
}

TEST_F(WalletTest, OpeningTheWalletClearsTheMode) {
    prefs().setString("ModeValue", "DrivingMode");
    openWallet();
    EXPECT_EQ(mode(), "");
    // Paying out the starting amount must not count as spending.
    EXPECT_EQ(prefs().getFloat("record/stats/spent"), 0.0f);
}

TEST_F(WalletTest, LocksFollowTheKindAndTheSavedUnlocks) {
    struct Case {
        const char* unlockKey; // written before the screen opens, "" for none
        bool trainingLocked, drivingLocked, shootingLocked;
    };
    const Case cases[] = {
        {"", false, true, true},
        {"DrivingMode_Text_Cash", false, false, true},
        {"ShootingMode_Text_video", false, true, false},
        // An item opened one way stays locked for the other kind.
        {"DrivingMode_Text_video", false, true, true},
        {"ShootingMode_Text_Cash", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockKey);
        // Gives every case an empty store. The old one is closed before its directory is deleted,
        // and the engine keeps its stale pointer until openWallet() registers the new store, so no
        // frame may run in between.
        temp.store.reset();
        std::filesystem::remove_all(temp.dir);
        temp.reopen();
        // Tests the first character, so the case with an empty key writes nothing and shows the
        // locks of a new player.
        if (*c.unlockKey) prefs().setInt(c.unlockKey, 1);
        openWallet();
        EXPECT_EQ(locked("TrainingMode"), c.trainingLocked);
        EXPECT_EQ(locked("DrivingMode"), c.drivingLocked);
        EXPECT_EQ(locked("ShootingMode"), c.shootingLocked);
    }
}

TEST_F(WalletTest, AnItemLogsItsUnlocksWhenItOpens) {
    prefs().setInt("ShootingMode_Text_video", 1);
    openWallet();
    // The digit is the saved value: 1 for the video unlock written above, 0 for the cash unlock
    // that was never made.
    EXPECT_TRUE(log.contains("1vidd"));
    EXPECT_TRUE(log.contains("0cash"));
}

TEST_F(WalletTest, PressesAndTheModeTheyLeave) {
    struct Case {
        const char* item;
        const char* modeAfter;
        const char* panelShown; // the panel the press opens, "" for none
    };
    const Case cases[] = {
        {"TrainingMode", "TrainingMode", ""},
        {"DrivingMode", "Before", "Canvas/Unlocked_"},      // a locked cash item opens the offer, the mode stays
        {"ShootingMode", "", "Canvas/WatchVideoDialogue"}, // the video offer clears the mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        openWallet();
        // Set after opening, because opening clears the mode. "Before" is no item's name, so an
        // untouched mode, a cleared one and a new choice can be told apart.
        prefs().setString("ModeValue", "Before");
        // Leaves only the press in the history, so a single "play" is exactly one click.
        clearSounds();
        item(c.item).Button_Click();
        EXPECT_EQ(mode(), c.modeAfter);
        if (*c.panelShown) {
            EXPECT_TRUE(shown(c.panelShown));
        }
        EXPECT_THAT(sourceEvents("Wallet"), ElementsAre("play")) << "every press clicks on the wallet's own source";
    }
}

TEST_F(WalletTest, AnOpenedItemSelectsItselfOnThePress) {
    // Written before the screen opens, because that is when the items read their saved unlocks.
    prefs().setInt("DrivingMode_Text_Cash", 1);
    openWallet();
    item("DrivingMode").Button_Click();
    EXPECT_EQ(mode(), "DrivingMode");
    EXPECT_FALSE(shown("Canvas/Unlocked_") && shown("Canvas/UnlockDialogue")) << "no offer for an open item";
}

TEST_F(WalletTest, BuyingWithTheExactBalanceLeavesZeroAndSelectsTheItem) {
    // Price and balance are equal, the edge of what can be afforded: 300 - 300 leaves 0, and the
    // purchase must still go through.
    openWallet({.startingAmount = 300.0f, .drivingPrice = 300.0f});
    // The press only makes the offer: it shows the price and tells the wallet which item is meant.
    // The cash is taken by Unlock_Button() below.
    item("DrivingMode").Button_Click();
    EXPECT_EQ(object("Canvas/Unlocked_/Price").getComponent<engine::Text>()->text, "300");
    wallet().Unlock_Button();
    EXPECT_EQ(balance(), 0.0f);
    EXPECT_EQ(cashText(), "0");
    EXPECT_FALSE(locked("DrivingMode"));
    EXPECT_EQ(prefs().getInt("DrivingMode_Text_Cash"), 1);
    EXPECT_EQ(mode(), "DrivingMode");
    EXPECT_TRUE(log.contains("DrivingMode_Text_Cash"));
    // The test does not flush, so the purchase has to save the balance, the unlock, the mode and
    // the statistics by itself.
    auto disk = temp.onDisk();
    EXPECT_EQ(disk->getFloat("total_cash"), 0.0f);
    EXPECT_EQ(disk->getInt("DrivingMode_Text_Cash"), 1);
    EXPECT_EQ(disk->getString("ModeValue"), "DrivingMode");
    EXPECT_EQ(disk->getFloat("record/stats/spent"), 300.0f) << "the statistics page counts the cash spent";
}

TEST_F(WalletTest, TooLittleCashLeavesTheBalanceAndClearsTheMode) {
    // One short of the price, the nearest amount that must be refused.
    openWallet({.startingAmount = 299.0f, .drivingPrice = 300.0f});
    item("DrivingMode").Button_Click();
    // Set after the press, so that the empty mode at the end is seen to come from the refused
    // purchase.
    prefs().setString("ModeValue", "TrainingMode");
    wallet().Unlock_Button();
    EXPECT_EQ(balance(), 299.0f);
    EXPECT_TRUE(shown("Canvas/NotEnoughCash_"));
    EXPECT_TRUE(locked("DrivingMode"));
    EXPECT_EQ(prefs().getInt("DrivingMode_Text_Cash"), 0);
    EXPECT_EQ(mode(), "");
}

TEST_F(WalletTest, AnOfferForAnItemAlreadyOpenIsIgnored) {
    openWallet();
    // Hands the wallet the item's lock directly, as a press on the item would. Hiding the lock on
    // the next line makes the item count as open.
    wallet().HidingObject_Name(&object("Canvas/DrivingMode/Lock"));
    object("Canvas/DrivingMode/Lock").setActive(false);
    wallet().UnlockItem(300.0f);
    EXPECT_FALSE(shown("Canvas/UnlockDialogue"));
    // The price must not be taken over either, or a later press of the buy button could charge for
    // an item that is already open.
    EXPECT_EQ(wallet().RequiredAmount, 0.0f);
}

TEST_F(WalletTest, BoughtAndRewardedItemsStayOpenOnTheNextVisit) {
    openWallet({.startingAmount = 500.0f, .drivingPrice = 300.0f});
    item("DrivingMode").Button_Click();
    wallet().Unlock_Button();
    item("ShootingMode").Button_Click();
    wallet().WatchRewardedVideo_Ad();
    hostGrants("RewardUnlockItem");

    // Everything checked below has to come back from the saved file.
    temp.reopen();
    openWallet();
    EXPECT_FALSE(locked("DrivingMode"));
    EXPECT_FALSE(locked("ShootingMode"));
    // 500 - 300 leaves 200: the video cost nothing, and the second visit did not pay the starting
    // amount again.
    EXPECT_EQ(balance(), 200.0f);
}

TEST_F(WalletTest, TheWatchButtonAsksTheHostAndItsAnswerGrantsTheItem) {
    openWallet();
    item("ShootingMode").Button_Click();
    // With a bridge and a host in place the dialog opens without its no-video notice.
    EXPECT_FALSE(shown("Canvas/WatchVideoDialogue/NoVideo"));
    wallet().WatchRewardedVideo_Ad();
    // The request goes out when the watch button is pressed, and the host's later answer carries
    // the same key.
    EXPECT_EQ(messages().back(), "RewardUnlockItem");
    EXPECT_TRUE(locked("ShootingMode")) << "nothing is granted before the host answers";

    hostGrants("RewardUnlockItem");
    EXPECT_FALSE(locked("ShootingMode"));
    EXPECT_EQ(prefs().getInt("ShootingMode_Text_video"), 1);
    EXPECT_EQ(mode(), "ShootingMode");
    EXPECT_EQ(balance(), 500.0f) << "a video pays no cash";
    EXPECT_TRUE(log.contains("rewarded----1"));
    EXPECT_TRUE(log.contains("有参奖励发放!"));
    // The grant must be saved at once, since the test never flushes.
    auto disk = temp.onDisk();
    EXPECT_EQ(disk->getInt("ShootingMode_Text_video"), 1);
    EXPECT_EQ(disk->getString("ModeValue"), "ShootingMode");
}

// The host answers late: by then the player has closed the video offer and opened another item's cash
// offer. The reward is for the item the video was asked for.
TEST_F(WalletTest, ALateRewardGrantsTheItemTheVideoWasAskedFor) {
    openWallet();
    item("ShootingMode").Button_Click();
    wallet().WatchRewardedVideo_Ad();
    wallet().Cancel();
    // This makes DrivingMode the item under consideration, so the wallet has to remember from the
    // request which item the video was for.
    item("DrivingMode").Button_Click();
    hostGrants("RewardUnlockItem");
    EXPECT_FALSE(locked("ShootingMode"));
    EXPECT_EQ(prefs().getInt("ShootingMode_Text_video"), 1);
    EXPECT_TRUE(locked("DrivingMode")) << "the item on screen when the answer came is not the one paid for";
    // The reward must not leave a video unlock behind for the wrong item either, even though its
    // lock is still shown.
    EXPECT_EQ(prefs().getInt("DrivingMode_Text_video"), 0);
}

TEST_F(WalletTest, ARewardAfterTheWalletIsGoneGrantsNothingAndSaysSo) {
    openWallet();
    item("ShootingMode").Button_Click();
    wallet().WatchRewardedVideo_Ad();
    object("Wallet").destroy();
    // Lets a frame pass so that the destruction has taken effect before the host answers.
    world.frame();
    // The count below must come from the late answer alone.
    log.clear();
    hostGrants("RewardUnlockItem");
    EXPECT_EQ(prefs().getInt("ShootingMode_Text_video"), 0);
    // The items hang under the canvas and not under the wallet, so their locks can still be looked
    // at.
    EXPECT_TRUE(locked("ShootingMode"));
    EXPECT_EQ(log.count("nothing is granted"), 1);
}

TEST_F(WalletTest, WithoutAHostTheDialogSaysNoVideoIsAvailableAndNothingIsGranted) {
    engine::NoHost noHost;
    // Replaces the recording host that the constructor registered. open() renews only the store,
    // so this one stays in place.
    world.engine.setService<engine::HostRuntime>(&noHost);
    openWallet();
    item("ShootingMode").Button_Click();
    EXPECT_TRUE(shown("Canvas/WatchVideoDialogue/NoVideo"));
    // Pressed in spite of the notice: the request must come to nothing, not grant the item.
    wallet().WatchRewardedVideo_Ad();
    EXPECT_TRUE(locked("ShootingMode"));
    EXPECT_EQ(prefs().getInt("ShootingMode_Text_video"), 0);
}

TEST_F(WalletTest, WithoutABridgeInTheSceneTheDialogSaysNoVideoIsAvailable) {
    openWallet({.withBridge = false});
    item("ShootingMode").Button_Click();
    EXPECT_TRUE(shown("Canvas/WatchVideoDialogue/NoVideo"));
    wallet().WatchRewardedVideo_Ad();
    // The recording host is still there, so an empty list shows that no request left the scene
    // without the bridge.
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_TRUE(locked("ShootingMode"));
}

TEST_F(WalletTest, ARewardWithNoItemUnderConsiderationGrantsNothing) {
    openWallet();
    // Called straight after opening, when no item has been pressed and the wallet has no lock to
    // open.
    wallet().Rewarding_Player();
    EXPECT_TRUE(log.contains("no locked item under consideration"));
    EXPECT_EQ(mode(), "");
}

TEST_F(WalletTest, TheRewardDressesTheSoldierWhenASkinSelectorIsRegistered) {
    openWallet();
    auto& selectorObject = world.scene().createObject("Skins");
    auto& selector = selectorObject.addComponent<ChangeSkin>();
    // The rewarded item's name serves as the skin name, so this material is found because its name
    // contains "ShootingMode".
    selector.Changing_mats = {game::testing::material("ShootingMode_Body")};
    // A single entry that does not match, so it can be seen to be replaced while the list keeps
    // its length.
    selector.all_character_mats = {game::testing::material("Plain")};
    wallet().Get_Current_Change_Instance(&selector);
    // Registering null after a real selector must be ignored; the reward below still has to reach
    // the first one.
    wallet().Get_Current_Change_Instance(nullptr);
    item("ShootingMode").Button_Click();
    wallet().WatchRewardedVideo_Ad();
    hostGrants("RewardUnlockItem");
    ASSERT_EQ(selector.all_character_mats.size(), 1u);
    EXPECT_EQ(selector.all_character_mats[0]->name, "ShootingMode_Body") << "a missing selector does not replace the registered one";
    EXPECT_EQ(prefs().getString("SkinColor"), "ShootingMode");
}

// The dialog's panels after each operation, from two starting states, so that "unchanged" is seen.
TEST_F(WalletTest, PanelsAfterEachOperation) {
    // Unchanged means that the operation leaves the panel as it was. A single starting state could
    // not tell that from being set to the same value, so every operation runs once with all panels
    // shown and once with all hidden.
    enum State { Shown, Hidden, Unchanged };
    struct Case {
        const char* operation;
        std::function<void(WalletTest&)> run;
        State unlockDialogue, unlocked, notEnough, success, watchVideo;
    };
    // Sets balance, lock and price on the wallet directly, so each operation is tried alone and
    // not through a press that would move panels itself. UnlockItem gets a price of 0 here because
    // it brings its own 300.
    auto considerDriving = [](WalletTest& t, float price, float balance) {
        t.prefs().setFloat("total_cash", balance);
        t.wallet().HidingObject_Name(&t.object("Canvas/DrivingMode/Lock"));
        t.wallet().RequiredAmount = price;
    };
    // The order matters: the store is kept from case to case, and the paid case saves DrivingMode
    // as open. UnlockItem ignores an item that is already open, so its case has to come before
    // that one.
    const Case cases[] = {
        {"UnlockItem", [&](WalletTest& t) { considerDriving(t, 0, 500); t.wallet().UnlockItem(300); }, Shown, Shown, Hidden, Hidden, Hidden},
        {"Unlock_Button paid", [&](WalletTest& t) { considerDriving(t, 300, 500); t.wallet().Unlock_Button(); }, Shown, Hidden, Hidden, Shown, Hidden},
        {"Unlock_Button too little", [&](WalletTest& t) { considerDriving(t, 600, 500); t.wallet().Unlock_Button(); }, Unchanged, Hidden, Shown, Unchanged, Hidden},
        {"Cancel", [](WalletTest& t) { t.wallet().Cancel(); }, Hidden, Shown, Hidden, Hidden, Hidden},
        {"Show_Rewarded_VideoAd", [](WalletTest& t) { t.wallet().Show_Rewarded_VideoAd(); }, Unchanged, Hidden, Hidden, Hidden, Shown},
        {"Rewarding_Player", [](WalletTest& t) { t.wallet().HidingObject_Name(&t.object("Canvas/ShootingMode/Lock")); t.wallet().Rewarding_Player(); },
         Unchanged, Hidden, Hidden, Hidden, Hidden},
    };
    // Matched by index with the expected states below, so this list, the State fields of Case and
    // the expected array must keep the same order.
    const char* panels[] = {"Canvas/UnlockDialogue", "Canvas/Unlocked_", "Canvas/NotEnoughCash_", "Canvas/Success_", "Canvas/WatchVideoDialogue"};
    for (const Case& c : cases) {
        for (bool startShown : {true, false}) {
            SCOPED_TRACE(std::string(c.operation) + (startShown ? ", all panels shown before" : ", all panels hidden before"));
            openWallet();
            // Done after opening, since the builder gives the panels its own mix of shown and
            // hidden.
            for (const char* p : panels) object(p).setActive(startShown);
            c.run(*this);
            const State expected[] = {c.unlockDialogue, c.unlocked, c.notEnough, c.success, c.watchVideo};
            for (size_t i = 0; i < std::size(panels); ++i) {
                // For Cancel, Unlocked_ must end shown from either start. For
                // Show_Rewarded_VideoAd, UnlockDialogue is Unchanged and must end as startShown
                // had it.
                const bool want = expected[i] == Unchanged ? startShown : expected[i] == Shown;
                // Compares the panel's own flag, so the state of its parents has no part in the
                // result.
                EXPECT_EQ(object(panels[i]).activeSelf(), want) << panels[i];
            }
        }
    }
}

} // namespace
