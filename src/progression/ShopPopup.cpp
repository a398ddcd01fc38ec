/*
 * Runs the shop's three claims: timed free gems, gems for a rewarded ad, and a daily item with
 * gems. SetInfoShopPopup refreshes the shop and frees the busy flag, and each claim handler takes
 * that flag before it starts. The gem claims end in GemFly, whose completion frees the flag and
 * raises the currency notifications; the daily claim goes through an ad, then ShopRewardPopup,
 * then DailyRewardClaimed and its stamp. Later callbacks hold a NodeRef and look the shop up
 * again, because the popup may be gone by then.
 */
#include "progression/ShopPopup.h"

#include <algorithm>
#include <string>

#include "core/DataCenter.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tween.h"
#include "progression/Gem.h"
#include "progression/Home.h"
#include "services/AdsManager.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
void PlayShopButton() {
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}
void HomeCheckTimeReward() {
    if (Home* home = Home::FindInstance()) home->CheckTimeReward();
}
// Tells subscribers that the stored heart and gem counts changed. The shop's own counters are
// among them through the handlers added in Start, so claims need not set the labels themselves.
void RaiseCurrencyNotifications() {
    if (auto* events = EventManager::Instance()) {
        events->UpdateHeart();
        events->UpdateGem();
    }
}
void ToastFailedAd() {
    if (auto* ui = UIManager::Instance()) ui->ShowToast(Localization::GetStr(44));
}
}  // namespace

ShopPopup::ShopPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("ShopPopup.OnClickTimeReward", [this] { OnClickTimeReward(); });
    RegisterHandler("ShopPopup.OnClickGemReward", [this] { OnClickGemReward(); });
    RegisterHandler("ShopPopup.OnClickDailyReward", [this] { OnClickDailyReward(); });
    RegisterHandler("ShopPopup.OnClickClose", [this] { OnClickClose(); });
}

void ShopPopup::Awake() {
    Popup::Awake();
    const std::string what = "Popups/ShopPopup";
    _heartText = Require<eng::Text>("heartText", what);
    _gemText = Require<eng::Text>("gemText", what);
    _dailyTimeText = Require<eng::Text>("dailyTimeText", what);
    _timeRewardBtnBg = Require<eng::Image>("timeRewardBtnBg", what);
    _dailyRewardBtn = Require<eng::Button>("dailyRewardBtn", what);
    _stamp = Require<eng::Image>("stamp", what);
    _gemHolder = Require<eng::Node>("gemHolder", what);
    _gemFrameIcon = Require<eng::Node>("gemFrameIcon", what);
    _gemTimeIcon = Require<eng::Node>("gemTimeIcon", what);
    _gemRewardIcon = Require<eng::Node>("gemRewardIcon", what);
    _dailyRewardFrame = Require<eng::Node>("dailyRewardFrame", what);
    _itemImg = Require<eng::Image>("itemImg", what);
    // Counting down, then claimable.
    _listBgBtn = {eng::Resources::Get().LoadSprite("UI/btn_secondary"), eng::Resources::Get().LoadSprite("UI/btn_green")};
}

void ShopPopup::Start() {
    if (auto* events = EventManager::Instance()) {
        events->AddUpdateHeart([this] { UpdateHeart(); }, this);
        events->AddUpdateGem([this] { UpdateGem(); }, this);
    }
}

void ShopPopup::UpdateHeart() { _heartText->SetText(std::to_string(UserData::GetHeart())); }
void ShopPopup::UpdateGem() { _gemText->SetText(std::to_string(UserData::GetGem())); }

void ShopPopup::SetInfoShopPopup() {
    UpdateHeart();
    UpdateGem();
    CheckRewardTime();
    CheckDailyRewardBtn();
    CheckDailyRewardAvailable();
    _isClickedBtn = false;
}

// Picks one of two states. Claimable takes sprite 1 and a fixed localized text; otherwise sprite 0
// is shown and DataCenter's countdown is started. Missing user data counts as not claimable.
void ShopPopup::CheckRewardTime() {
    auto* user = UserData::Instance();
    if (user && user->CanReceiveFreeGem()) {
        _timeRewardBtnBg->SetSprite(_listBgBtn[1]);
        _dailyTimeText->SetText(Localization::GetStr(17));
    } else {
        _timeRewardBtnBg->SetSprite(_listBgBtn[0]);
        if (auto* data = DataCenter::Instance()) data->CountDownRewardTime();
    }
}

void ShopPopup::SetRewardTimeText(const std::string& time) { _dailyTimeText->SetText(time); }

