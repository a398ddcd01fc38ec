/*
 * Plays a battle whose final scores are drawn at the start and then revealed second by second.
 * SetInfoScoreBattle resets the scene and starts two clocks: ScoreRoutine, which steps the scores
 * and the bar, and a delay of _duration, which leads through EndEffect to SetDoneEffect and the
 * win screen. The number of steps is derived from _duration, so counting finishes before the end
 * effect starts. Awake must come first, since it records the rest positions that each battle
 * returns to.
 */
#include "modes/ScoreBattle.h"

#include <algorithm>
#include <cmath>

#include "core/DataCenter.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "modes/CommentFeed.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "progression/TextValue.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
constexpr const char* kScoreFile = "Popups/ScoreBattle";
constexpr float kBarHeight = 35.f;
}  // namespace

ScoreBattle::ScoreBattle(std::string name) : Popup(std::move(name)) {}
// Defined here, where CommentFeed is a complete type, because destroying the owned _feed needs it.
ScoreBattle::~ScoreBattle() = default;

void ScoreBattle::Awake() {
    Popup::Awake();
    _comments = Require<eng::Node>("comments", kScoreFile);
    _framePool = Require<eng::Node>("framePool", kScoreFile);
    _doll = Require<DollController>("doll", kScoreFile);
    _dollBot = Require<DollController>("dollBot", kScoreFile);
    _textScore[0] = Require<TextValue>("textScore0", kScoreFile);
    _textScore[1] = Require<TextValue>("textScore1", kScoreFile);
    _progressBar = Require<eng::Image>("progressBar", kScoreFile);
    _emoji[0] = Require<eng::Node>("emoji0", kScoreFile);
    _emoji[1] = Require<eng::Node>("emoji1", kScoreFile);
    _right = Require<eng::Node>("right", kScoreFile);
    _playerShadow = Require<eng::Node>("playerShadow", kScoreFile);
    _framePool->SetActive(false);
    _defaultPlayerShadowPos = _playerShadow->LocalPosition();
    _defaultRightPos = _right->LocalPosition();
    // One flat list, first the children of emoji0, then those of emoji1. ShowEmoji walks them in
    // the same order, so the two loops must stay alike.
    for (int i = 0; i < 2; ++i) {
        for (const auto& c : _emoji[i]->Children()) _emojiBase.push_back(c->LocalPosition());
    }
    _feed = std::make_unique<CommentFeed>(*this, *_comments, *_framePool, _commentFrame_Prefab);
}

float ScoreBattle::BarTarget(const std::vector<float>& enemyRange, int playerScore, int botScore) {
    // Both scores 0 (both first increments drew 0) leave the balance even.
    int total = playerScore + botScore;
    // Scores of 60 and 40 give the bot a share of 0.4; with range ends of 100 and 500 the bar
    // width becomes 260. The range needs at least three entries.
    float share = total > 0 ? static_cast<float>(botScore) / static_cast<float>(total) : 0.5f;
    return eng::Lerp(enemyRange[0], enemyRange[2], share);
}

void ScoreBattle::SetInfoScoreBattle(const std::vector<std::string>& data) {
    auto& rng = eng::Random::Get();
    _dollData = data;
    _scoreIncTimeIndex = 0;
    int a = rng.Range(100, 200);
    int b = rng.Range(10, 50);
    _feed->CheckPool();

    // With empty data both dolls keep their look, yet the battle still runs.
    if (!data.empty()) {
        _doll->SetDollData(data);
        _doll->ChangeAnimPose(0);
        const auto& combos = DataCenter::Get()._comboSetSkinData;
        if (!combos.empty()) {
            int pick = rng.Range(0, static_cast<int>(combos.size()));
            _dollBot->SetDollData(UserData::ConvertStringToListSkinData(combos[pick]));
        }
        _dollBot->ChangeAnimPose(1);
    }

    _feed->ShowCommentEffect();
    // EndEffect reuses this handle for its last delay, so stopping it cancels a pending finish of
    // an earlier battle as well.
    _endEffect.Stop();
    _endEffect = Invoke(_duration, [this] { EndEffect(); });

    _playerScore[0] = _playerScore[1] = 0;
    // The player always finishes ahead by b: draws of 150 and 30 end at 180 to 150.
    _playerMaxScore[0] = a + b;
    _playerMaxScore[1] = a;
    // A duration of 10 gives 8 steps of one second, so the final scores stand for about 2 s before
    // EndEffect. A duration that rounds to 2 or less gives no steps, and the scores stay 0.
    _totalIncreaseTime = static_cast<int>(std::lround(_duration)) - 2;
    eng::Log::Debug("===> Battle total increase time : " + std::to_string(_totalIncreaseTime));

    _textScore[0]->SetValue(0, true);
    _textScore[1]->SetValue(0, true);
    ShowEmoji(true);
    // Killed before the positions are reset, or a tween still running would move the nodes away
    // again.
    eng::Tweens::Kill(*_right);
    eng::Tweens::Kill(*_playerShadow);
    _right->SetLocalPosition(_defaultRightPos);
    _playerShadow->SetLocalPosition(_defaultPlayerShadowPos);

    _scoreRoutine.Stop();
    _scoreRoutine = StartRoutine(ScoreRoutine());
    auto* ud = UserData::Instance();
    ud->SetNumWatches(UserData::SaturatingAdd(ud->NumWatches(), 1));
}

