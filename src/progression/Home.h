// Home: the hub between games. Shows the saved doll, the avatar, the heart and gem counters and
// the entry buttons, keeps the shop and daily red dots current, and plays the reward fly-in
// (eight gem and eight heart icons from the battle button into the counters) after a won battle.
// Layout: Screens/Home (root type and name "Home"), placed inside the main view. Other screens
// reach the hub through Home::FindInstance() (null outside the main scene).
#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace eng { class Image; class Text; class Button; }

namespace fw {

class DollController;
class HeartGemEffect;

class Home : public Singleton<Home> {
public:
    explicit Home(std::string name = "Home");
    const char* TypeName() const override { return "Home"; }
    void Awake() override;
    void Start() override;

    // Refreshes the whole screen; the main view calls it every time home becomes visible.
    void ShowHome();
    // Recomputes the shop red dot (free gems or the shop's daily offer due).
    void CheckTimeReward();
    // Shows or hides the shop red dot; ignored while the home view is inactive.
    void ShowRedDot(bool isShow);
    void SetAvatar();
    void ShowDailyRewardBtn(bool isShow);
    // Fly-in for amounts already added to the store.
    void ShowHomeGemEffect(int gem, int heart);
    // Adds an arriving icon's share to the displayed number.
    void UpdateText(bool isGem, int value);

    // Button handlers.
    void OnClickSetting();
    void OnClickBattle();
    void OnClickDressUp();
    void OnClickMission();
    void OnClickShop();
    void OnClickPose();
    void OnClickPhoto();
    void OnClickChangeAvatar();
    void OnClickAddGem();
    void OnClickPoseBtn(int poseIndex);
    void OnClickDailyReward();

    // Share of icon `index` of a fly-in carrying `total` (the last icon takes the remainder).
    static int ConvertValue(int total, int index, int count = 8);

    DollController* Doll() const { return _doll; }
    eng::Button* DailyRewardBtn() const { return _dailyRewardBtn; }
    bool IsRedDotShown() const;
    bool IsRedDotDailyShown() const;
    bool IsPosesShown() const;
    int TempGem() const { return _tempGem; }
    int TempHeart() const { return _tempHeart; }
    const std::vector<eng::NodeRef<HeartGemEffect>>& ListGem() const { return _listGem; }
    const std::vector<eng::NodeRef<HeartGemEffect>>& ListHeart() const { return _listHeart; }

    bool _isCancelUpdateGem = false;

private:
    void UpdateHeart();
    void UpdateGem();
    void SetDoll();
    void SetDailyReward();
    void CheckHeartGemIcon();
    void ShowPoses(bool isShow);
    void ShowRedDotDaily(bool isShow);
    eng::Routine FlyIn(eng::Vec3 startPos, float time);

    eng::Image* _currentProfileAvatar = nullptr;
    eng::Text* _heartText = nullptr;
    eng::Text* _gemText = nullptr;
    eng::Node* _homeGemHolder = nullptr;
    std::string _heartGemEff_Pref = "Prefabs/HeartGemEffect";
    eng::Node* _gemIcon = nullptr;
    eng::Node* _heartIcon = nullptr;
    eng::Node* _battleBtn = nullptr;
    eng::Node* _poses = nullptr;
    DollController* _doll = nullptr;
    eng::Node* _redDot = nullptr;
    eng::Node* _redDotDaily = nullptr;
    eng::Button* _dailyRewardBtn = nullptr;

    const int _numberIconEffect = 8;
    std::vector<eng::NodeRef<HeartGemEffect>> _listGem;
    std::vector<eng::NodeRef<HeartGemEffect>> _listHeart;
    int _tempHeart = 0;
    int _tempGem = 0;
    int _totalGem = 0;
    int _totalHeart = 0;
    eng::RoutineHandle _flyRoutine;
};

}  // namespace fw
