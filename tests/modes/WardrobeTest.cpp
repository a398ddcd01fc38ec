// The wardrobe cases: tabs, item buttons with their locks and marks, the unlock popup, random,
// reset and save (dress-up mode).
#include <gtest/gtest.h>

#include <fstream>

#include "ModesTestSupport.h"

#include "app/MainView.h"
#include "core/DataCenter.h"
#include "core/ItemCategory.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "modes/CatalogueBtn.h"
#include "modes/UnlockItemPopup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "ui/Localization.h"

using namespace fwtest;

namespace {

// Each test starts in dress-up mode with the live play screen in gp and its doll in doll. Both are
// plain pointers to objects the scene runs, valid for the length of a test.
class WardrobeTest : public GameFixture {
protected:
    void SetUp() override {
        // The boot is put off so that the ad settings are on disk before it.
        bootOnSetUp = false;
        GameFixture::SetUp();
        // The temporary stream closes at the end of this statement, so the file is complete when
        // Boot runs. Ads close by themselves after 5.5 s, which is why tests that wait for a
        // reward advance 6 s.
        std::ofstream(DataDir() + "/ads.json") << nlohmann::json{{"rewarded_fill", true}, {"auto_close_seconds", 5.5}}.dump();
        Boot();
        GoToMain();
        fw::MainView::Instance()->ShowDressUp();
        gp = FindLive<fw::GamePlay>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use gp unchecked.
        ASSERT_NE(gp, nullptr);
        doll = gp->DollGamePlay();
    }
    // Lists the items and moves the selection in two direct calls. A real tap on another tab goes
    // through OnClickCatalogueBtn, which also asks for an interstitial ad.
    void Open(fw::Configs::ITEM_TYPE type) {
        gp->LoadItemButton(type);
        for (const auto& c : gp->CatalogueContent()->Children()) {
            auto* tab = dynamic_cast<fw::CatalogueBtn*>(c.get());
            if (tab && tab->Type() == type) {
                tab->MoveOn(true);
                gp->ChangeCatalogueBtn(tab);
            }
        }
    }
    // The name must belong to the tab now open. Tabs share their buttons, so a reference kept
    // across Open may show another item afterwards.
    fw::ItemBtn& Item(const std::string& name) {
        fw::ItemBtn* b = ItemButton(*gp, name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // The popup is found even while it is closed, so callers also test ActiveInHierarchy.
    fw::UnlockItemPopup* Unlock() { return FindFirst<fw::UnlockItemPopup>(Engine().SceneRoot()); }
    bool ToastShown(int id) { return AnyTextEquals(Engine().SceneRoot(), fw::Localization::GetStr(id)) ||
                                      AnyTextEquals(Engine().PersistentRoot(), fw::Localization::GetStr(id)); }
    // Returns a copy of the outfit entry for one item type, such as "hair/hair00", or an empty
    // string when nothing is worn there. Being a copy, it can be kept and compared after a tap.
    std::string Entry(int type) { return doll->GetDollData()[type]; }

    fw::GamePlay* gp = nullptr;
    fw::DollController* doll = nullptr;
};

// skin06 is reward-locked in a fresh profile ("1111110111").
TEST_F(WardrobeTest, RewardLockedItemGemsDecideBetweenAdAndPopup) {
    struct Case { int gems; bool popup; };
    // The price is 400 gems, so the two cases sit on either side of it: 399 leads to the ad and
    // 400 to the popup, which leaves 0.
    for (Case c : {Case{399, false}, Case{400, true}}) {
        fw::UserData::SetGem(c.gems);
        // The first case unlocks skin06 and puts it on, so the second needs the default locks and
        // outfit back. Both are restored before Open, which lists the buttons from that state.
        fw::UserData::SetItemData(fw::Configs::SKIN, fw::ItemCategoryOf(fw::Configs::SKIN).defaultState);
        doll->SetFirstSkin();
        Open(fw::Configs::SKIN);
        fw::ItemBtn& b = Item("skin06");
        ASSERT_TRUE(b.IsReward());
        ASSERT_TRUE(b.AdsIcon()->ActiveSelf());
        b.OnClickBtn();
        Advance(6.0);   // a rewarded ad plays out when no popup opens
        if (c.popup) {
            ASSERT_TRUE(Unlock() && Unlock()->ActiveInHierarchy());
            EXPECT_TRUE(Unlock()->HasCallback());
            ASSERT_TRUE(Tap("UnlockItemPopup.OnClickUseGem"));
            EXPECT_EQ(fw::UserData::GetGem(), 0);
        } else {
            EXPECT_FALSE(Unlock() && Unlock()->ActiveInHierarchy()) << "399 gems go straight to the ad";
            EXPECT_EQ(fw::UserData::GetGem(), 399);
        }
        // Both ways end alike: the item is owned and worn, its ad icon is gone and its button is
        // marked.
        EXPECT_TRUE(fw::UserData::Instance()->IsHasItem(fw::Configs::SKIN, 6)) << c.gems;
        EXPECT_EQ(Entry(fw::Configs::SKIN), "skin/skin06");
        EXPECT_FALSE(b.AdsIcon()->ActiveSelf());
        EXPECT_TRUE(b.IsChosen());
        Advance(0.5);
    }
}

TEST_F(WardrobeTest, ClosingTheUnlockPopupLeavesTheItemLocked) {
    fw::UserData::SetGem(400);
    Open(fw::Configs::SKIN);
    Item("skin06").OnClickBtn();
    Advance(0.4);
    ASSERT_TRUE(Tap("UnlockItemPopup.OnClickClose"));
    Advance(0.4);
    // Closing must drop the waiting purchase, or a later opening could still complete it.
    EXPECT_FALSE(Unlock()->HasCallback());
    EXPECT_FALSE(fw::UserData::Instance()->IsHasItem(fw::Configs::SKIN, 6));
    EXPECT_EQ(fw::UserData::GetGem(), 400);
    EXPECT_NE(Entry(fw::Configs::SKIN), "skin/skin06");
}

TEST_F(WardrobeTest, PayingTwiceDuringTheClosingChargesOnce) {
    // Enough for two payments of 400, so a second charge would show as 100 left instead of being
    // stopped by a lack of gems.
    fw::UserData::SetGem(900);
    Open(fw::Configs::SKIN);
    Item("skin06").OnClickBtn();
    Advance(0.4);
    Unlock()->OnClickUseGem();
    Unlock()->OnClickUseGem();   // a second tap while the popup closes
    EXPECT_EQ(fw::UserData::GetGem(), 500);
}

TEST_F(WardrobeTest, TappingTheWornItemDoesNothing) {
    Open(fw::Configs::HAIR);
    std::string worn = Entry(fw::Configs::HAIR);
    ASSERT_EQ(worn, "hair/hair00");
    // Sounds were already played during the boot and the setup, so the checks compare with these
    // counts and not with 0.
    int blinks = CountEffect("blink"), clicks = CountEffect("button");
    const auto outfit = doll->GetDollData();
    Item("hair00").OnClickBtn();
    Advance(0.5);
    EXPECT_EQ(CountEffect("blink"), blinks);
    EXPECT_EQ(CountEffect("button"), clicks);
    EXPECT_EQ(doll->GetDollData(), outfit);
    EXPECT_TRUE(Item("hair00").IsChosen());
    EXPECT_EQ(CountOf(EventNames(DataDir()), "af_rewarded_ad_eligible"), 0) << "no ad asked for";
    EXPECT_FALSE(Unlock() && Unlock()->ActiveInHierarchy());
}

TEST_F(WardrobeTest, LockedItemsExplainWithToasts) {
    struct Case { fw::Configs::ITEM_TYPE type; const char* name; int textId; };
    // dress05 is mission-locked ("2"), hair26 calendar-locked ("3") in a fresh profile.
    for (Case c : {Case{fw::Configs::DRESS, "dress05", 51}, Case{fw::Configs::HAIR, "hair26", 65}}) {
        Open(c.type);
        fw::ItemBtn& b = Item(c.name);
        EXPECT_TRUE(b.Lock()->ActiveSelf());
        std::string before = Entry(c.type);
        // The capture lives for one case only, so a log line from the first item cannot affect the
        // second.
        eng::LogCapture cap;
        b.OnClickBtn();
        Advance(0.1);
        EXPECT_TRUE(ToastShown(c.textId)) << c.name;
        EXPECT_FALSE(cap.Contains("rewarded")) << "no ad for a locked item";
        EXPECT_EQ(Entry(c.type), before);
        // The second case needs its own toast, which the throttle would hold back if it came too
        // soon after the first.
        Advance(0.7);   // past the toast throttle
    }
}

// The tabs are one template: each takes its category from its props and shows that category's icon.
TEST_F(WardrobeTest, EachTabShowsItsCategory) {
    std::vector<fw::CatalogueBtn*> tabs;
    for (const auto& c : gp->CatalogueContent()->Children())
        if (auto* t = dynamic_cast<fw::CatalogueBtn*>(c.get())) tabs.push_back(t);
    // The loop pairs tabs and categories by position, so the sizes must agree before it indexes
    // the table.
    ASSERT_EQ(tabs.size(), fw::kItemCategories.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        const fw::ItemCategory& c = fw::kItemCategories[i];
        EXPECT_EQ(tabs[i]->Type(), c.type);
        auto* icon = tabs[i]->FindAs<eng::Image>("icon");
        ASSERT_TRUE(icon && icon->GetSprite()) << c.folder;
        EXPECT_EQ(icon->GetSprite()->path, std::string("UI/cat_") + c.folder);
    }
}

TEST_F(WardrobeTest, SelectedTabOnlyPlaysTheSound) {
    gp->ResetTopButtons();
    auto* first = gp->GetCatalogueBtn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Type(), fw::Configs::SKIN);
    EXPECT_TRUE(first->IsOn());
    EXPECT_NEAR(first->LocalPosition().y, fw::CatalogueBtn::ON_Y, 1e-3);
    int clicks = CountEffect("button");
    eng::LogCapture cap;
    // Tapping the tab that is already up must play the sound but ask for no ad. The same capture
    // is checked again after the second tap, so this check has to come before it.
    first->OnClickCatalogueBtn();
    EXPECT_EQ(CountEffect("button"), clicks + 1);
    EXPECT_FALSE(cap.Contains("Show ads inter"));
    // Another tab: one interstitial request, then that tab is up and its items listed.
    fw::CatalogueBtn* hair = nullptr;
    for (const auto& c : gp->CatalogueContent()->Children()) {
        auto* t = dynamic_cast<fw::CatalogueBtn*>(c.get());
        if (t && t->Type() == fw::Configs::HAIR) hair = t;
    }
    ASSERT_NE(hair, nullptr);
    hair->OnClickCatalogueBtn();
    // Leaves time for the interstitial to finish, since the tab changes after it.
    Advance(1.0);
    EXPECT_TRUE(cap.Contains("Show ads inter"));
    EXPECT_EQ(gp->GetCatalogueBtn(), hair);
    EXPECT_TRUE(hair->IsOn());
    EXPECT_FALSE(first->IsOn());
    EXPECT_NEAR(first->LocalPosition().y, fw::CatalogueBtn::OFF_Y, 1e-3);
    EXPECT_NE(ItemButton(*gp, "hair01"), nullptr);
}

TEST_F(WardrobeTest, FirstButtonMarkedForDressBottomAndEmptyCoat) {
    doll->SetFirstSkin();
    Open(fw::Configs::DRESS);
    // A dress takes the place of the bottom, whose entry becomes "bottom/bottomnone". The bottom
    // tab then has to mark its first button, as the coat tab does for an empty entry.
    Item("dress03").OnClickBtn();
    ASSERT_EQ(Entry(fw::Configs::BOTTOM), "bottom/bottomnone");
    Open(fw::Configs::BOTTOM);
    auto* firstBottom = dynamic_cast<fw::ItemBtn*>(gp->Content()->Child(0));
    ASSERT_NE(firstBottom, nullptr);
    EXPECT_TRUE(firstBottom->IsChosen());
    ASSERT_EQ(Entry(fw::Configs::COAT), "");
    Open(fw::Configs::COAT);
    auto* firstCoat = dynamic_cast<fw::ItemBtn*>(gp->Content()->Child(0));
    EXPECT_TRUE(firstCoat->IsChosen());
    int chosen = 0;
    // The sum over the buttons shows that the mark on the first one is the only one.
    for (const auto& c : gp->Content()->Children()) chosen += dynamic_cast<fw::ItemBtn*>(c.get())->IsChosen();
    EXPECT_EQ(chosen, 1);
}

TEST_F(WardrobeTest, BaseCoatAndBaseDressTakeThemOff) {
    Open(fw::Configs::COAT);
    Item("coat01").OnClickBtn();
    ASSERT_EQ(Entry(fw::Configs::COAT), "coat/coat01");
    // Number 00 of coats and dresses stands for wearing none: the entry becomes empty, not
    // "coat/coat00".
    Item("coat00").OnClickBtn();
    EXPECT_EQ(Entry(fw::Configs::COAT), "");
    Open(fw::Configs::DRESS);
    Item("dress01").OnClickBtn();
    ASSERT_EQ(Entry(fw::Configs::DRESS), "dress/dress01");
    // Taking the dress off has to bring back a top and a bottom, or the doll would be left without
    // them.
    Item("dress00").OnClickBtn();
    EXPECT_EQ(Entry(fw::Configs::DRESS), "");
    EXPECT_EQ(Entry(fw::Configs::TOP), "top/top00");
    EXPECT_EQ(Entry(fw::Configs::BOTTOM), "bottom/bottom00");
}

// Tabs lend their buttons to each other: whatever tab a button showed before, it shows exactly
// its new item (picture, ad icon, lock, mark) and a tab lists no more buttons than it has items.
TEST_F(WardrobeTest, ButtonsShowOnlyTheirTabsItemsWhicheverTabHeldThemBefore) {
    ASSERT_TRUE(Item("skin06").AdsIcon()->ActiveSelf());   // an ad icon that must not follow its button
    using T = fw::Configs::ITEM_TYPE;
    // Skin and hair each come back after other tabs have used the buttons, so anything left on a
    // button from another tab shows up here.
    for (T type : {T::HAIR, T::DRESS, T::SKIN, T::COAT, T::HAIR, T::SHOES, T::SKIN}) {
        Open(type);
        const auto* pictures = fw::DataCenter::Get().GetPreview(type);
        ASSERT_TRUE(pictures && !pictures->empty());
        // An exact count also catches buttons left over when a tab with fewer items follows a
        // longer one.
        ASSERT_EQ(gp->Content()->ChildCount(), static_cast<int>(pictures->size())) << type;
        const std::string data = fw::UserData::GetItemData(type);
        int chosen = 0;
        for (int i = 0; i < gp->Content()->ChildCount(); ++i) {
            auto* b = dynamic_cast<fw::ItemBtn*>(gp->Content()->Child(i));
            ASSERT_NE(b, nullptr);
            const eng::Sprite* pic = (*pictures)[static_cast<size_t>(i)];
            EXPECT_EQ(b->SkinName(), pic->name);
            EXPECT_EQ(b->FindAs<eng::Image>("img")->GetSprite(), pic);
            const int index = b->ItemIndex();
            // One character per item gives its state: '0' needs an ad, '2' and '3' are locked. In
            // "1111110111" index 6 is '0', so skin06 shows the ad icon. An index outside the
            // string counts as '1', owned.
            const char state = index >= 0 && static_cast<size_t>(index) < data.size() ? data[static_cast<size_t>(index)] : '1';
            EXPECT_EQ(b->AdsIcon()->ActiveSelf(), state == '0') << pic->name;
            EXPECT_EQ(b->Lock()->ActiveSelf(), state == '2' || state == '3') << pic->name;
            chosen += b->IsChosen();
        }
        EXPECT_EQ(chosen, 1) << type;
    }
}

// A reward that arrives after its tab closed unlocks nothing, although its button now shows
// another tab's item.
TEST_F(WardrobeTest, ARewardArrivingAfterTheTabChangedUnlocksNothing) {
    fw::UserData::SetGem(0);   // the rewarded ad, not the popup
    fw::ItemBtn* button = &Item("skin06");
    button->OnClickBtn();
    // The tab changes while the ad is still running, so the reward comes back to a list that no
    // longer holds skin06.
    Open(fw::Configs::HAIR);
    // Taken after the tab change and before the ad ends, so any difference below comes from the
    // reward.
    const std::string hair = fw::UserData::GetItemData(fw::Configs::HAIR);
    const auto outfit = doll->GetDollData();
    Advance(6.0);   // the ad plays out
    EXPECT_EQ(fw::UserData::GetItemData(fw::Configs::HAIR), hair);
    EXPECT_FALSE(fw::UserData::Instance()->IsHasItem(fw::Configs::SKIN, 6));
    EXPECT_EQ(doll->GetDollData(), outfit);
}

TEST_F(WardrobeTest, RandomDrawsOnlyFullyOwnedCombinations) {
    auto* ud = fw::UserData::Instance();
    // The draw is random, so one good outfit would prove little.
    for (int i = 0; i < 40; ++i) {
        auto outfit = gp->RandomSkin();
        ASSERT_EQ(outfit.size(), 12u);
        for (int t = 0; t < 12; ++t) {
            const std::string& e = outfit[t];
            // Empty entries and base items, those ending in 00 or in "none", need no ownership.
            // For the rest the last two characters are the item number: "skin/skin06" gives 6.
            if (e.empty() || e.ends_with("00") || e.ends_with("ne")) continue;
            EXPECT_TRUE(ud->IsHasItem(t, std::stoi(e.substr(e.size() - 2)))) << e;
        }
    }
}

TEST_F(WardrobeTest, ResetPutsTheDefaultOutfitOnAndMarksFollow) {
    Open(fw::Configs::TOP);
    Item("top02").OnClickBtn();
    ASSERT_TRUE(Item("top02").IsChosen());
    ASSERT_TRUE(Tap("GamePlay.OnClickResetSkin"));
    // Two characters per item type, 24 for the twelve types, with two spaces where nothing is
    // worn.
    EXPECT_EQ(fw::UserData::ConvertListToStringSkinData(doll->GetDollData()), "000000  00  00          ");
    EXPECT_TRUE(Item("top00").IsChosen());
    EXPECT_FALSE(Item("top02").IsChosen());
}

TEST_F(WardrobeTest, RandomWithNothingOwnedFallsBackToTheDefaultOutfit) {
    for (int t = 0; t < 12; ++t) {
        // Leaves only the first item of each type owned: ten items give "1000000000".
        std::string locked(fw::UserData::GetItemData(t).size(), '0');
        locked[0] = '1';
        fw::UserData::SetItemData(t, locked);
    }
    // The fallback is reached only if the combinations contain something besides base items.
    // Otherwise each outfit counts as owned and the test has nothing to show.
    bool anyReal = false;
    for (const auto& s : fw::DataCenter::Instance()->_comboSetSkinData) {
        for (const auto& e : fw::UserData::ConvertStringToListSkinData(s)) {
            anyReal |= !e.empty() && !e.ends_with("00") && !e.ends_with("ne");
        }
    }
    if (!anyReal) GTEST_SKIP() << "every combination outfit is made of base items";
    eng::LogCapture cap;
    auto outfit = gp->RandomSkin();   // returns instead of redrawing forever
    EXPECT_EQ(fw::UserData::ConvertListToStringSkinData(outfit), fw::Configs::DEFAULT_PLAYER_SKIN);
    EXPECT_TRUE(cap.Contains("no combination outfit is fully owned"));
}

TEST_F(WardrobeTest, SaveInDressUpLogsStoresAndGoesHome) {
    // The saved outfit is on the doll when dress-up opens.
    EXPECT_EQ(fw::UserData::ConvertListToStringSkinData(doll->GetDollData()), fw::UserData::Instance()->PlayerSkin());
    int musicStarts = eng::Audio::Get().MusicStarts();
    Open(fw::Configs::DRESS);
    Item("dress07").OnClickBtn();
    ASSERT_TRUE(Tap("GamePlay.OnClickSaveSkin"));
    Advance(1.1);   // the curtain covers the screen
    Advance(2.0);
    auto names = EventNames(DataDir());
    EXPECT_EQ(CountOf(names, "favorite_dress_07"), 1);
    EXPECT_EQ(CountOf(names, "save_dress_up"), 1);
    std::string saved = fw::UserData::Instance()->PlayerSkin();
    // The dress is the fourth pair of the saved string, so it starts at character 6.
    EXPECT_EQ(saved.substr(6, 2), "07");
    EXPECT_FALSE(gp->ActiveInHierarchy());
    EXPECT_EQ(eng::Audio::Get().MusicStarts(), musicStarts) << "home music keeps playing";
    // A second save logs the favourite again but not the first-save event; quick repeated taps
    // save once.
    fw::MainView::Instance()->ShowDressUp();
    // Three taps within 0.15 s, before the screen has been left. Tap must succeed each time, so it
    // is the save itself that has to ignore the repeats.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tap("GamePlay.OnClickSaveSkin")) << i;
        Advance(0.05);
    }
    Advance(3.0);
    names = EventNames(DataDir());
    EXPECT_EQ(CountOf(names, "save_dress_up"), 1);
    // The log is read from its start each time, so 2 means one entry from the first save and one
    // from the three taps together.
    EXPECT_EQ(CountOf(names, "favorite_dress_07"), 2);
}

}  // namespace
