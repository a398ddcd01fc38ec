/*
 * Keeps the scene tree, drives the lifecycle hooks over it and computes rect positions from parent
 * to child. Hooks may change the tree while it is being walked, so the walks go over snapshots and
 * fall back on a registry of ids once a change counter moves. Flags on each node make Awake, Start
 * and OnDestroy run once and keep OnEnable and OnDisable paired. Geometry is not cached: sizes and
 * positions are worked out from the ancestors on each call. The registry, counters and snapshot
 * stack are shared without a lock, so nodes belong to one thread.
 */
#include "Node.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Engine.h"
#include "Log.h"
#include "Routine.h"
#include "Tween.h"

namespace eng {

namespace {

// Starts at 1 because NodeRef uses 0 for no node.
uint64_t g_nextId = 1;
// Never destroyed: nodes owned by statics may unregister after other statics are gone.
std::unordered_map<uint64_t, Node*>& Registry() {
    static auto* r = new std::unordered_map<uint64_t, Node*>();
    return *r;
}
std::vector<uint64_t>& PendingDestroys() {
    static auto* v = new std::vector<uint64_t>();
    return *v;
}

// Bumped on every change of any child list; a traversal that sees it unchanged may trust its
// snapshot's raw pointers, otherwise it re-checks each node by id.
uint64_t g_treeChanges = 0;
uint64_t g_deletions = 0;
uint64_t g_pass = 0;
bool g_inPass = false;

// The id is kept beside the pointer because the pointer may dangle after a change, and the id can
// be looked up without touching the node.
struct ChildRef {
    Node* node;
    uint64_t id;
};
std::vector<ChildRef> g_scratch;   // shared snapshot stack of the recursive passes

// Runs fn over a snapshot of parent's children, skipping those destroyed or moved away meanwhile.
template <class Fn> void ForEachChildSnapshot(const Node& parent, const std::vector<std::unique_ptr<Node>>& kids, Fn fn) {
    // Nested walks push their own children above this range and cut them off again, so one vector
    // serves the whole recursion.
    size_t start = g_scratch.size();
    for (const auto& c : kids) g_scratch.push_back({c.get(), c->Id()});
    size_t end = g_scratch.size();
    uint64_t seen = g_treeChanges;
    for (size_t k = start; k < end; ++k) {
        // Copied, not referenced: a nested walk inside fn may grow g_scratch and move its storage.
        ChildRef ref = g_scratch[k];
        Node* c = ref.node;
        // seen is not refreshed, so after one change each remaining child of this walk is looked
        // up by id.
        if (g_treeChanges != seen) {
            c = FindNodeById(ref.id);
            if (!c || c->Parent() != &parent) continue;
        }
        fn(c);
    }
    g_scratch.resize(start);
}

bool HasEngine() { return Engine::HasCurrent(); }

// Counter-clockwise in y-up space: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 p, float degrees) {
    if (degrees == 0.f) return p;
    float r = degrees * 3.14159265358979f / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// fn is taken by value so that the coroutine's frame owns it across the wait.
Routine InvokeRoutine(double seconds, bool realtime, std::function<void()> fn) {
    if (realtime)
        co_await WaitRealtime(static_cast<float>(seconds));
    else
        co_await Wait(static_cast<float>(seconds));
    if (fn) fn();
}

}  // namespace

Node::Node(std::string name) : id_(g_nextId++), name_(std::move(name)) { Registry()[id_] = this; }

// The children are members, so they are deleted and unregistered after this body has run. The
// raised counter makes a walk in progress check its remaining nodes by id.
Node::~Node() {
    Registry().erase(id_);
    ++g_treeChanges;
    ++g_deletions;
}

uint64_t Node::EngineDeletions() { return g_deletions; }

Node* FindNodeById(uint64_t id) {
    auto& r = Registry();
    auto it = r.find(id);
    return it == r.end() ? nullptr : it->second;
}

// ---- tree

Node* Node::Child(int i) const {
    if (i < 0 || i >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

// parent_ is set before Moved, which marks the new parent's layout through it. A child entering a
// live tree gets its hooks before this returns; one that was live already is left to SetParent,
// which compares its activity before and after.
void Node::AdoptChild(std::unique_ptr<Node> child) {
    if (!child) return;
    Node* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    ++g_treeChanges;
    c->Moved();
    if (live_ && !c->live_) c->EngineMakeLive();
}

// Hands ownership to the caller, so dropping the result deletes the node. A node without a parent
// gives null.
std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    if (it == sib.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    // Must come before parent_ is cleared, or the old parent's layout group would not be marked.
    Moved();
    parent_ = nullptr;
    ++g_treeChanges;
    return self;
}

void Node::SetParent(Node& newParent) {
    if (&newParent == parent_) return;
    // Starts at newParent itself, so moving a node under itself is refused too. A cycle would
    // leave the upward walks without an end.
    for (const Node* p = &newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: '" + name_ + "' cannot move under its own descendant '" + newParent.Name() + "'");
            return;
        }
    }
    bool wasLive = live_;
    // Read before Detach, since without a parent the node's activity would depend on its own flag
    // alone.
    bool wasActive = live_ && ActiveInHierarchy();
    std::unique_ptr<Node> self = Detach();
    if (!self) {
        Log::Error("SetParent: '" + name_ + "' has no parent that owns it");
        return;
    }
    newParent.AdoptChild(std::move(self));
    // A node that became live just now was already enabled by AdoptChild, so only one that was
    // live before needs the comparison. Moving from an active to an inactive parent runs
    // DisableTree, and the reverse EnableTree.
    if (wasLive && live_) {
        bool now = ActiveInHierarchy();
        if (now && !wasActive) EnableTree();
        if (!now && wasActive) DisableTree();
    }
}

void Node::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    if (it == sib.end()) return;
    // With A, B, C, moving A gives B, C, A; the others keep their order.
    std::rotate(it, it + 1, sib.end());
    ++g_treeChanges;
    Moved();
}

void Node::SetAsFirstSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    if (it == sib.end()) return;
    // With A, B, C, moving C gives C, A, B.
    std::rotate(sib.begin(), it, it + 1);
    ++g_treeChanges;
    Moved();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

namespace {
// Goes down into each child before trying the next, so a deep match under the first child wins
// over a direct child further on.
Node* FindDescendant(const Node& n, const std::string& name) {
    for (const auto& c : n.Children()) {
        if (c->Name() == name) return c.get();
        if (Node* d = FindDescendant(*c, name)) return d;
    }
    return nullptr;
}
}  // namespace

// Each part is searched at any depth below the previous match. There is no going back: if the
// first "a" has no "b" below it, "a/b" gives null even when a later "a" has one. Empty parts are
// skipped, so "a//b" equals "a/b", and an empty path gives null.
Node* Node::Find(const std::string& path) const {
    const Node* cur = this;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!part.empty()) {
            cur = FindDescendant(*cur, part);
            if (!cur) return nullptr;
        }
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return cur == this ? nullptr : const_cast<Node*>(cur);
}

