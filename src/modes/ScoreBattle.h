// ScoreBattle: the full-screen scoring of a fashion battle. The player's doll (left) faces a bot
// in a random combination outfit (right); both scores count up in two steps while audience
// comments scroll, a bar shows the balance, then the bot slides away and the result opens at 6 s.
// The player always wins by 10 to 49 points.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "ui/Popup.h"

namespace eng { class Image; }

namespace fw {

class CommentFeed;
class DollController;
class TextValue;

class ScoreBattle : public Popup {
public:
    explicit ScoreBattle(std::string name = "ScoreBattle");
    ~ScoreBattle() override;
    const char* TypeName() const override { return "ScoreBattle"; }
    void Awake() override;

    void SetInfoScoreBattle(const std::vector<std::string>& data);

    // The bar's width for a bot score against a player score (both 0: the middle).
    static float BarTarget(const std::vector<float>& enemyRange, int playerScore, int botScore);

    // ---- read by tests
    const int* PlayerScore() const { return _playerScore; }
    const int* PlayerMaxScore() const { return _playerMaxScore; }
    int ScoreIncTimeIndex() const { return _scoreIncTimeIndex; }
    int TotalIncreaseTime() const { return _totalIncreaseTime; }
    eng::Image* ProgressBar() const { return _progressBar; }
    const std::vector<float>& EnemyRange() const { return _enemyRange; }
    CommentFeed* Feed() const { return _feed.get(); }
    DollController* Doll() const { return _doll; }
    DollController* DollBot() const { return _dollBot; }

private:
    eng::Routine ScoreRoutine();
    eng::Routine ProgressRoutine();
    void UpdatePlayerScore();
    void EndEffect();
    void SetDoneEffect();
    void ShowEmoji(bool on);

    std::string _commentFrame_Prefab = "Prefabs/CommentFrame";
    eng::Node* _comments = nullptr;
    eng::Node* _framePool = nullptr;
    DollController* _doll = nullptr;
    DollController* _dollBot = nullptr;
    TextValue* _textScore[2] = {nullptr, nullptr};
    std::vector<float> _enemyRange{0.f, 450.f, 900.f};   // bar widths for a bot share of 0 and 1
    eng::Image* _progressBar = nullptr;
    eng::Node* _emoji[2] = {nullptr, nullptr};
    eng::Node* _right = nullptr;
    eng::Node* _playerShadow = nullptr;

    eng::Vec3 _defaultRightPos{}, _defaultPlayerShadowPos{};
    float _duration = 4.f;
    std::vector<std::string> _dollData;
    int _playerScore[2] = {0, 0};
    int _playerMaxScore[2] = {0, 0};
    int _scoreIncTimeIndex = 0;
    int _totalIncreaseTime = 2;
    eng::RoutineHandle _progressUpdate;
    eng::RoutineHandle _scoreRoutine;
    eng::RoutineHandle _endEffect;
    std::unique_ptr<CommentFeed> _feed;
    std::vector<eng::Vec3> _emojiBase;   // rest positions of the floating emoji
};

}  // namespace fw