void ShopPopup::CheckDailyRewardBtn() {
    // Button and stamp are exact opposites: the stamp covers the time in which the daily reward
    // cannot be received.
    const bool can = UserData::Instance() && UserData::Get().CanReceiveDailyReward();
    _dailyRewardBtn->SetActive(can);
    _stamp->SetActive(!can);
}

void ShopPopup::CheckDailyRewardAvailable() {
    auto* user = UserData::Instance();
    // An empty result hides the whole offer and also makes OnClickDailyReward ignore clicks. Past
    // the early return user cannot be null, since without a user the optional is empty.
    _itemCanReceive = user ? user->GetItemNotReceive() : std::nullopt;
    if (!_itemCanReceive) {
        _dailyRewardFrame->SetActive(false);
        return;
    }
    _dailyRewardFrame->SetActive(true);
    const eng::Sprite* sprite = user->GetImgItem(_itemCanReceive->first, _itemCanReceive->second);
    _itemImg->SetSprite(sprite);
    if (sprite) {
        _itemImg->SetNativeSize();
        // Item pictures vary in size; the offer fills its slot whatever the picture's size.
        const eng::Vec2 size = _itemImg->RectSize();
        // Scales the longer side to 280 and keeps the proportions: a 560 x 400 picture gets 0.5
        // and shows as 280 x 200, a 140 x 100 one gets 2. SetNativeSize has to run first so that
        // the size measured is this sprite's. The inner max with 1 prevents a division by zero for
        // an empty rectangle.
        const float fit = 280.f / std::max(1.f, std::max(size.x, size.y));
        _itemImg->SetLocalScale(eng::Vec3(fit, fit, 1.f));
    }
}

void ShopPopup::OnClickTimeReward() {
    auto* user = UserData::Instance();
    // All conditions are tested before the flag is taken, so a refused click leaves the shop free
    // for other claims.
    if (!user || !user->CanReceiveFreeGem() || _isClickedBtn) return;
    _isClickedBtn = true;
    eng::Log::Debug("Clicked Time Reward");
    eng::NodeRef<ShopPopup> self(this);
    // Unlike the ad gems, these are stored only in the completion of the flight, so a claim whose
    // completion does not run pays nothing and leaves the free gem time unchanged.
    StartRoutine(GemFly(_gemTimeIcon->WorldPosition(), 0.7f, [self] {
        auto* shop = self.Get();
        if (!shop) return;
        shop->_isClickedBtn = false;
        // The gems and the next free gem time are written as one unit, so a payment cannot be
        // stored without restarting the wait.
        UserData::AllOrNothing([] {
            UserData::AddGem(FREE_GEM);
            UserData::Get().SetTimeFreeGem(Configs::TIME_RECEIVE_FREE_GEM);
        });
        RaiseCurrencyNotifications();
        if (auto* data = DataCenter::Instance()) data->CountDownRewardTime();
        // Runs after the new time is stored; called earlier it would still find the reward
        // claimable and keep the green button.
        shop->CheckRewardTime();
        HomeCheckTimeReward();
    }));
    PlayShopButton();
}

void ShopPopup::OnClickGemReward() {
    if (_isClickedBtn) return;
    _isClickedBtn = true;
    eng::Log::Debug("Clicked Gem Reward");
    eng::NodeRef<ShopPopup> self(this);
    auto success = [self] {
        // The ad has earned the gems: they are stored now, and the flying gems only show them
        // arriving (a shop closed meanwhile stops the flight, not the payment).
        UserData::AddGem(AD_GEM);
        auto* shop = self.Get();
        if (!shop || !shop->ActiveInHierarchy()) {
            RaiseCurrencyNotifications();
            return;
        }
        // The flag stays taken during the flight, and the counters change only when the completion
        // raises the notifications, although the gems are already stored.
        shop->StartRoutine(shop->GemFly(shop->_gemRewardIcon->WorldPosition(), 0.7f, [self] {
            if (auto* s = self.Get()) s->_isClickedBtn = false;
            RaiseCurrencyNotifications();
        }));
    };
    auto failure = [self] {
        if (auto* shop = self.Get()) shop->_isClickedBtn = false;
        ToastFailedAd();
    };
    if (auto* ads = AdsManager::Instance()) ads->ShowRewardAds(success, failure);
    else failure();
    PlayShopButton();
}