// ---- activity and lifecycle

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    // Taken before the flag changes. Under an inactive ancestor it is false both before and after,
    // so PropagateActive runs no hooks.
    bool was = ActiveInHierarchy();
    active_ = active;
    Moved();
    PropagateActive(was);
}

void Node::PropagateActive(bool wasActive) {
    if (!live_) return;
    bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    if (now)
        EnableTree();
    else
        DisableTree();
}

void Node::EnableTree() {
    if (!active_ || !live_ || tornDown_) return;
    if (awoken_ && !enabledCalled_) {
        // Set before the hooks, so that a hook which leads back here does not run them twice.
        enabledCalled_ = true;
        WillShow();
        OnEnable();
        if (!ActiveInHierarchy()) return;   // OnEnable turned itself (or a parent) off
    }
    ForEachChildSnapshot(*this, children_, [this](Node* c) {
        // Asked again for each child, because a sibling's OnEnable may have switched this branch
        // off.
        if (ActiveInHierarchy()) c->EnableTree();
    });
}

void Node::DisableTree() {
    if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    if (HasEngine()) RoutineScheduler::Get().StopAllOf(id_);
    ForEachChildSnapshot(*this, children_, [](Node* c) {
        // A child switched off by itself had its OnDisable when that happened, so its branch is
        // skipped.
        if (c->active_) c->DisableTree();
    });
}

