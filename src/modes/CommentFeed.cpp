/*
 * Keeps a chain of comments going: ShowCommentEffect resets the feed and schedules the first
 * Effect, and each Effect takes a frame, fills it and starts a tween whose completion calls Effect
 * again. Frames move between pool and feed by changing parent. A step carries the generation it
 * was started in and does nothing once Stop or a restart has raised that number.
 */
#include "modes/CommentFeed.h"

#include "core/DataCenter.h"
#include "modes/CommentFrame.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Random.h"

namespace fw {

namespace {
constexpr float kStep = 82.f;        // the feed rises this much per comment
constexpr float kFirstDelay = 0.8f;  // seconds before the first comment
}  // namespace

CommentFeed::CommentFeed(eng::Node& owner, eng::Node& comments, eng::Node& pool, std::string prefab)
    : _owner(owner), _comments(comments), _framePool(pool), _commentFrame_Prefab(std::move(prefab)) {}

CommentFrame* CommentFeed::NewFrame(int index) {
    auto* frame = eng::Layouts::InstantiateAs<CommentFrame>(_commentFrame_Prefab, _framePool);
    frame->SetFrameIndex(index);
    frame->SetActive(false);
    return frame;
}

void CommentFeed::CheckPool() {
    if (_framePool.ChildCount() > 0) return;
    for (int k = 0; k < _numberFrame; ++k) NewFrame(k);
}

CommentFrame* CommentFeed::GetFrameFromPool() {
    CommentFrame* frame = nullptr;
    if (_framePool.ChildCount() > 0) {
        // A last child of another type gives null here, and a new frame is made instead.
        frame = dynamic_cast<CommentFrame*>(_framePool.Child(_framePool.ChildCount() - 1));
    }
    if (!frame) {
        // The count goes up first, so the new frame's index is the count less one: 16 becomes 17
        // and the frame gets index 16.
        _numberFrame += 1;
        frame = NewFrame(_numberFrame - 1);
    }
    frame->SetParent(_comments);
    frame->SetAsLastSibling();
    frame->SetActive(true);
    return frame;
}

void CommentFeed::PushFrameToPool(CommentFrame* frame) {
    if (!frame) return;
    frame->SetParent(_framePool);
    frame->SetActive(false);
}

void CommentFeed::PushAllFrameToPool() {
    // Runs backwards because each push takes a child out of the feed and would shift the ones
    // after it.
    for (int i = _comments.ChildCount() - 1; i >= 0; --i) {
        if (auto* f = dynamic_cast<CommentFrame*>(_comments.Child(i))) PushFrameToPool(f);
    }
}

void CommentFeed::RefillCycle() {
    _tempIndexCmt.clear();
    int n = static_cast<int>(DataCenter::Get()._commentData.size());
    for (int i = 0; i < n; ++i) _tempIndexCmt.push_back(i);
}

void CommentFeed::ShowCommentEffect() {
    ++_generation;
    _isDoneEffect = false;
    _chatY = 10.f;
    _feedTween.Kill();
    if (_comments.ChildCount() > 0) PushAllFrameToPool();
    _comments.SetAnchoredPosition({0, 0});
    RefillCycle();
    uint64_t gen = _generation;
    _owner.Invoke(kFirstDelay, [this, gen] {
        if (gen == _generation && !_isDoneEffect) Effect();
    });
}

void CommentFeed::Effect() {
    auto& rng = eng::Random::Get();
    float duration = rng.Range(0.1f, 0.6f);
    CommentFrame* frame = GetFrameFromPool();
    _feedTween.Kill();
    if (_tempIndexCmt.empty()) RefillCycle();
    const auto& comments = DataCenter::Get()._commentData;
    if (!_tempIndexCmt.empty()) {
        int pos = rng.Range(0, static_cast<int>(_tempIndexCmt.size()));
        int idx = _tempIndexCmt[pos];
        // Drawing without putting back is what prevents repeats: taking position 1 from 0, 1, 2
        // leaves 0, 2.
        _tempIndexCmt.erase(_tempIndexCmt.begin() + pos);
        frame->SetInfoCommentFrame(comments[idx]);
    }
    // The target builds up from 10: 92 for the first comment, 174 for the second.
    _chatY += kStep;
    uint64_t gen = _generation;
    _feedTween = eng::Tweens::AnchorPos(_comments, {0, _chatY}, duration)
                     .SetEase(eng::Ease::OutSine)
                     .OnComplete([this, gen] {
                         if (gen == _generation && !_isDoneEffect) Effect();
                     });
}

void CommentFeed::Stop() {
    _isDoneEffect = true;
    // The delayed first call is not cancelled; the raised generation makes it do nothing.
    ++_generation;
    _feedTween.Kill();
    PushAllFrameToPool();
}

}  // namespace fw
