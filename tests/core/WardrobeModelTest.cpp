// Wardrobe data forms: the outfit codec, item-state queries, unlocking and lookups.
#include <gtest/gtest.h>

#include <set>

#include "core/Configs.h"
#include "core/UserData.h"
#include "platform/engine/Sprite.h"
#include "support/GameFixture.h"

using fw::Configs;
using fw::UserData;

namespace {

// The item tests read and change state strings that hold one digit per item at the item's index,
// so '1' at position 6 of CoatData means that coat 6 is owned.
class WardrobeModelTest : public fwtest::GameFixture {
protected:
    WardrobeModelTest() { loadScene = false; }
    UserData& User() { return *UserData::Instance(); }
    // Snapshots the state string of each category, so a test can show that a call left the whole
    // wardrobe alone and not just the category it aimed at.
    std::vector<std::string> AllItemData() {
        std::vector<std::string> all;
        for (int t = 0; t < Configs::ITEM_TYPE_COUNT; ++t) all.push_back(UserData::GetItemData(t));
        return all;
    }
};

TEST(OutfitCodecTest, RoundTripsAListWithEmptyAndNoneCells) {
    const std::vector<std::string> doll = {
        "skin/skin03", "hair/hair12", "eyes/eyes00", "dress/dress07", "", "coat/coat00",
        "bottom/bottomnone", "socks/socks02", "", "", "accessory/accessory10", ""};
    const std::string encoded = UserData::ConvertListToStringSkinData(doll);
    // Each cell is the last two characters of a name, or two spaces when it is empty: skin03 gives
    // 03, bottomnone gives ne. Twelve cells make 24 characters.
    EXPECT_EQ(encoded, "03120007  00ne02    10  ");
    EXPECT_EQ(encoded.size(), 24u);
    // Decoding takes folder and stem from the cell's position, and must turn ne back into
    // bottomnone rather than bottomne.
    EXPECT_EQ(UserData::ConvertStringToListSkinData(encoded), doll);
    // A name shorter than a cell still takes one whole cell, so later categories keep their place.
    EXPECT_EQ(UserData::ConvertListToStringSkinData({"x", "hair/hair04"}), " x04");
}

TEST(OutfitCodecTest, DecodesTheDefaultOutfitAndOddLengths) {
    const std::vector<std::string> expected = {"skin/skin00", "hair/hair00", "eyes/eyes00", "", "top/top01", "",
                                               "bottom/bottom01", "", "", "", "", ""};
    EXPECT_EQ(UserData::ConvertStringToListSkinData(Configs::DEFAULT_PLAYER_SKIN), expected);
    EXPECT_TRUE(UserData::ConvertStringToListSkinData("").empty());
    // A trailing odd character is ignored.
    auto list = UserData::ConvertStringToListSkinData(std::string(Configs::DEFAULT_PLAYER_SKIN) + "7");
    EXPECT_EQ(list, expected);
    // Head accessory uses its short stem; cells past the twelfth decode to "".
    auto longer = UserData::ConvertStringToListSkinData("                  0401  0000");
    // 28 characters make 14 cells: nine blanks, 04, 01, a blank and two 00 cells. The count is
    // asserted because the indexes below rely on it.
    ASSERT_EQ(longer.size(), 14u);
    EXPECT_EQ(longer[9], "headaccessory/ha04");
    EXPECT_EQ(longer[10], "accessory/accessory01");
    EXPECT_EQ(longer[12], "");
    EXPECT_EQ(longer[13], "");
}

TEST_F(WardrobeModelTest, SavePlayerSkinStoresTheOutfitString) {
    User().SavePlayerSkin({"skin/skin01", "hair/hairnone", "", "dress/dress05"});
    EXPECT_EQ(Prefs().GetString("playerSkin", ""), "01ne  05");
}

TEST_F(WardrobeModelTest, HandleItemDataOwnsExactlyOneItem) {
    const std::string before = User().HairData();
    ASSERT_EQ(before[26], '3');
    User().HandleItemData(Configs::HAIR, 26);
    std::string expected = before;
    expected[26] = '1';
    EXPECT_EQ(User().HairData(), expected);
    User().HandleItemData(Configs::HAIR, 26);   // an owned item stays owned
    EXPECT_EQ(User().HairData(), expected);

    const auto all = AllItemData();
    // Types 12 and -1 lie outside the categories, coat 20 and coat -1 outside the coat string.
    for (auto [type, index] : {std::pair{12, 0}, {-1, 3}, {Configs::COAT, 20}, {Configs::COAT, -1}}) {
        User().HandleItemData(type, index);
    }
    EXPECT_EQ(AllItemData(), all) << "out-of-range calls change nothing";
}

TEST_F(WardrobeModelTest, UnlockItemOwnsEveryNumberedItemOfTheOutfit) {
    const auto before = AllItemData();
    User().UnlockItem({"skin/skin00", "hair/hairnone", "", "dress/dress00", "top/topne"});
    EXPECT_EQ(AllItemData(), before) << "00, ne and empty cells unlock nothing";
    // The last two characters here are xx, r2 and -1, so a number parser that accepted a sign or a
    // single digit would unlock something.
    User().UnlockItem({"skin/skinxx", "hair/hair2", "eyes/eyes-1"});
    EXPECT_EQ(AllItemData(), before) << "names without two digits unlock nothing";

    ASSERT_EQ(User().CoatData()[6], '2');
    ASSERT_EQ(User().DressData()[5], '2');
    // Decodes to skin00, hair00, eyes00, dress05 and coat06, so the two items whose digit was '2'
    // become owned.
    User().UnlockItem(UserData::ConvertStringToListSkinData("00000005  06            "));
    EXPECT_EQ(User().CoatData()[6], '1');
    EXPECT_EQ(User().DressData()[5], '1');
}

TEST_F(WardrobeModelTest, CheckItemAndIsHasItemReadTheStateDigits) {
    // The handle is a lock kind, not an action: CheckItem tells whether the item's digit stands
    // for that lock.
    struct Case { int type, index, handle; bool expected; };
    const Case cases[] = {
        {Configs::COAT, 15, Configs::UNLOCK_DAILY_REWARD, true},
        {Configs::COAT, 6, Configs::UNLOCK_MISSION, true},
        {Configs::COAT, 3, Configs::REWARD, true},
        {Configs::COAT, 3, Configs::UNLOCK_MISSION, false},
        {Configs::COAT, 0, Configs::REWARD, false},
        {Configs::COAT, 20, Configs::REWARD, false},    // past the end
        {Configs::COAT, -1, Configs::REWARD, false},
        {12, 0, Configs::REWARD, false},
        {Configs::COAT, 3, 3, false},                   // unknown lock kind
    };
    for (const Case& c : cases) {
        EXPECT_EQ(User().CheckItem(c.type, c.index, c.handle), c.expected)
            << c.type << "/" << c.index << "/" << c.handle;
    }
    struct Has { int type, index; bool expected; };
    // A locked item is not owned, whichever lock it has: coat 3 waits for a reward and coat 6 for
    // a mission, and both answer false.
    for (Has h : {Has{Configs::COAT, 0, true}, Has{Configs::COAT, 3, false}, Has{Configs::COAT, 6, false},
                  Has{Configs::HAIR, 37, true}, Has{Configs::HAIR, 38, false}, Has{-1, 0, false},
                  Has{12, 0, false}}) {
        EXPECT_EQ(User().IsHasItem(h.type, h.index), h.expected) << h.type << "/" << h.index;
    }
}

TEST_F(WardrobeModelTest, GetItemNotReceiveDrawsOnlyRewardLockedItems) {
    std::set<std::pair<int, int>> seen;
    // Drawing does not take the item, so the same pair may come up again; the set counts the
    // distinct pairs.
    for (int i = 0; i < 200; ++i) {
        auto pick = User().GetItemNotReceive();
        ASSERT_TRUE(pick.has_value());
        EXPECT_TRUE(User().CheckItem(pick->first, pick->second, Configs::REWARD));
        seen.insert(*pick);
    }
    EXPECT_GT(seen.size(), 10u) << "draws spread over the whole wardrobe";

    for (int t = 0; t < Configs::ITEM_TYPE_COUNT; ++t) {
        std::string data = UserData::GetItemData(t);
        for (char& c : data) {
            // '0' is the reward lock. Items with other locks stay locked, so the empty result
            // below shows that those are not drawn either.
            if (c == '0') c = '1';
        }
        UserData::SetItemData(t, data);
    }
    EXPECT_FALSE(User().GetItemNotReceive().has_value());
}

TEST(ItemLinkTest, FoldersAndSkinLinks) {
    EXPECT_EQ(UserData::GetSkinLink(Configs::HEAD_ACCESSORY, "ha00"), "headaccessory/ha00");
    EXPECT_EQ(UserData::GetSkinLink(Configs::TOP, "top01"), "top/top01");
    // An unknown type adds no folder and hands the name back, while the item link below gives an
    // empty string for one.
    EXPECT_EQ(UserData::GetSkinLink(12, "top01"), "top01");
    EXPECT_EQ(UserData::ConvertIndexItemTypeToItemLink(Configs::HEAD_ACCESSORY), "ItemData/headaccessory");
    EXPECT_EQ(UserData::ConvertIndexItemTypeToItemLink(Configs::SKIN), "ItemData/skin");
    EXPECT_EQ(UserData::ConvertIndexItemTypeToItemLink(-1), "");
}

TEST_F(WardrobeModelTest, GetImgItemFindsThePictureByItsIndex) {
    const eng::Sprite* top5 = User().GetImgItem(Configs::TOP, 5);
    ASSERT_NE(top5, nullptr);
    EXPECT_EQ(top5->name, "top05");
    // Null stands both for an index without a picture and for a type out of range, so callers must
    // test the pointer before using it.
    EXPECT_EQ(User().GetImgItem(Configs::TOP, 99), nullptr);
    EXPECT_EQ(User().GetImgItem(12, 0), nullptr);
}

}  // namespace