void Node::EngineMakeLive() {
    // Awake over the whole subtree first (parents first), so every class has bound its fields
    // before any OnEnable runs.
    struct Walk {
        static void Awake(Node& n) {
            if (!n.live_) {
                n.live_ = true;
                // Marks the pass in which the node joined, which EngineUpdate compares with the
                // current one. Pass numbers start at 1, leaving 0 for nodes made live outside a
                // pass.
                n.livePass_ = g_inPass ? g_pass : 0;
            }
            if (!n.awoken_) {
                // Set first, so a walk that reaches the node again does not call Awake twice.
                n.awoken_ = true;
                n.Awake();
            }
            ForEachChildSnapshot(n, n.children_, [](Node* c) { Awake(*c); });
        }
    };
    Walk::Awake(*this);
    if (ActiveInHierarchy()) EnableTree();
}

void Node::EngineUpdate(float dt) {
    // Only its own flag is tested: the parent's call has already checked the levels above.
    if (!active_ || tornDown_) return;
    if (livePass_ != 0 && livePass_ == g_pass) return;   // joined during this pass: next frame
    if (!started_) {
        started_ = true;
        Start();
        if (!ActiveInHierarchy()) return;
    }
    Update(dt);
    if (!active_) return;
    ForEachChildSnapshot(*this, children_, [this, dt](Node* c) {
        if (active_) c->EngineUpdate(dt);
    });
}

void Node::EngineBeginUpdatePass() {
    ++g_pass;
    g_inPass = true;
}

void Node::EngineEndUpdatePass() { g_inPass = false; }

void Node::EngineFlushDestroys() {
    auto& pending = PendingDestroys();
    // OnDestroy may mark further nodes, which land in the emptied list and are handled by the next
    // round. Ids are queued instead of pointers, so a node already deleted with its ancestor is
    // simply not found.
    while (!pending.empty()) {
        std::vector<uint64_t> batch;
        batch.swap(pending);
        for (uint64_t id : batch)
            if (Node* n = FindNodeById(id)) n->DestroyImmediate();
    }
}

// ---- destruction

void Node::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    PendingDestroys().push_back(id_);
}

// The order is the node's own OnDisable, then the children's hooks, then its own OnDestroy, so a
// parent still exists in full while its children end. tornDown_ keeps a second call from repeating
// any of it.
void Node::DestroyHooks() {
    if (tornDown_) return;
    destroying_ = true;
    if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    ForEachChildSnapshot(*this, children_, [](Node* c) { c->DestroyHooks(); });
    tornDown_ = true;
    if (awoken_) OnDestroy();
    // Nodes can outlive the engine or exist without one; then there is no scheduler to ask.
    if (HasEngine()) {
        RoutineScheduler::Get().StopAllOf(id_);
        Tweens::Kill(id_);
    }
}

// The hooks run while the node is still in the tree, so they can reach its parent. Afterwards the
// object is deleted, and the caller must not touch it. A node without a parent gets only the
// hooks; its owner deletes it.
void Node::DestroyImmediate() {
    DestroyHooks();
    if (parent_) {
        std::unique_ptr<Node> self = Detach();
        self.reset();
    }
}

void Node::EngineTeardown() { DestroyHooks(); }

// ---- rect transform

void Node::AnchorArea(Vec2& lo, Vec2& size) const { AnchorAreaWithin(parent_->RectSize(), lo, size); }

