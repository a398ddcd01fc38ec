/*
 * Turns a skin name into a wardrobe slot and carries a tap on it through to the doll.
 * SetInfoItemBtn stores the item and CheckState derives its flags; OnClickBtn then reads those
 * flags to stop, ask for an unlock or go on to ChooseItem. The unlock path returns through
 * Rewarded, which also ends in ChooseItem. Awake has to run first, because the setters use its
 * nodes unchecked.
 */
#include "modes/ItemBtn.h"
#include <algorithm>

#include "core/Configs.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "modes/GamePlay.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "progression/Home.h"
#include "services/AdsManager.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
// The last two characters as a number, or -1 when they are not two digits.
int TrailingIndex(const std::string& s) {
    // Only the last two characters count: a name ending in "07" gives 7, and one ending in "123"
    // gives 23.
    if (s.size() < 2) return -1;
    char a = s[s.size() - 2], b = s[s.size() - 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}
}  // namespace

ItemBtn::ItemBtn(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("ItemBtn.OnClickBtn", [this] { OnClickBtn(); });
}

void ItemBtn::Awake() {
    _img = Require<eng::Image>("img", "Prefabs/ItemBtn");
    _bgChosen = Require<eng::Node>("bgChosen", "Prefabs/ItemBtn");
    _borderChosen = Require<eng::Node>("borderChosen", "Prefabs/ItemBtn");
    _adsIcon = Require<eng::Node>("adsIcon", "Prefabs/ItemBtn");
    _lock = Require<eng::Node>("lock", "Prefabs/ItemBtn");
}

void ItemBtn::SetInfoItemBtn(DollController* dollController, bool isNone, const eng::Sprite* img,
                             const std::string& skinName, Configs::ITEM_TYPE itemType) {
    _dollController = dollController;
    _isNone = isNone;
    _skinName = skinName;
    _itemType = itemType;
    // Must be set before CheckState below, which looks the item up by this index. The chosen marks
    // are not touched here, so a refilled button keeps its old ones until SetBgChosen is called.
    _itemIndex = TrailingIndex(skinName);
    _img->SetSprite(img);
    if (img) {
        // Native size, kept inside the slot.
        _img->SetNativeSize();
        eng::Vec2 slot = RectSize() * 0.82f;
        // The cap of 1 means small pictures are never enlarged. In a 100 x 100 button the slot is
        // 82 x 82, so a 164 x 82 picture gets min(1, 0.5, 1) = 0.5. max(1, ...) avoids dividing by
        // a zero size.
        float s = std::min({1.f, slot.x / std::max(1, img->width) * 1.f, slot.y / std::max(1, img->height) * 1.f});
        _img->SetLocalScale({s, s, 1});
    }
    CheckState();
}

void ItemBtn::CheckState() {
    const std::string data = UserData::GetItemData(_itemType);   // one read for the three checks
    _isReward = UserData::CheckItemIn(data, _itemIndex, Configs::REWARD);
    _isLockedMission = UserData::CheckItemIn(data, _itemIndex, Configs::UNLOCK_MISSION);
    _isLockedDailyReward = UserData::CheckItemIn(data, _itemIndex, Configs::UNLOCK_DAILY_REWARD);
    ShowAdsIcon(_isReward);
    // Both locks share one icon, but the flags stay apart because OnClickBtn shows a different
    // toast for each.
    ShowLockIcon(_isLockedMission || _isLockedDailyReward);
}

void ItemBtn::ShowAdsIcon(bool isShow) { _adsIcon->SetActive(isShow); }
void ItemBtn::ShowLockIcon(bool isShow) { _lock->SetActive(isShow); }

std::string ItemBtn::SkinLink() const { return UserData::GetSkinLink(_itemType, _skinName); }

void ItemBtn::SetBgChosen(bool isChoose) {
    _bgChosen->SetActive(isChoose);
    _borderChosen->SetActive(isChoose);
}

bool ItemBtn::IsChosen() const { return _bgChosen->ActiveSelf(); }

void ItemBtn::OnClickBtn() {
    // The null test also covers ChooseItem, which uses the doll unchecked. An item already worn
    // ends the tap before any lock is looked at.
    if (!_dollController || _dollController->CheckCurrentSkin(_itemType, SkinLink())) return;
    if (_isLockedMission) {
        UIManager::Get().ShowToast(Localization::GetStr(51));
        return;
    }
    if (_isLockedDailyReward) {
        UIManager::Get().ShowToast(Localization::GetStr(65));
        return;
    }
    if (_isReward) {
        // A button serves other items once its tab closes: the reward goes to this item only.
        eng::NodeRef<ItemBtn> self(this);
        // Type and skin are copied at tap time, so the later comparison is with the item that was
        // tapped, not with what the button shows by then.
        auto rewarded = [self, type = _itemType, skin = _skinName] {
            if (auto* b = self.Get(); b && b->_itemType == type && b->_skinName == skin) b->Rewarded();
        };
        // 400 gems or more open the popup, 399 lead to the ad. Both routes get the same callback.
        if (UserData::GetGem() >= UNLOCK_PRICE) {
            UIManager::Get().ShowUnlockItemPopup(rewarded);
        } else {
            AdsManager::Get().ShowRewardAds(
                rewarded, [] { UIManager::Get().ShowToast(Localization::GetStr(44)); });
        }
        return;
    }
    ChooseItem();
}

void ItemBtn::ChooseItem() {
    SetBgChosen(true);
    _dollController->ShowBlinkEffect(_itemType);
    if (GamePlay::Exists()) GamePlay::Get().CheckItemBtn(this);
    // An empty choice for a coat or dress is a reset and returns early; for other types it goes
    // through ChangeSkin like a normal item.
    if (_isNone) {
        if (_itemType == Configs::COAT) {
            _dollController->ResetCoat();
            return;
        }
        if (_itemType == Configs::DRESS) {
            _dollController->ResetDress();
            return;
        }
    }
    _dollController->ChangeSkin(SkinLink(), _itemType);
    // Empty names and those ending in "00" or "ne" leave the preview button as it is. Others pass
    // a nonzero index, which makes it interactable.
    if (_skinName.empty() || _skinName.ends_with("00") || _skinName.ends_with("ne")) return;
    if (GamePlay::Exists()) GamePlay::Get().ChangeSaveBtnBg(1);
}

void ItemBtn::Rewarded() {
    UserData::Get().HandleItemData(_itemType, _itemIndex);
    ShowAdsIcon(false);
    // Cleared by hand, as CheckState is not run again; otherwise the next tap would offer the
    // unlock once more.
    _isReward = false;
    ChooseItem();
    auto* home = Home::FindInstance();
    if (home) home->CheckTimeReward();
}

}  // namespace fw
