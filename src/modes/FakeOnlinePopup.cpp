/*
 * Runs the showcase as two things side by side, the comment feed and a one-second clock, both
 * started by SetInfoFakeOnlinePopup. The clock decides the end: at zero it stops the feed, opens
 * the scoring with the doll's outfit and hides the popup.
 */
#include "modes/FakeOnlinePopup.h"

#include "core/SceneFlow.h"
#include "doll/DollController.h"
#include "modes/CommentFeed.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "ui/UIManager.h"

namespace fw {

FakeOnlinePopup::FakeOnlinePopup(std::string name) : Popup(std::move(name)) {}
// Defined here because the header only declares CommentFeed, and the unique_ptr needs the full
// type to delete it.
FakeOnlinePopup::~FakeOnlinePopup() = default;

void FakeOnlinePopup::Awake() {
    Popup::Awake();
    _comments = Require<eng::Node>("comments", "Popups/FakeOnlinePopup");
    _framePool = Require<eng::Node>("framePool", "Popups/FakeOnlinePopup");
    _timeText = Require<eng::Text>("timeText", "Popups/FakeOnlinePopup");
    _doll = Require<DollController>("doll", "Popups/FakeOnlinePopup");
    _framePool->SetActive(false);
    // The feed keeps references to these nodes, so it is made after they are found.
    _feed = std::make_unique<CommentFeed>(*this, *_comments, *_framePool, _commentFrame_Prefab);
}

void FakeOnlinePopup::SetInfoFakeOnlinePopup(const std::vector<std::string>& data) {
    _feed->CheckPool();
    if (!data.empty()) _doll->SetDollData(data);
    // The upper bound is left out, so this gives 2 or 3.
    _countDownTime = eng::Random::Get().Range(2, 4);
    UpdateTimeText();
    _feed->ShowCommentEffect();
    // Without this a second call would leave two clocks lowering the same number.
    _clock.Stop();
    _clock = StartRoutine(CountDownTime());
}

void FakeOnlinePopup::UpdateTimeText() { _timeText->SetText("0:" + std::to_string(_countDownTime)); }

eng::Routine FakeOnlinePopup::CountDownTime() {
    while (true) {
        co_await eng::Wait(1.f);
        // Open, its background hides the dressing screen beneath: that goes with its pictures, so
        // the scoring's are not made beside them.
        if (IsAllowClick() && _panel->Alpha() >= 1.f)
            if (auto* flow = SceneFlow::Current()) flow->CoverPlaySession();
        // From 2 the text reads 0:2, then 0:1 after one second and 0:0 after two, when the scoring
        // opens.
        _countDownTime -= 1;
        if (_countDownTime <= 0) {
            _countDownTime = 0;
            UpdateTimeText();
            SetDoneEffect();
            co_return;
        }
        UpdateTimeText();
    }
}

void FakeOnlinePopup::SetDoneEffect() {
    _feed->Stop();
    // The doll's own list is handed on for immediate use: the scoring copies what it keeps.
    std::vector<std::string> outfit = _doll->GetDollData();
    UIManager::Get().ShowScoreBattle(outfit);
    OnClickHide(nullptr);
}

}  // namespace fw