// Needs a parent. A 1000 x 2000 parent with a centred pivot gives lo (-500, -1000). If it is the
// root, placed at the origin, and its top inset is 100, a node in the safe area gets the same lo
// but size 1000 x 1900.
void Node::AnchorAreaWithin(Vec2 parentSize, Vec2& lo, Vec2& size) const {
    size = parentSize;
    lo = {-parent_->pivot_.x * size.x, -parent_->pivot_.y * size.y};
    if (!inSafeArea_) return;
    const Node* root = parent_;
    while (root->parent_) root = root->parent_;
    Insets in = root->safeInsets_;
    if (in == Insets{}) return;
    // The root's safe rect (root pivot at the world origin), seen from the parent.
    Vec2 rs = root->sizeDelta_;
    Vec2 r0{-root->pivot_.x * rs.x + in.left, -root->pivot_.y * rs.y + in.bottom};
    Vec2 r1{(1 - root->pivot_.x) * rs.x - in.right, (1 - root->pivot_.y) * rs.y - in.top};
    // A rotated or mirrored parent can swap the corners, hence the min and max below. hi is
    // computed first because it still needs the uncut lo.
    Vec2 a = parent_->WorldToLocal(r0), b = parent_->WorldToLocal(r1);
    Vec2 hi{std::min(lo.x + size.x, std::max(a.x, b.x)), std::min(lo.y + size.y, std::max(a.y, b.y))};
    lo = {std::max(lo.x, std::min(a.x, b.x)), std::max(lo.y, std::min(a.y, b.y))};
    // A parent wholly outside the safe area would give a negative size; it becomes 0.
    size = {std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
}

Vec2 Node::RectSizeWithin(Vec2 parentSize) const {
    if (!parent_) return sizeDelta_;
    Vec2 lo, p;
    AnchorAreaWithin(parentSize, lo, p);
    // Stretched anchors 0 to 1 in a width of 600 with a sizeDelta of -40 give 560. With equal
    // anchors the size is sizeDelta alone.
    return {(anchorMax_.x - anchorMin_.x) * p.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * p.y + sizeDelta_.y};
}

Vec2 Node::RectSize() const { return parent_ ? RectSizeWithin(parent_->RectSize()) : sizeDelta_; }

void Node::SetSize(Vec2 size) {
    if (!parent_) {
        SetSizeDelta(size);
        return;
    }
    Vec2 lo, p;
    AnchorArea(lo, p);
    // The inverse of RectSizeWithin: a width of 560 on anchors 0 to 1 in 600 stores -40. It holds
    // for the parent's present size; stretched anchors still follow later changes.
    SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * p.x, size.y - (anchorMax_.y - anchorMin_.y) * p.y});
}

void Node::SetWidth(float w) {
    float px = 0.f;
    if (parent_) {
        Vec2 lo, p;
        AnchorArea(lo, p);
        px = p.x;
    }
    SetSizeDelta({w - (anchorMax_.x - anchorMin_.x) * px, sizeDelta_.y});
}

void Node::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta_ = offsetMax - offsetMin;
    // Offsets of 10 and -10 give a sizeDelta of -20 and, with a centred pivot, a position of 10 -
    // 20 * 0.5 = 0.
    anchoredPos_ = {offsetMin.x + sizeDelta_.x * pivot_.x, offsetMin.y + sizeDelta_.y * pivot_.y};
    Resized();
}

Vec2 Node::AnchorReference() const { return parent_ ? AnchorReferenceWithin(parent_->RectSize()) : Vec2{}; }

Vec2 Node::AnchorReferenceWithin(Vec2 parentSize) const {
    if (!parent_) return {};
    Vec2 lo, p;
    AnchorAreaWithin(parentSize, lo, p);
    // The pivot picks the point between the anchors: anchors 0 to 1 with pivot 0.25, in an area
    // 400 wide starting at -200, give -100.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {lo.x + ax * p.x, lo.y + ay * p.y};
}

Vec3 Node::LocalPosition() const {
    Vec2 r = AnchorReference();
    return {r.x + anchoredPos_.x, r.y + anchoredPos_.y, z_};
}

void Node::SetLocalPosition(Vec3 p) {
    // Subtracts what LocalPosition adds, so reading the position back gives p while the anchors,
    // pivot and parent size stay the same.
    Vec2 r = AnchorReference();
    anchoredPos_ = {p.x - r.x, p.y - r.y};
    z_ = p.z;
    Moved();
}

float Node::CoverFactorWithin(Vec2 parentSize) const {
    if (!coverScale_ || !parent_) return 1.f;
    Vec2 s = RectSizeWithin(parentSize);
    // Without this an empty rect would divide by zero. For a parent 2000 high and a shape 1600
    // high the factor is 1.25.
    if (s.x <= 0.f || s.y <= 0.f) return 1.f;
    // A parent no wider than the shape: the cover factor is the height's. A wider one would grow
    // the content until its top and bottom are cut off; it keeps the height's factor and stays whole.
    return parentSize.y / s.y;
}

