/*
 * Animates node properties, or a value passed to a setter, over game or real time, alone or on a
 * sequence's timeline. The creation functions store a record in the current runner and return a
 * handle that finds it by id, so calls on a handle whose tween has ended do nothing. Update works
 * out each record's age from its birth time, evaluates it, writes the result and runs callbacks.
 * An ended record leaves the id maps at once, but its memory stays until Compact runs outside
 * Update, so the records Update is working on stay in place while callbacks create or kill others.
 */
#include "Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Engine.h"
#include "Node.h"
#include "Time.h"

namespace eng {

namespace {
// Slack in seconds for time comparisons: summed frame times that land on 0.9999999 count as having
// reached 1.
constexpr double kTweenTolerance = 1e-6;
// Not owned. While set, it replaces the engine's runner in Get(), and that runner's destructor
// clears it.
TweenRunner* g_override = nullptr;
}  // namespace

struct TweenData {
    uint64_t id = 0, target = 0;
    Node* cached = nullptr;          // the target, trusted while no node has been deleted since
    // Starts at the largest uint64, so the first Target call sees a mismatch and looks the node
    // up.
    uint64_t cachedAt = ~uint64_t{0};
    TweenProperty prop = TweenProperty::Value;
    // Scalar properties use channel 0, AnchoredPosition 0 and 1, LocalPosition and Scale all
    // three.
    float from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
    bool fromFixed = false;   // Value tweens carry their start
    float duration = 0, delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    std::function<void()> onComplete;
    std::function<void(float)> setter;
    double bornGame = 0, bornReal = 0;
    bool started = false;
    bool targetGone = false;
    bool finished = false;   // removable: ended, killed or its sequence ended
    uint64_t sequence = 0;   // owning sequence, 0 when standalone
    bool doneInLoop = false; // inside a sequence: reached its end in the current loop
};

// One entry on the timeline, with `at` in seconds from the start of a loop. A callback's `fired`
// flag limits it to one call per loop and is cleared between loops.
struct SeqItem {
    double at = 0;
    uint64_t tween = 0;               // 0 for a callback
    std::function<void()> callback;
    bool fired = false;
};

// State of a sequence. `duration` is the length of one loop, and `loop` is the loop being played,
// which UpdateSequence steps up to the one the clock asks for.
struct SeqData {
    uint64_t id = 0;
    std::vector<SeqItem> items;
    double duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    std::function<void()> onComplete;
    double bornGame = 0, bornReal = 0;
    long loop = 0;
    bool finished = false;
};

// Owns the records; the maps point into them. Each record has its own allocation, so those
// pointers hold when the vectors grow.
struct TweenRunner::Impl {
    TweenRunner* owner = nullptr;
    std::vector<std::unique_ptr<TweenData>> tweens;
    std::vector<std::unique_ptr<SeqData>> seqs;
    std::unordered_map<uint64_t, TweenData*> tweenById;
    std::unordered_map<uint64_t, SeqData*> seqById;
    // Tweens and sequences share this counter. It starts at 1 because 0 means "none" in sequence
    // and item ids.
    uint64_t nextId = 1;
    double gameClock = 0, realClock = 0;   // used when this is not the engine's runner
    // Above 0 while Update runs, which holds Compact back.
    int depth = 0;
    size_t deadTweens = 0, deadSeqs = 0;

    // The engine's runner follows Time, so the deltas passed to its Update don't move its tweens;
    // another runner lives on the deltas it has summed itself.
    bool IsEngines() const { return Engine::HasCurrent() && &Engine::Current().tweens() == owner; }
    double NowGame() const { return IsEngines() ? Time::Get().GameTime() : gameClock; }
    double NowReal() const { return IsEngines() ? Time::Get().RealTime() : realClock; }

    TweenData* FindTween(uint64_t id) {
        auto it = tweenById.find(id);
        return it == tweenById.end() ? nullptr : it->second;
    }
    SeqData* FindSeq(uint64_t id) {
        auto it = seqById.find(id);
        return it == seqById.end() ? nullptr : it->second;
    }

    // Keeps the target's id, so a deleted node shows up as a failed lookup. A negative duration
    // becomes 0, which Evaluate finishes in one step once the delay is over.
    TweenData& NewTween(Node& target, TweenProperty prop, float duration) {
        auto t = std::make_unique<TweenData>();
        t->id = nextId++;
        t->target = target.Id();
        t->prop = prop;
        t->duration = std::max(0.f, duration);
        t->bornGame = NowGame();
        t->bornReal = NowReal();
        TweenData& ref = *t;
        tweens.push_back(std::move(t));
        tweenById[ref.id] = &ref;
        return ref;
    }

