// Node: one object of the scene tree, with a rect transform and the lifecycle hooks.
//
// How to use:
//   auto* panel = parent.AddChild(std::make_unique<eng::Image>("panel"));   // Awake, OnEnable now
//   panel->SetSize({600, 400});  panel->SetAnchoredPosition({0, 100});
//   panel->SetActive(false);                                               // OnDisable
//   panel->Destroy();                                                      // at the end of the frame
//
// Lifecycle, called by the engine in this order: Awake (once, when the node enters a live tree, or
// after a template's whole tree is built and bound), OnEnable (each time it becomes active in the
// hierarchy), Start (once, before its first Update), Update(dt) each frame while active in the
// hierarchy (tree order, parents before children), OnDisable, OnDestroy.
//
// Tree changes during a traversal: AddChild/SetParent/SetAsLastSibling take effect at once in the
// tree, but a child added during the update pass is first updated on the next frame. Destroy() is
// deferred to the end of the frame (after drawing); DestroyImmediate() removes the node at once and
// must not be called on a node whose own Update is running.
//
// Rect transform (as in common UI engines): anchors (min/max in parent-rect fractions), pivot,
// sizeDelta, anchoredPosition (pivot offset from the anchor reference point), local scale,
// rotation (degrees, counter-clockwise) and z (ignored for drawing; tree order draws).
// LocalPosition() is the pivot's position in the parent's space (parent pivot at origin):
// anchor reference point + anchoredPosition. Setting it moves anchoredPosition.
// Safe area: a root node (the canvas) may keep an inset for notches and rounded corners; a node
// marked SetInSafeArea anchors to the part of its parent's rect that lies inside that inset, so
// bars and corner buttons keep clear of it while backgrounds still fill the whole parent.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Math.h"

namespace eng {

class Painter;
class Routine;
class RoutineHandle;

class Node {
public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity. Ids are never reused in a run; NodeRef resolves them.
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // The layout type name this node was created as ("Image", "Win"), for tools and errors.
    virtual const char* TypeName() const { return "Node"; }

    // Tree. Children are owned by their parent.
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int i) const;
    template <class T> T* AddChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        AdoptChild(std::move(child));
        return raw;
    }
    // Moves this node under newParent (keeps its local layout). Null is not allowed.
    void SetParent(Node& newParent);
    void SetAsLastSibling();   // drawn last among siblings (in front)
    void SetAsFirstSibling();
    int SiblingIndex() const;
    // First descendant (depth-first, tree order) with that name; path "a/b/c" finds each below the previous.
    Node* Find(const std::string& path) const;
    template <class T> T* FindAs(const std::string& path) const { return dynamic_cast<T*>(Find(path)); }
    // True once the node is part of the engine's live tree (lifecycle hooks run).
    bool IsLive() const { return live_; }

    // Activity.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Destruction.
    void Destroy();             // deferred to the end of the frame
    void DestroyImmediate();    // removed now (with its subtree)
    bool IsDestroying() const { return destroying_; }

    // Rect transform.
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const { return anchoredPos_; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; Resized(); }
    void SetPivot(Vec2 p) { pivot_ = p; Resized(); }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; Resized(); }
    void SetAnchoredPosition(Vec2 p) { anchoredPos_ = p; Moved(); }
    // Sets both rectangle offsets (offsetMin, offsetMax) as common UI engines do.
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Anchor to the part of the parent's rect inside the root's safe-area inset (edge content).
    void SetInSafeArea(bool on) { inSafeArea_ = on; Resized(); }
    bool InSafeArea() const { return inSafeArea_; }
    // Cover scale: the node's rect is the shape its content was laid out on (a "cover" picture's
    // shape); the node grows as a unit about its pivot until that rect covers the parent's rect,
    // as a cover picture of that shape grows to fill it, so what stands on the picture stays on it.
    // On a parent wider than that shape it grows only with the height, so its content stays whole.
    void SetCoverScale(bool on) { coverScale_ = on; Moved(); }
    bool CoverScale() const { return coverScale_; }
    // The factor that adds to the local scale for a parent of that size (1 without cover scale).
    float CoverFactorWithin(Vec2 parentSize) const;
    // On a root (the canvas): the inset in its units, kept clear by nodes in the safe area.
    void SetSafeInsets(Insets i) { safeInsets_ = i; }
    Insets SafeInsets() const { return safeInsets_; }
    // The node's own rect size in its own units (from anchors, parent size and sizeDelta).
    Vec2 RectSize() const;
    void SetSize(Vec2 size);   // sets sizeDelta so that RectSize() == size
    float Width() const { return RectSize().x; }
    void SetWidth(float w);
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; Moved(); }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    // World (canvas) position of the pivot, and the reverse; world is y-up, canvas centre at 0.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    // Maps a point of this node's local space (pivot at origin) to world space and back.
    Vec2 LocalToWorld(Vec2 p) const;
    Vec2 WorldToLocal(Vec2 p) const;
    // World position of the centre of this node's rect (where a tap on it lands).
    Vec2 CentreWorld() const;
    // True when the world point lies inside this node's rect.
    bool ContainsWorldPoint(Vec2 p) const;
    // The same steps one level at a time, for walks down the tree that carry the parent's rect
    // size along instead of climbing to the root at every node: the rect size for a parent of
    // that size, a point of the parent's local space in this node's, and the inside test.
    Vec2 RectSizeWithin(Vec2 parentSize) const;
    Vec2 ParentToLocal(Vec2 p, Vec2 parentSize) const;
    bool ContainsLocalPoint(Vec2 local, Vec2 size) const;

    // Alpha: what an alpha tween animates. Plain nodes have none (0 is returned, sets are ignored);
    // Image and Text animate their colour's alpha, CanvasGroup its group alpha.
    virtual float Alpha() const { return 0.f; }
    virtual void SetAlpha(float) {}

    // Drawing: each frame the renderer calls Paint on every active node in tree order, before its
    // children, with the painter set to this node (see display/Painter.h). Plain nodes draw nothing.
    virtual void Paint(Painter&) const {}

    // Timed routines owned by this node (see Routine.h). They end when the node is disabled or
    // destroyed. Starting runs the routine's first step at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    // Delayed call: fn runs after `seconds` (game time, or real time), unless the node is disabled
    // or destroyed first.
    RoutineHandle Invoke(float seconds, std::function<void()> fn, bool realtime = false);

    // Button handlers registered by the class that owns a template's root ("Win.OnClickNothank").
    // Buttons resolve their handler name on themselves or the nearest ancestor that registered it.
    using Handler = std::function<void(int arg)>;
    void RegisterHandler(const std::string& name, Handler fn);
    void RegisterHandler(const std::string& name, std::function<void()> fn);
    const Handler* FindHandler(const std::string& name) const;   // this node and its ancestors

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Engine-side, just before OnEnable: a widget starts getting ready what it will draw.
    virtual void WillShow() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Engine-internal: lifecycle driving (used by Engine and the layout loader).
    void EngineMakeLive();          // Awake + OnEnable over this subtree when it enters a live tree
    void EngineUpdate(float dt);    // Start where due, then Update, over this subtree
    bool EngineStarted() const { return started_; }
    // The engine brackets its update pass with these, so nodes made live during the pass wait for
    // the next frame; FlushDestroys removes the nodes Destroy() marked (end of frame).
    static void EngineBeginUpdatePass();
    static void EngineEndUpdatePass();
    static void EngineFlushDestroys();
    // Grows whenever any node is deleted: holders of raw node pointers re-check ids when it moved.
    static uint64_t EngineDeletions();
    // OnDisable/OnDestroy over this subtree without removing it (engine shutdown).
    void EngineTeardown();