void ShopPopup::OnClickDailyReward() {
    if (!_itemCanReceive || _isClickedBtn) return;
    _isClickedBtn = true;
    eng::Log::Debug("Clicked Daily Reward");
    // Copied before the ad starts, because a refresh of the shop may replace _itemCanReceive
    // meanwhile; the item shown and the item granted stay the same.
    const std::pair<int, int> item = *_itemCanReceive;
    eng::NodeRef<ShopPopup> self(this);
    auto success = [self, item] {
        auto* shop = self.Get();
        if (!shop) return;
        shop->_dailyRewardBtn->SetActive(false);
        const eng::Sprite* sprite = UserData::Get().GetImgItem(item.first, item.second);
        // Nothing is granted yet at this point. The popup receives DailyRewardClaimed as its
        // callback, so the item and gems are stored after the player's claim there.
        if (auto* ui = UIManager::Instance())
            ui->ShowShopRewardPopup([self, item] {
                if (auto* s = self.Get()) s->DailyRewardClaimed(item);
            }, sprite, DAILY_GEM);
    };
    auto failure = [self] {
        if (auto* shop = self.Get()) shop->_isClickedBtn = false;
        ToastFailedAd();
    };
    if (auto* ads = AdsManager::Instance()) ads->ShowRewardAds(success, failure);
    else failure();
    PlayShopButton();
}

void ShopPopup::DailyRewardClaimed(std::pair<int, int> item) {
    StartRoutine(StampRoutine());
    auto* user = UserData::Instance();
    // The offer's next time, its gems and its item commit together.
    UserData::AllOrNothing([user, item] {
        // 86400 seconds is 24 hours, so the next offer is timed from the moment of this claim in
        // UTC and not from midnight.
        user->SetTimeDailyReward(UserData::FormatDateTime(UserData::NowUtc() + 86400));
        UserData::AddGem(DAILY_GEM);
        user->HandleItemData(item.first, item.second);
    });
    HomeCheckTimeReward();
    if (auto* events = EventManager::Instance()) events->UpdateGem();
}

eng::Routine ShopPopup::StampRoutine() {
    // The stamp appears after half a second, then shrinks from double to normal size in 0.2 s. The
    // busy flag is freed only when it has landed, about 0.7 s after the routine starts.
    co_await eng::Wait(0.5f);
    _dailyRewardBtn->SetActive(false);
    _stamp->SetActive(true);
    _stamp->SetLocalScale(eng::Vec3(2.f));
    eng::NodeRef<ShopPopup> self(this);
    eng::Tweens::Scale(*_stamp, eng::Vec3(1.f), 0.2f).SetEase(eng::Ease::InQuad).OnComplete([self] {
        if (auto* shop = self.Get()) shop->_isClickedBtn = false;
    });
}

eng::Routine ShopPopup::GemFly(eng::Vec3 start, float time, std::function<void()> completion) {
    // Clears gems left from an earlier flight. Counting down keeps the remaining indexes valid
    // while children are removed.
    for (int i = _gemHolder->ChildCount() - 1; i >= 0; --i) _gemHolder->Child(i)->DestroyImmediate();
    auto& random = eng::Random::Get();
    for (int i = 0; i < _numberGem; ++i) {
        auto* gem = eng::Layouts::InstantiateAs<Gem>(_gem_Pref, *_gemHolder);
        gem->SetWorldPosition({start.x, start.y, 0.f});
        const eng::Vec3 from = gem->LocalPosition();
        const float dx = random.Range(-60.f, 60.f);
        // Each gem bursts out from the start point by up to 60 units on either axis. The offset is
        // added to the local position, read after the world position is set, because the tween
        // moves in the holder's space.
        const float dy = random.Range(-60.f, 60.f);
        eng::Tweens::Move(*gem, {from.x + dx, from.y + dy, 0.f}, 0.3f).SetEase(eng::Ease::OutSine);
    }
    // The burst takes 0.3 s, so the gems rest for about another 0.3 s before they leave for the
    // counter.
    co_await eng::Wait(0.6f);
    const eng::Vec3 target = _gemFrameIcon->WorldPosition();
    const int count = _gemHolder->ChildCount();
    for (int i = 0; i < count; ++i) {
        // Gems leave in a stagger of 0.07 s: with time 0.7 and eight gems the values run from 0.7
        // to 1.19. Only index 7 carries the last-gem flag, which must stay on the gem with the
        // longest time so that the completion belongs to the end of the flight.
        if (auto* gem = dynamic_cast<Gem*>(_gemHolder->Child(i)))
            gem->FlyToGemFrame(completion, target, i == _numberGem - 1, time + 0.07f * static_cast<float>(i));
    }
}

void ShopPopup::OnClickClose() {
    // Gems still in the air are already stored: the counters behind the shop show them now.
    if (_isClickedBtn) RaiseCurrencyNotifications();
    OnClickHide(nullptr);
    PlayShopButton();
}

}  // namespace fw