    // Ends a tween without freeing it: handles stop finding it at once, and the flag keeps a
    // second call from counting it twice.
    void Retire(TweenData& t) {
        if (t.finished) return;
        t.finished = true;
        ++deadTweens;
        tweenById.erase(t.id);
    }
    // Takes the children along, since nothing else would update or end them once their sequence is
    // gone.
    void Retire(SeqData& s) {
        if (s.finished) return;
        s.finished = true;
        ++deadSeqs;
        seqById.erase(s.id);
        for (auto& item : s.items)
            if (item.tween)
                if (TweenData* t = FindTween(item.tween)) Retire(*t);
    }

    // Frees the retired records. It must not run inside Update, which walks the vectors by index
    // and holds references to their records.
    void Compact() {
        if (depth > 0) return;
        if (deadTweens) {
            tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->finished; }), tweens.end());
            deadTweens = 0;
        }
        if (deadSeqs) {
            seqs.erase(std::remove_if(seqs.begin(), seqs.end(), [](const auto& s) { return s->finished; }), seqs.end());
            deadSeqs = 0;
        }
    }
};

namespace {

// Fills just the channels the property uses. A Value tween has no node property to read, so its
// start is left alone.
void Read(const Node& n, const TweenData& t, float out[3]) {
    switch (t.prop) {
        case TweenProperty::LocalPosition: {
            Vec3 p = n.LocalPosition();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            break;
        }
        case TweenProperty::AnchoredPosition: {
            Vec2 p = n.AnchoredPosition();
            out[0] = p.x, out[1] = p.y;
            break;
        }
        case TweenProperty::LocalX: out[0] = n.LocalPosition().x; break;
        case TweenProperty::LocalY: out[0] = n.LocalPosition().y; break;
        case TweenProperty::Scale: {
            Vec3 s = n.LocalScale();
            out[0] = s.x, out[1] = s.y, out[2] = s.z;
            break;
        }
        case TweenProperty::Rotation: out[0] = n.Rotation(); break;
        case TweenProperty::Alpha: out[0] = n.Alpha(); break;
        case TweenProperty::Width: out[0] = n.Width(); break;
        case TweenProperty::Value: break;
    }
}

void Write(Node& n, const TweenData& t, const float v[3]) {
    switch (t.prop) {
        case TweenProperty::LocalPosition: n.SetLocalPosition({v[0], v[1], v[2]}); break;
        case TweenProperty::AnchoredPosition: n.SetAnchoredPosition({v[0], v[1]}); break;
        // Reads the position back and changes one axis, so MoveX and MoveY can run on the same
        // node together.
        case TweenProperty::LocalX: {
            Vec3 p = n.LocalPosition();
            p.x = v[0];
            n.SetLocalPosition(p);
            break;
        }
        case TweenProperty::LocalY: {
            Vec3 p = n.LocalPosition();
            p.y = v[0];
            n.SetLocalPosition(p);
            break;
        }
        case TweenProperty::Scale: n.SetLocalScale({v[0], v[1], v[2]}); break;
        case TweenProperty::Rotation: n.SetRotation(v[0]); break;
        case TweenProperty::Alpha: n.SetAlpha(v[0]); break;
        case TweenProperty::Width: n.SetWidth(v[0]); break;
        case TweenProperty::Value:
            if (t.setter) t.setter(v[0]);
            break;
    }
}

// -1 means endless and stays; 0 and anything below -1 count as one loop.
int EffectiveLoops(const TweenData& t) { return t.loops == 0 ? 1 : (t.loops < -1 ? 1 : t.loops); }

// Value after `loops` whole loops.
void FinalValue(const TweenData& t, int loops, float out[3]) {
    // From 10 to 30 over 3 loops, Restart and Yoyo end at 30 and Incremental at 70; over 2 loops
    // Yoyo ends back at 10.
    for (int i = 0; i < 3; ++i) {
        float change = t.to[i] - t.from[i];
        switch (t.loopType) {
            case LoopType::Restart: out[i] = t.to[i]; break;
            case LoopType::Yoyo: out[i] = (loops % 2 == 1) ? t.to[i] : t.from[i]; break;
            case LoopType::Incremental: out[i] = t.from[i] + change * static_cast<float>(loops); break;
        }
    }
}

// Applies the tween at `local` seconds since its start (delay included). Returns true when it has
// reached its end. A tween whose target is gone is flagged and never reports an end.
Node* Target(TweenData& t) {
    uint64_t deletions = Node::EngineDeletions();
    if (t.cachedAt != deletions) {
        t.cached = FindNodeById(t.target);
        t.cachedAt = deletions;
    }
    return t.cached;
}

bool Evaluate(TweenData& t, double local) {
    Node* n = Target(t);
    if (!n) {
        t.targetGone = true;
        return false;
    }
    // Nothing is read or written during the delay, so the start value is the one the node has when
    // the delay ends, not when the tween was made.
    if (local + kTweenTolerance < t.delay) return false;
    if (!t.started) {
        t.started = true;
        if (!t.fromFixed) Read(*n, t, t.from);
    }
    double active = local - t.delay;
    int loops = EffectiveLoops(t);
    double d = t.duration;
    float v[3];
    // A duration of 0 must leave here, before the divisions below; an endless tween then ends too,
    // with the value after one loop. Otherwise the end comes after all loops: 2 s with 3 loops
    // ends at 6 s past the delay.
    if (d <= 0 || (loops > 0 && active + kTweenTolerance >= d * loops)) {
        FinalValue(t, loops > 0 ? loops : 1, v);
        Write(*n, t, v);
        return true;
    }
    // The tolerance can push k to the next loop slightly early, making the fraction negative; the
    // clamp turns that into 0.
    double k = std::floor((active + kTweenTolerance) / d);
    float p = static_cast<float>(std::clamp(active / d - k, 0.0, 1.0));
    long leg = static_cast<long>(k);
    // Odd Yoyo legs run the ease backwards. With a duration of 2 and 2.5 s active, leg is 1 and p
    // is 0.25, so the ease is taken at 0.75.
    bool back = t.loopType == LoopType::Yoyo && leg % 2 == 1;
    float e = Evaluate(t.ease, back ? 1.f - p : p);
    // Incremental adds a whole change per finished loop: from 10 to 30, on leg 2 with e at 0.5,
    // gives 10 + 20 * 2.5 = 60.
    float base = t.loopType == LoopType::Incremental ? static_cast<float>(leg) : 0.f;
    int channels = (t.prop == TweenProperty::LocalPosition || t.prop == TweenProperty::Scale) ? 3
                   : t.prop == TweenProperty::AnchoredPosition                                ? 2
                                                                                              : 1;
    for (int i = 0; i < channels; ++i) {
        float change = t.to[i] - t.from[i];
        v[i] = t.from[i] + change * (base + e);
    }
    for (int i = channels; i < 3; ++i) v[i] = 0;
    Write(*n, t, v);
    return false;
}

// An endless tween counts as one loop here, which gives a sequence a finite length to work with.
double TotalLength(const TweenData& t) { return t.delay + static_cast<double>(t.duration) * std::max(1, EffectiveLoops(t)); }

// Moves the function out before calling it, so it runs at most once and survives if the callback
// frees the tween or sequence that held it.
void RunOnce(std::function<void()>& fn) {
    if (!fn) return;
    std::function<void()> f = std::move(fn);
    fn = nullptr;
    f();
}

TweenRunner::Impl& R() { return TweenRunner::Get().impl(); }

}  // namespace

