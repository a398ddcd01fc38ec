// FakeOnlinePopup: the audience showcase between sending an outfit and its scoring. The doll is
// shown while a clock counts 0:3 (or 0:2) down to 0:0 and comments scroll; then the scoring opens
// with the doll's outfit and this popup closes. Open, it covers the dressing screen, which goes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/Popup.h"

namespace eng { class Text; }

namespace fw {

class CommentFeed;
class DollController;

class FakeOnlinePopup : public Popup {
public:
    explicit FakeOnlinePopup(std::string name = "FakeOnlinePopup");
    ~FakeOnlinePopup() override;
    const char* TypeName() const override { return "FakeOnlinePopup"; }
    void Awake() override;

    void SetInfoFakeOnlinePopup(const std::vector<std::string>& data);

    int CountDownTimeLeft() const { return _countDownTime; }
    eng::Text* TimeText() const { return _timeText; }
    CommentFeed* Feed() const { return _feed.get(); }
    DollController* Doll() const { return _doll; }

private:
    void UpdateTimeText();
    eng::Routine CountDownTime();
    void SetDoneEffect();

    std::string _commentFrame_Prefab = "Prefabs/CommentFrame";
    eng::Node* _comments = nullptr;
    eng::Node* _framePool = nullptr;
    eng::Text* _timeText = nullptr;
    DollController* _doll = nullptr;
    int _countDownTime = 0;
    eng::RoutineHandle _clock;
    std::unique_ptr<CommentFeed> _feed;
};

}  // namespace fw
