#include "Input.h"

#include <algorithm>
#include <cmath>

#include "../Button.h"
#include "../CanvasGroup.h"
#include "../Display.h"
#include "../Image.h"
#include "../InputField.h"
#include "../ScrollView.h"

namespace eng {

namespace {

constexpr float kDragThreshold = 20.f;    // canvas units a press may wander before it is a drag
constexpr float kUnitsPerNotch = 80.f;

template <class T> T* NearestOf(Node* n) {
    for (; n; n = n->Parent())
        if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
}

// The point arrives in the parent's local space with the parent's rect size, so each node maps it
// one level down instead of climbing to the root.
Node* HitNode(Node& n, Vec2 inParent, Vec2 parentSize) {
    if (!n.ActiveSelf()) return nullptr;
    if (auto* g = dynamic_cast<CanvasGroup*>(&n); g && !g->BlocksInput()) return nullptr;
    Vec2 local = n.ParentToLocal(inParent, parentSize);
    Vec2 size = n.RectSizeWithin(parentSize);
    bool inside = n.ContainsLocalPoint(local, size);
    auto* scroll = dynamic_cast<ScrollView*>(&n);
    if (scroll && !inside) return nullptr;   // clipped content cannot be touched outside the view
    const auto& kids = n.Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Node* h = HitNode(**it, local, size)) return h;
    if (auto* img = dynamic_cast<Image*>(&n); img && img->RaycastTarget() && inside) return &n;
    return nullptr;
}

}  // namespace

Node* Input::HitTest(Node& root, Vec2 canvas) const {
    Vec2 world = display_.CanvasToWorld(canvas);
    if (!root.Parent()) return HitNode(root, world, {});   // a tree's root ignores its parent's size
    return HitNode(root, root.Parent()->WorldToLocal(world), root.Parent()->RectSize());
}

void Input::Wheel(Node& root, Vec2 canvas, Vec2 notches) {
    ScrollView* sv = NearestOf<ScrollView>(HitTest(root, canvas));
    if (!sv) return;
    // Wheel down shows what lies further on: lower rows, or (horizontal views) items to the right.
    Vec2 d = sv->Axis() == ScrollAxis::Vertical ? Vec2{0, -notches.y * kUnitsPerNotch}
                                                 : Vec2{(notches.y - notches.x) * kUnitsPerNotch, 0};
    sv->DragBy(d);
    sv->EndDrag({});
}

void Input::PointerDown(Node& root, Vec2 canvas) {
    if (down_) {   // the release of the old press was lost (pointer left the window): cancel it
        if (Button* old = button_.Get()) old->SetPressed(false);
        if (ScrollView* sv = scroll_.Get(); sv && dragging_) sv->EndDrag({});
        button_ = nullptr;
        scroll_ = nullptr;
        down_ = dragging_ = false;
    }
    Node* hit = HitTest(root, canvas);
    InputField* field = NearestOf<InputField>(hit);
    if (InputField* focused = InputField::FocusedField(); focused && focused != field) focused->Blur();
    if (field) field->Focus();
    Button* b = NearestOf<Button>(hit);
    if (b && !b->Interactable()) b = nullptr;
    button_ = b;
    scroll_ = NearestOf<ScrollView>(hit);
    down_ = true;
    dragging_ = false;
    pressAt_ = last_ = canvas;
    velocity_ = {};
    lastMove_ = std::chrono::steady_clock::now();
    if (b) b->SetPressed(true);
}

void Input::PointerMove(Node& /*root*/, Vec2 canvas) {
    if (!down_) return;
    Vec2 delta = canvas - last_;
    ScrollView* sv = scroll_.Get();
    if (!dragging_ && sv) {
        Vec2 moved = canvas - pressAt_;
        if (std::hypot(moved.x, moved.y) > kDragThreshold) {
            dragging_ = true;
            if (Button* b = button_.Get()) b->SetPressed(false);
            button_ = nullptr;
            delta = moved;   // the whole motion since the press moves the content
        }
    }
    if (dragging_ && sv) {
        Vec2 worldDelta{delta.x, -delta.y};
        sv->DragBy(worldDelta);
        auto now = std::chrono::steady_clock::now();
        float dt = std::max(std::chrono::duration<float>(now - lastMove_).count(), 1.f / 120.f);
        velocity_ = velocity_ * 0.2f + worldDelta * (0.8f / dt);
        lastMove_ = now;
    }
    last_ = canvas;
}

void Input::PointerUp(Node& root, Vec2 canvas) {
    if (!down_) return;
    PointerMove(root, canvas);
    down_ = false;
    if (dragging_) {
        dragging_ = false;
        if (ScrollView* sv = scroll_.Get()) {
            float idle = std::chrono::duration<float>(std::chrono::steady_clock::now() - lastMove_).count();
            sv->EndDrag(idle > 0.1f ? Vec2{} : velocity_);
        }
        scroll_ = nullptr;
        return;
    }
    scroll_ = nullptr;
    Button* b = button_.Get();
    button_ = nullptr;
    if (!b) return;
    b->SetPressed(false);
    if (!b->ActiveInHierarchy() || !b->Interactable()) return;
    // Released inside the pressed button, and nothing else came over it meanwhile.
    if (NearestOf<Button>(HitTest(root, canvas)) != b) return;
    b->Click();
}

void Input::TypeText(const std::string& utf8) {
    if (InputField* f = InputField::FocusedField()) f->TypeText(utf8);
}

void Input::Backspace() {
    if (InputField* f = InputField::FocusedField()) f->Backspace();
}

void Input::Enter() {
    if (InputField* f = InputField::FocusedField()) f->Blur();
}

}  // namespace eng