// ---- runner

TweenRunner::TweenRunner() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

TweenRunner::~TweenRunner() {
    if (g_override == this) g_override = nullptr;
}

TweenRunner& TweenRunner::Get() { return g_override ? *g_override : Engine::Current().tweens(); }

void TweenRunner::SetCurrent(TweenRunner* runner) { g_override = runner; }

// A sequence counts as one, whatever it holds; retired records still waiting for Compact are left
// out.
int TweenRunner::ActiveCount() const {
    int n = 0;
    for (const auto& t : impl_->tweens)
        if (!t->finished && !t->sequence) ++n;
    for (const auto& s : impl_->seqs)
        if (!s->finished) ++n;
    return n;
}

namespace {

// Plays one sequence up to `now`. Children are evaluated at the sequence's time minus their `at`,
// so their own birth times and realtime flags play no part.
void UpdateSequence(TweenRunner::Impl& im, SeqData& s, double now) {
    double el = now - (s.realtime ? s.bornReal : s.bornGame);
    // Read once, so items added by a callback change the length from the next update on.
    double D = s.duration;
    auto children = [&](auto fn) {
        for (auto& item : s.items)
            if (item.tween)
                if (TweenData* t = im.FindTween(item.tween))
                    if (!t->targetGone) fn(item, *t);
    };
    // Forward play of one loop up to `local`: callbacks and children in insertion order.
    auto forward = [&](double local) {
        for (size_t i = 0; i < s.items.size() && !s.finished; ++i) {
            SeqItem& item = s.items[i];
            if (!item.tween) {
                if (!item.fired && local + kTweenTolerance >= item.at) {
                    // Set before the call, because `item` may dangle once the callback has pushed
                    // to s.items.
                    item.fired = true;
                    if (item.callback) {
                        auto cb = item.callback;   // the callback may add items
                        cb();
                    }
                }
                continue;
            }
            TweenData* t = im.FindTween(item.tween);
            if (!t || t->targetGone || t->doneInLoop) continue;
            double cl = local - item.at;
            if (cl + kTweenTolerance < 0) continue;
            if (Evaluate(*t, cl)) {
                // Stops further evaluation until the next loop. The callback is copied, not moved
                // out, so it fires again in each forward loop.
                t->doneInLoop = true;
                if (t->onComplete) {
                    auto cb = t->onComplete;
                    cb();
                }
            }
        }
    };
    // Backward (yoyo) leg: children set from the mirrored time, no callbacks.
    auto backward = [&](double local) {
        // With D = 3 and local = 1 the mirrored time is 2, so a child placed at 0.5 is evaluated
        // at 1.5. The reverse order lets the child inserted first write last, as the legs run back
        // to the start.
        double m = D - local;
        for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
            if (!it->tween) continue;
            TweenData* t = im.FindTween(it->tween);
            // A child that never started has no start value to go back to.
            if (!t || t->targetGone || !t->started) continue;
            // Clamped from below to the delay, since Evaluate writes nothing before it and the
            // child would stop short of its start value.
            Evaluate(*t, std::clamp(m - it->at, static_cast<double>(t->delay), TotalLength(*t)));
        }
    };
    // Readies items for the next loop. Rewinding evaluates started children at the end of their
    // delay, where active time is 0; Yoyo skips it because its next leg carries on from the
    // current values.
    auto resetLoop = [&](bool rewind) {
        for (auto& item : s.items) item.fired = false;
        children([&](SeqItem&, TweenData& t) {
            t.doneInLoop = false;
            if (rewind && t.started) Evaluate(t, t.delay);
        });
    };
    auto legIsBackward = [&](long loop) { return s.loopType == LoopType::Yoyo && loop % 2 == 1; };