eng::Routine ScoreBattle::ScoreRoutine() {
    for (int i = 0; i < _totalIncreaseTime; ++i) {
        co_await eng::Wait(1.f);
        UpdatePlayerScore();
    }
}

void ScoreBattle::UpdatePlayerScore() {
    auto& rng = eng::Random::Get();
    _scoreIncTimeIndex += 1;
    int total = std::max(1, _totalIncreaseTime);
    // Integer division keeps the sum of the random steps below the final score. With 180 points
    // and 8 steps each draw is at most 21, so seven draws reach at most 147 and the last step
    // never lowers the score.
    int incPlayer = rng.Range(0, _playerMaxScore[0] / total);
    int incBot = rng.Range(0, _playerMaxScore[1] / total);
    if (_scoreIncTimeIndex < _totalIncreaseTime) {
        _playerScore[0] += incPlayer;
        _playerScore[1] += incBot;
    } else {
        _playerScore[0] = _playerMaxScore[0];
        _playerScore[1] = _playerMaxScore[1];
    }
    _textScore[0]->SetValue(_playerScore[0], false);
    _textScore[1]->SetValue(_playerScore[1], false);
    // Steps come once a second and the bar also takes a second, so the old run may be unfinished.
    // The new one starts from the current width, which avoids a jump.
    _progressUpdate.Stop();
    _progressUpdate = StartRoutine(ProgressRoutine());
}

eng::Routine ScoreBattle::ProgressRoutine() {
    float target = BarTarget(_enemyRange, _playerScore[0], _playerScore[1]);
    float start = _progressBar->Width();
    float elapsed = 0;
    while (true) {
        co_await eng::NextFrame();
        elapsed += eng::Time::Get().DeltaTime();
        // The move lasts one second, so elapsed seconds serve directly as the fraction; the clamp
        // stops a long frame from overshooting.
        float t = std::clamp(elapsed, 0.f, 1.f);
        _progressBar->SetSize({start + (target - start) * t, kBarHeight});
        if (t >= 1.f) break;
    }
}

void ScoreBattle::ShowEmoji(bool on) {
    size_t k = 0;
    for (int i = 0; i < 2; ++i) {
        _emoji[i]->SetActive(on);
        int j = 0;
        for (const auto& c : _emoji[i]->Children()) {
            // These loops repeat without end, so they have to be killed when hiding as well as
            // before a restart.
            eng::Tweens::Kill(*c);
            eng::Vec3 base = k < _emojiBase.size() ? _emojiBase[k] : eng::Vec3{};
            ++k;
            c->SetLocalPosition(base);
            c->SetAlpha(1.f);
            if (!on) continue;
            // Emoji float up and fade, staggered, for as long as the scores count.
            float d = 1.1f + 0.17f * static_cast<float>(j++);
            // The first three emoji take 1.1, 1.27 and 1.44 s, so they drift apart. j restarts for
            // the second side, which gets the same timings.
            eng::Tweens::MoveY(*c, base.y + 260.f, d).SetEase(eng::Ease::OutSine).SetLoops(-1, eng::LoopType::Restart);
            eng::Tweens::Fade(*c, 0.f, d).SetEase(eng::Ease::InQuad).SetLoops(-1, eng::LoopType::Restart);
        }
    }
}

void ScoreBattle::EndEffect() {
    ShowEmoji(false);
    // The callbacks run later, when the popup may be gone, so each looks it up again. The two
    // slides and the pause put SetDoneEffect about 2 s after this call.
    eng::NodeRef<ScoreBattle> self(this);
    eng::Tweens::MoveX(*_right, 623.f, 0.5f).SetEase(eng::Ease::OutSine).OnComplete([self] {
        auto* sb = self.Get();
        if (!sb) return;
        eng::Tweens::MoveX(*sb->_playerShadow, 0.f, 0.5f).SetEase(eng::Ease::InSine).OnComplete([self] {
            if (auto* s = self.Get()) s->_endEffect = s->Invoke(1.f, [s] { s->SetDoneEffect(); });
        });
    });
}

void ScoreBattle::SetDoneEffect() {
    _feed->Stop();
    UIManager::Get().ShowWin(40, 100, _dollData);
    auto* ud = UserData::Instance();
    int level = UserData::SaturatingAdd(ud->CompletedLevel(), 1);
    ud->SetCompletedLevel(level);
    // Going from 2 to 3 completed levels sends "completed_level_3"; from the eleventh on nothing
    // is sent.
    if (level >= 3 && level <= 10) AdsManager::Get().PushEvent("completed_level_" + std::to_string(level));
    OnClickHide(nullptr);
}

}  // namespace fw
