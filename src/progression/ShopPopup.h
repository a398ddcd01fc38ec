// ShopPopup: free gems on a 300 s countdown, gems for rewarded ads and a daily item offer. One
// busy flag guards every claim while a reward is being given. Layout: Popups/ShopPopup.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Image.h"
#include "ui/Popup.h"

namespace eng { class Text; class Button; struct Sprite; }

namespace fw {

// Keeps only display state and the busy flag; gems, times and items live in UserData. The node
// pointers are filled by Awake, so no other method may run before it.
class ShopPopup : public Popup {
public:
    explicit ShopPopup(std::string name = "ShopPopup");
    const char* TypeName() const override { return "ShopPopup"; }
    void Awake() override;
    void Start() override;

    // Call for each showing: it rereads counters, timer and daily offer, and clears the busy flag
    // left by an earlier visit.
    void SetInfoShopPopup();
    void CheckRewardTime();
    // Replaces the timer label only; button colour and claimability are decided by
    // CheckRewardTime.
    void SetRewardTimeText(const std::string& time);
    void OnClickTimeReward();
    void OnClickGemReward();
    void OnClickDailyReward();
    void OnClickClose();
    void SetIsClickBtn(bool v) { _isClickedBtn = v; }

    bool IsBusy() const { return _isClickedBtn; }
    const std::optional<std::pair<int, int>>& ItemCanReceive() const { return _itemCanReceive; }
    eng::Text* DailyTimeText() const { return _dailyTimeText; }
    eng::Button* DailyRewardBtn() const { return _dailyRewardBtn; }
    eng::Node* Stamp() const { return _stamp; }
    eng::Node* DailyRewardFrame() const { return _dailyRewardFrame; }

    static constexpr int FREE_GEM = 250;
    static constexpr int AD_GEM = 500;
    static constexpr int DAILY_GEM = 500;

private:
    void UpdateHeart();
    void UpdateGem();
    void CheckDailyRewardBtn();
    void CheckDailyRewardAvailable();
    void DailyRewardClaimed(std::pair<int, int> item);
    // start is a world position and time the flight time of the first gem; later gems get more.
    // The completion is handed to each gem together with a flag that marks the last.
    eng::Routine GemFly(eng::Vec3 start, float time, std::function<void()> completion);
    eng::Routine StampRoutine();

    eng::Text* _heartText = nullptr;
    eng::Text* _gemText = nullptr;
    eng::Text* _dailyTimeText = nullptr;
    eng::Image* _timeRewardBtnBg = nullptr;
    // Index 0 is the waiting look and index 1 the claimable one; CheckRewardTime relies on this
    // order.
    std::vector<const eng::Sprite*> _listBgBtn;
    eng::Button* _dailyRewardBtn = nullptr;
    std::string _gem_Pref = "Prefabs/Gem";
    eng::Image* _stamp = nullptr;
    eng::Node* _gemHolder = nullptr;
    eng::Node* _gemFrameIcon = nullptr;
    eng::Node* _gemTimeIcon = nullptr;
    eng::Node* _gemRewardIcon = nullptr;
    eng::Node* _dailyRewardFrame = nullptr;
    eng::Image* _itemImg = nullptr;

    // Taken by a claim on click and released on landing, on a failed ad, when the stamp lands or
    // at the next SetInfoShopPopup.
    bool _isClickedBtn = false;
    int _numberGem = 8;
    // The pair goes to UserData unchanged for both picture and grant; empty means there is no
    // offer.
    std::optional<std::pair<int, int>> _itemCanReceive;
};

}  // namespace fw
