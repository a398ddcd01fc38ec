// CommentFeed: the scrolling audience comment feed shared by the showcase and the scoring.
// Frames come from a pool (a hidden container) and go back to it; the pool only grows. Each
// comment takes a frame, raises the feed by 82 units over 0.1–0.6 s, and the next one follows when
// that tween ends, until Stop(). Comments do not repeat until every one has been shown.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace fw {

class CommentFrame;

class CommentFeed {
public:
    // owner: the popup whose routines drive the feed; comments: the feed node; pool: the hidden
    // container; prefab: the frame template path.
    CommentFeed(eng::Node& owner, eng::Node& comments, eng::Node& pool, std::string prefab);

    void CheckPool();                   // fill the pool with _numberFrame frames when it is empty
    CommentFrame* GetFrameFromPool();   // last pooled frame, or a new one; shown, under the feed
    void PushFrameToPool(CommentFrame* frame);
    void PushAllFrameToPool();          // every feed child, last first
    // Starts the feed: frames back to the pool, feed at (0, 0), a fresh cycle, first comment 0.8 s on.
    void ShowCommentEffect();
    // Ends the chain: no further comment, the running tween killed, every frame back to the pool.
    void Stop();

    int NumberFrame() const { return _numberFrame; }
    float ChatY() const { return _chatY; }
    const std::vector<int>& TempIndexCmt() const { return _tempIndexCmt; }
    eng::Node& Comments() const { return _comments; }
    eng::Node& Pool() const { return _framePool; }

private:
    void Effect();
    void RefillCycle();
    CommentFrame* NewFrame(int index);

    eng::Node& _owner;
    eng::Node& _comments;
    eng::Node& _framePool;
    std::string _commentFrame_Prefab;
    int _numberFrame = 16;
    bool _isDoneEffect = false;
    float _chatY = 10.f;
    std::vector<int> _tempIndexCmt;
    eng::Tween _feedTween;
    uint64_t _generation = 0;   // a restart makes pending chain steps stale
};

}  // namespace fw