    // A sequence whose every tween lost its target ends silently, like a lone tween does.
    size_t tweensIn = 0, gone = 0;
    for (auto& item : s.items) {
        if (!item.tween) continue;
        ++tweensIn;
        TweenData* t = im.FindTween(item.tween);
        if (!t || t->targetGone || !FindNodeById(t->target)) {
            if (t) t->targetGone = true;
            ++gone;
        }
    }
    // A sequence with only callbacks or intervals has no tweens to lose, so it goes on.
    if (tweensIn > 0 && gone == tweensIn) {
        im.Retire(s);
        return;
    }
    int loops = s.loops == 0 || s.loops < -1 ? 1 : s.loops;
    // With no length there is nothing to divide by: every item gets its turn at time 0, once,
    // whatever the loop count, and an empty sequence completes on its first update.
    if (D <= 0) {
        forward(0);
        if (!s.finished) {
            im.Retire(s);
            RunOnce(s.onComplete);
        }
        return;
    }
    // With D = 2, 3 loops and 5 s elapsed, k is 2: loops 0 and 1 are played to their ends and loop
    // 2 to local time 1. At 7 s it is ending, so target stays 2 and local is D.
    long k = static_cast<long>(std::floor((el + kTweenTolerance) / D));
    bool ending = loops > 0 && el + kTweenTolerance >= D * loops;
    long target = ending ? loops - 1 : k;
    // Loops skipped by a long frame are still played whole, so their callbacks are not lost. A
    // callback may kill the sequence, hence the check on each pass.
    while (s.loop < target && !s.finished) {
        // Finish the current loop, then start the next.
        if (legIsBackward(s.loop)) backward(D); else forward(D);
        ++s.loop;
        resetLoop(!legIsBackward(s.loop) && s.loopType != LoopType::Yoyo);
    }
    if (s.finished) return;
    double local = ending ? D : el - static_cast<double>(s.loop) * D;
    if (legIsBackward(s.loop)) backward(local); else forward(local);
    if (ending && !s.finished) {
        im.Retire(s);
        RunOnce(s.onComplete);
    }
}

}  // namespace

