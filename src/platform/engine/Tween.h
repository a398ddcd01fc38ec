// Tweens: one property of one node animated over a duration. One runner owns every tween; a tween
// holds a checked handle to its target and ends silently (no completion) when the target is
// destroyed. Tweens keep running while their target is inactive.
//
//   using namespace eng;
//   Tweens::Scale(*panel, Vec3(1), 0.3f).SetEase(Ease::OutSine).SetRealtime(true)
//       .OnComplete([this] { _isAllowClick = true; });
//   Tweens::Fade(*mask, 0.7f, 0.3f);
//   Tweens::Scale(*frame, Vec3(1.3f), 0.5f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
//   Sequence s = Tweens::NewSequence();
//   s.Insert(0, Tweens::Scale(*panel, Vec3(0), 0.3f).SetEase(Ease::InBack));
//   s.Insert(0, Tweens::Fade(*mask, 0, 0.3f));
//   s.OnComplete([this] { ... });
//   Tweens::Kill(*panel);      // every standalone tween of that target; completions do not run
//
// Timing: the start value is read when the tween starts (after its delay). A tween of d seconds
// ends on the first frame at which d seconds of its clock have elapsed (1e-6 s tolerance), sets
// the exact end value and runs its completion once. A zero duration completes on its first update.
// The runner advances once per frame after routines. Game-time tweens use the game delta,
// realtime tweens (SetRealtime(true)) the unscaled delta.
// A tween handed to a Sequence is owned by it: Kill(target) does not stop it; kill the sequence.
// Loops: count -1 is forever. Restart jumps back to the start value, Yoyo goes back and forth
// (each leg is one loop), Incremental adds the change again each loop. Completion runs after the
// last loop only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "Easing.h"
#include "Math.h"

namespace eng {

class Node;

enum class LoopType { Restart, Yoyo, Incremental };
enum class TweenProperty { LocalPosition, AnchoredPosition, LocalX, LocalY, Scale, Rotation, Alpha, Width, Value };

class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}
    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetRealtime(bool realtime);
    Tween& OnComplete(std::function<void()> fn);
    void Kill();                 // no completion
    void Complete();             // jump to the end value and run the completion once
    bool IsActive() const;
    uint64_t Id() const { return id_; }
private:
    uint64_t id_ = 0;
};

class Sequence {
public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : id_(id) {}
    Sequence& Append(Tween t);                       // after everything so far
    Sequence& Insert(float atSeconds, Tween t);      // at a time from the sequence start
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
    Sequence& SetRealtime(bool realtime);
    Sequence& OnComplete(std::function<void()> fn);
    void Kill();
    bool IsActive() const;
    uint64_t Id() const { return id_; }
private:
    uint64_t id_ = 0;
};

// Creation and control, through the engine's runner.
class Tweens {
public:
    static Tween Move(Node& n, Vec3 localEnd, float duration);            // LocalPosition
    static Tween AnchorPos(Node& n, Vec2 end, float duration);            // AnchoredPosition
    static Tween MoveX(Node& n, float localX, float duration);
    static Tween MoveY(Node& n, float localY, float duration);
    static Tween Scale(Node& n, Vec3 end, float duration);
    static Tween Rotate(Node& n, float degrees, float duration);
    static Tween Fade(Node& n, float alpha, float duration);              // Node::SetAlpha
    static Tween Width(Node& n, float width, float duration);
    // A float from `from` to `to` handed to setter each frame; killed with its owner node.
    static Tween Value(Node& owner, float from, float to, float duration, std::function<void(float)> setter);
    static Sequence NewSequence();
    // Kills every standalone tween whose target (or Value owner) is n. Returns how many.
    static int Kill(Node& n);
    static int Kill(uint64_t nodeId);
};

// The runner (owned by the engine). Tests may create their own and make it current.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    void Update(float gameDt, float realDt);
    int ActiveCount() const;
    static TweenRunner& Get();
    // Makes a test's own runner the one Get() returns (null: back to the engine's).
    static void SetCurrent(TweenRunner* runner);
    struct Impl;
    Impl& impl() { return *impl_; }
private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