// Scales, rotates, then shifts by the pivot's place, and repeats this for each ancestor.
// ParentToLocal undoes the steps in reverse order, so the two must change together.
Vec2 Node::LocalToWorld(Vec2 p) const {
    float k = coverScale_ && parent_ ? CoverFactorWithin(parent_->RectSize()) : 1.f;
    Vec2 q = Rotate({p.x * scale_.x * k, p.y * scale_.y * k}, rotation_);
    Vec3 lp = LocalPosition();
    q = {q.x + lp.x, q.y + lp.y};
    return parent_ ? parent_->LocalToWorld(q) : q;
}

Vec2 Node::ParentToLocal(Vec2 p, Vec2 parentSize) const {
    Vec2 r = AnchorReferenceWithin(parentSize);
    Vec2 q = Rotate({p.x - (r.x + anchoredPos_.x), p.y - (r.y + anchoredPos_.y)}, -rotation_);
    float k = CoverFactorWithin(parentSize);
    float sx = scale_.x * k, sy = scale_.y * k;
    // A scale of 0 cannot be undone, so that axis gives 0 instead of infinity.
    return {sx != 0.f ? q.x / sx : 0.f, sy != 0.f ? q.y / sy : 0.f};
}

Vec2 Node::WorldToLocal(Vec2 p) const {
    if (!parent_) return ParentToLocal(p, {});
    // The root converts first and each level below takes its result further down.
    return ParentToLocal(parent_->WorldToLocal(p), parent_->RectSize());
}

Vec3 Node::WorldPosition() const {
    Vec3 lp = LocalPosition();
    if (!parent_) return lp;
    Vec2 w = parent_->LocalToWorld({lp.x, lp.y});
    // z is the node's own; the ancestors' z values are not added.
    return {w.x, w.y, lp.z};
}

void Node::SetWorldPosition(Vec3 p) {
    Vec2 l = parent_ ? parent_->WorldToLocal({p.x, p.y}) : Vec2{p.x, p.y};
    SetLocalPosition({l.x, l.y, p.z});
}

Vec2 Node::CentreWorld() const {
    Vec2 s = RectSize();
    // With pivot (0, 0) and size 200 x 100 the local centre is (100, 50).
    return LocalToWorld({(0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y});
}

bool Node::ContainsLocalPoint(Vec2 l, Vec2 s) const {
    float x0 = -pivot_.x * s.x, y0 = -pivot_.y * s.y;
    // Points on the edges count as inside, so two touching rects both contain their shared edge.
    return l.x >= x0 && l.x <= x0 + s.x && l.y >= y0 && l.y <= y0 + s.y;
}

bool Node::ContainsWorldPoint(Vec2 p) const { return ContainsLocalPoint(WorldToLocal(p), RectSize()); }

// ---- routines and handlers

RoutineHandle Node::StartRoutine(Routine routine) {
    // The scheduler knows the routine by this node's id, which is how DisableTree and DestroyHooks
    // stop it. An inactive node gets an empty handle.
    if (!ActiveInHierarchy() || tornDown_) {
        Log::Warn("StartRoutine: '" + name_ + "' is inactive; the routine does not run");
        return RoutineHandle();
    }
    return RoutineHandle(RoutineScheduler::Get().Start(id_, std::move(routine)));
}

void Node::StopAllRoutines() {
    if (HasEngine()) RoutineScheduler::Get().StopAllOf(id_);
}

RoutineHandle Node::Invoke(float seconds, std::function<void()> fn, bool realtime) {
    // Goes through StartRoutine, so on an inactive node fn is dropped with a warning.
    return StartRoutine(InvokeRoutine(seconds, realtime, std::move(fn)));
}

// Registering a name again on the same node replaces its handler.
void Node::RegisterHandler(const std::string& name, Handler fn) { handlers_[name] = std::move(fn); }

void Node::RegisterHandler(const std::string& name, std::function<void()> fn) {
    handlers_[name] = [fn = std::move(fn)](int) {
        if (fn) fn();
    };
}

// The nearest node wins, so a handler here hides an ancestor's of the same name. The pointer leads
// into that node's map and must not be kept beyond the node's life.
const Node::Handler* Node::FindHandler(const std::string& name) const {
    for (const Node* n = this; n; n = n->parent_) {
        auto it = n->handlers_.find(name);
        if (it != n->handlers_.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace eng