protected:
    // Layout groups: whether this node is one, and whether something that places its items has
    // changed since it last laid them out (its size, or an item's size, place, activity or order).
    bool layoutGroup_ = false;
    bool layoutDirty_ = false;

    // Called by layout-bound classes after instantiation to find a required child by name.
    // Throws ContentError (naming `what`) when it is missing or of another type.
    template <class T> T* Require(const std::string& name, const std::string& what) const;

private:
    void AdoptChild(std::unique_ptr<Node> child);
    void PropagateActive(bool wasActive);
    void EnableTree();    // OnEnable over the active part of this subtree
    void DisableTree();   // OnDisable (and routine stops) over the enabled part of this subtree
    void DestroyHooks();  // OnDisable/OnDestroy, routines and tweens ended, over this subtree
    std::unique_ptr<Node> Detach();
    Vec2 AnchorReference() const;   // anchor reference point in parent's local space
    // The rect the anchors divide, in the parent's local space: the parent's rect, cut to the
    // root's safe area for a node in it.
    void AnchorArea(Vec2& lo, Vec2& size) const;
    void AnchorAreaWithin(Vec2 parentSize, Vec2& lo, Vec2& size) const;   // the parent's rect size known
    Vec2 AnchorReferenceWithin(Vec2 parentSize) const;
    // A change of this node's rect size (its own group lays out again, as does the parent group
    // that places it), or of its place, scale, activity or order only (the parent group).
    void Resized() {
        if (layoutGroup_) layoutDirty_ = true;
        Moved();
    }
    void Moved() {
        if (parent_ && parent_->layoutGroup_) parent_->layoutDirty_ = true;
    }

    uint64_t id_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool active_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool enabledCalled_ = false;
    bool tornDown_ = false;
    uint64_t livePass_ = 0;   // update pass during which the node became live (0: outside a pass)
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100}, anchoredPos_{0, 0};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    float z_ = 0;
    bool inSafeArea_ = false;
    bool coverScale_ = false;
    Insets safeInsets_{};
    std::map<std::string, Handler> handlers_;
};

// A checked, non-owning handle to a node: Get() is null once the node is destroyed.
template <class T = Node> class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : id_(node ? node->Id() : 0) {}  // NOLINT: implicit on purpose
    T* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    uint64_t Id() const { return id_; }
private:
    uint64_t id_ = 0;
};

// Looks a live node up by id (null when destroyed or unknown).
Node* FindNodeById(uint64_t id);

template <class T> T* NodeRef<T>::Get() const { return id_ ? dynamic_cast<T*>(FindNodeById(id_)) : nullptr; }

}  // namespace eng

#include "ContentError.h"

template <class T> T* eng::Node::Require(const std::string& name, const std::string& what) const {
    Node* n = Find(name);
    T* t = dynamic_cast<T*>(n);
    if (!t) throw ContentError(what, n ? "node '" + name + "' has the wrong type" : "node '" + name + "' is missing");
    return t;
}