// Standalone tweens go first, then sequences. For the engine's runner, Time must have been ticked
// before this call.
void TweenRunner::Update(float gameDt, float realDt) {
    Impl& im = *impl_;
    im.gameClock += gameDt;
    im.realClock += realDt;
    double game = im.NowGame(), real = im.NowReal();
    ++im.depth;
    try {
        // Tweens made by callbacks land past n and wait for the next update.
        size_t n = im.tweens.size();
        for (size_t i = 0; i < n; ++i) {
            TweenData& t = *im.tweens[i];
            if (t.finished || t.sequence) continue;
            double local = t.realtime ? real - t.bornReal : game - t.bornGame;
            bool ended = Evaluate(t, local);
            if (t.finished) continue;   // killed from a setter
            if (t.targetGone) {
                im.Retire(t);
                continue;
            }
            if (ended) {
                // Retired before its callback, so the handle is already inactive there and a
                // throwing callback isn't called again.
                im.Retire(t);
                RunOnce(t.onComplete);
            }
        }
        size_t m = im.seqs.size();
        for (size_t i = 0; i < m; ++i) {
            SeqData& s = *im.seqs[i];
            if (s.finished) continue;
            UpdateSequence(im, s, s.realtime ? real : game);
        }
    } catch (...) {
        // Without this, depth would stay above 0 after an exception and Compact would never free
        // anything again.
        --im.depth;
        throw;
    }
    --im.depth;
    im.Compact();
}

// ---- creation

Tween Tweens::Move(Node& n, Vec3 end, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::LocalPosition, duration);
    t.to[0] = end.x, t.to[1] = end.y, t.to[2] = end.z;
    return Tween(t.id);
}

Tween Tweens::AnchorPos(Node& n, Vec2 end, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::AnchoredPosition, duration);
    t.to[0] = end.x, t.to[1] = end.y;
    return Tween(t.id);
}

Tween Tweens::MoveX(Node& n, float x, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::LocalX, duration);
    t.to[0] = x;
    return Tween(t.id);
}

Tween Tweens::MoveY(Node& n, float y, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::LocalY, duration);
    t.to[0] = y;
    return Tween(t.id);
}

Tween Tweens::Scale(Node& n, Vec3 end, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::Scale, duration);
    t.to[0] = end.x, t.to[1] = end.y, t.to[2] = end.z;
    return Tween(t.id);
}

Tween Tweens::Rotate(Node& n, float degrees, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::Rotation, duration);
    t.to[0] = degrees;
    return Tween(t.id);
}

Tween Tweens::Fade(Node& n, float alpha, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::Alpha, duration);
    t.to[0] = alpha;
    return Tween(t.id);
}

Tween Tweens::Width(Node& n, float width, float duration) {
    TweenData& t = R().NewTween(n, TweenProperty::Width, duration);
    t.to[0] = width;
    return Tween(t.id);
}

// The owner sets the lifetime: once it is gone the setter is no longer called. The start is fixed
// here, as there is no property to read it from.
Tween Tweens::Value(Node& owner, float from, float to, float duration, std::function<void(float)> setter) {
    TweenData& t = R().NewTween(owner, TweenProperty::Value, duration);
    t.from[0] = from;
    t.to[0] = to;
    t.fromFixed = true;
    t.setter = std::move(setter);
    return Tween(t.id);
}

Sequence Tweens::NewSequence() {
    auto& im = R();
    auto s = std::make_unique<SeqData>();
    s->id = im.nextId++;
    s->bornGame = im.NowGame();
    s->bornReal = im.NowReal();
    uint64_t id = s->id;
    im.seqById[id] = s.get();
    im.seqs.push_back(std::move(s));
    return Sequence(id);
}

int Tweens::Kill(Node& n) { return Kill(n.Id()); }

int Tweens::Kill(uint64_t nodeId) {
    // R() needs an engine or an override, so without either there is nothing to kill.
    if (!Engine::HasCurrent() && !g_override) return 0;
    auto& im = R();
    int count = 0;
    for (auto& t : im.tweens) {
        // Children of sequences are passed over and not counted; they end with their sequence.
        if (t->finished || t->sequence || t->target != nodeId) continue;
        im.Retire(*t);
        ++count;
    }
    im.Compact();
    return count;
}

// ---- tween handle

namespace {
// Gives null for id 0, for an ended tween and when no runner exists, which turns the handle's
// calls into no-ops.
TweenData* Live(uint64_t id) {
    if (!id || (!Engine::HasCurrent() && !g_override)) return nullptr;
    return R().FindTween(id);
}
SeqData* LiveSeq(uint64_t id) {
    if (!id || (!Engine::HasCurrent() && !g_override)) return nullptr;
    return R().FindSeq(id);
}
}  // namespace

Tween& Tween::SetEase(Ease e) {
    if (TweenData* t = Live(id_)) t->ease = e;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* t = Live(id_)) t->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenData* t = Live(id_)) {
        t->loops = count;
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (TweenData* t = Live(id_)) t->realtime = realtime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* t = Live(id_)) t->onComplete = std::move(fn);
    return *this;
}

// Leaves the node at its current value and doesn't call onComplete. A sequence's child can't be
// killed alone.
void Tween::Kill() {
    TweenData* t = Live(id_);
    if (!t || t->sequence) return;
    R().Retire(*t);
    R().Compact();
}

// Jumps to the end value, skipping any delay left; an endless tween gets the value after one loop.
// If the target is gone nothing is written, but onComplete still runs.
void Tween::Complete() {
    TweenData* t = Live(id_);
    if (!t || t->sequence) return;
    auto& im = R();
    if (Node* n = FindNodeById(t->target)) {
        if (!t->started) {
            t->started = true;
            if (!t->fromFixed) Read(*n, *t, t->from);
        }
        float v[3];
        int loops = EffectiveLoops(*t);
        FinalValue(*t, loops > 0 ? loops : 1, v);
        Write(*n, *t, v);
    }
    im.Retire(*t);
    RunOnce(t->onComplete);
    im.Compact();
}

bool Tween::IsActive() const { return Live(id_) != nullptr; }

// ---- sequence handle

namespace {
// A tween can join one sequence, once; ended tweens and those already in a sequence are ignored.
void AddToSequence(SeqData& s, double at, Tween tw) {
    auto& im = R();
    TweenData* t = im.FindTween(tw.Id());
    if (!t || t->sequence) return;
    t->sequence = s.id;
    if (t->loops == -1) t->loops = 1;   // an endless child would never let the sequence end
    s.items.push_back({at, t->id, nullptr, false});
    // The length is measured now, so delay and loops must be set before adding. In a 1 s sequence,
    // appending a tween with delay 0.5, duration 2 and 2 loops makes it 1 + 4.5 = 5.5 s.
    s.duration = std::max(s.duration, at + TotalLength(*t));
}
}  // namespace

// Starts at the current end of the sequence, intervals included.
Sequence& Sequence::Append(Tween t) {
    if (SeqData* s = LiveSeq(id_)) AddToSequence(*s, s->duration, t);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween t) {
    if (SeqData* s = LiveSeq(id_)) AddToSequence(*s, std::max(0.f, atSeconds), t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SeqData* s = LiveSeq(id_)) s->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Takes no time itself: a tween appended next starts at the same moment.
    if (SeqData* s = LiveSeq(id_)) s->items.push_back({s->duration, 0, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (SeqData* s = LiveSeq(id_)) {
        double at = std::max(0.f, atSeconds);
        s->items.push_back({at, 0, std::move(fn), false});
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
    if (SeqData* s = LiveSeq(id_)) {
        s->loops = count;
        // Sequences have no incremental mode; it plays as Restart.
        s->loopType = type == LoopType::Incremental ? LoopType::Restart : type;
    }
    return *this;
}

Sequence& Sequence::SetRealtime(bool realtime) {
    if (SeqData* s = LiveSeq(id_)) s->realtime = realtime;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    if (SeqData* s = LiveSeq(id_)) s->onComplete = std::move(fn);
    return *this;
}

// Ends the children too, leaves nodes where they are and skips onComplete.
void Sequence::Kill() {
    SeqData* s = LiveSeq(id_);
    if (!s) return;
    R().Retire(*s);
    R().Compact();
}

bool Sequence::IsActive() const { return LiveSeq(id_) != nullptr; }

}  // namespace eng
