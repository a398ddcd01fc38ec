/*
 * Scrolls by moving the content node along one axis, between two offsets worked out afresh from
 * its active children at each use. DragBy moves it directly and holds off the glide; EndDrag hands
 * over a release speed, which Update then spends frame by frame until it fades or an edge is
 * reached.
 */
#include "ScrollView.h"

#include <algorithm>
#include <cmath>

#include "display/Painter.h"

namespace eng {

namespace {

constexpr float kDecelerationPerSecond = 4.f;   // inertia fades to ~2% in a second
// Exponential fading never reaches zero, so a glide slower than this is ended.
constexpr float kStopSpeed = 5.f;

struct Range {
    float start = 0, end = 0;   // content offsets showing the beginning and the end
};

// Extent of the content's children in the content's own space, and the offsets that show its two
// ends; a content shorter than the view cannot move.
Range OffsetRange(const Node& view, const Node& content, ScrollAxis axis) {
    Vec2 vs = view.RectSize();
    float lo = 0, hi = 0;
    bool any = false;
    for (const auto& c : content.Children()) {
        if (!c->ActiveSelf()) continue;
        Vec3 lp = c->LocalPosition();
        Vec2 s = c->RectSize();
        Vec3 sc = c->LocalScale();
        Vec2 pv = c->Pivot();
        // Near edge of the child: at y 100 with pivot 0.5, height 40 and scale 2 it spans 60 to
        // 140.
        float a = axis == ScrollAxis::Vertical ? lp.y - pv.y * s.y * sc.y : lp.x - pv.x * s.x * sc.x;
        float b = axis == ScrollAxis::Vertical ? a + s.y * sc.y : a + s.x * sc.x;
        // The first child sets both ends, so the initial zeros do not count as part of the extent.
        if (!any) {
            lo = a;
            hi = b;
            any = true;
        } else {
            lo = std::min(lo, a);
            hi = std::max(hi, b);
        }
    }
    Range r;
    if (!any) return r;
    // With a view 100 high and children from -250 to 50, start is 0 and end is 200. Horizontally
    // the signs turn: children from -50 to 250 give 0 and -200.
    if (axis == ScrollAxis::Vertical) {
        r.start = vs.y / 2 - hi;
        r.end = std::max(r.start, -vs.y / 2 - lo);
    } else {
        r.start = -vs.x / 2 - lo;
        r.end = std::min(r.start, vs.x / 2 - hi);
    }
    return r;
}

// The horizontal end lies below its start, and std::clamp needs its bounds in order.
float Clamp(float v, Range r) { return std::clamp(v, std::min(r.start, r.end), std::max(r.start, r.end)); }

}  // namespace

ScrollView::ScrollView(std::string name) : Image(std::move(name)) {
    SetColor({1, 1, 1, 0});   // a bare viewport draws nothing but still catches drags on its empty parts
    auto c = std::make_unique<Node>("content");
    c->SetAnchors({0, 0}, {1, 1});
    c->SetSizeDelta({0, 0});
    content_ = AddChild(std::move(c));
}

float ScrollView::NormalizedPosition() const {
    Range r = OffsetRange(*this, *content_, axis_);
    // Content that fits has no range; this avoids dividing by zero.
    if (r.end == r.start) return 0;
    Vec2 p = content_->AnchoredPosition();
    float o = axis_ == ScrollAxis::Vertical ? p.y : p.x;
    return std::clamp((o - r.start) / (r.end - r.start), 0.f, 1.f);
}

void ScrollView::SetNormalizedPosition(float t) {
    Range r = OffsetRange(*this, *content_, axis_);
    float o = Lerp(r.start, r.end, std::clamp(t, 0.f, 1.f));
    Vec2 p = content_->AnchoredPosition();
    if (axis_ == ScrollAxis::Vertical) p.y = o; else p.x = o;
    content_->SetAnchoredPosition(p);
    // Otherwise a glide in progress would carry the content away from the position just set.
    velocity_ = {};
}

// Update stays idle from here until EndDrag is called.
void ScrollView::DragBy(Vec2 delta) {
    dragging_ = true;
    velocity_ = {};
    Range r = OffsetRange(*this, *content_, axis_);
    Vec2 p = content_->AnchoredPosition();
    if (axis_ == ScrollAxis::Vertical) p.y = Clamp(p.y + delta.y, r); else p.x = Clamp(p.x + delta.x, r);
    content_->SetAnchoredPosition(p);
}

void ScrollView::EndDrag(Vec2 velocity) {
    dragging_ = false;
    velocity_ = axis_ == ScrollAxis::Vertical ? Vec2{0, velocity.y} : Vec2{velocity.x, 0};
}

void ScrollView::Update(float dt) {
    if (dragging_ || dt <= 0) return;
    float v = axis_ == ScrollAxis::Vertical ? velocity_.y : velocity_.x;
    if (std::fabs(v) < kStopSpeed) {
        velocity_ = {};
        return;
    }
    Range r = OffsetRange(*this, *content_, axis_);
    Vec2 p = content_->AnchoredPosition();
    // A reference into p, so writing o changes the position set below.
    float& o = axis_ == ScrollAxis::Vertical ? p.y : p.x;
    float moved = o + v * dt;
    o = Clamp(moved, r);
    content_->SetAnchoredPosition(p);
    if (o != moved) {
        velocity_ = {};   // an edge stops the glide
        return;
    }
    // Scaling by exp of dt makes the fading independent of the frame rate: at 300 units per
    // second, a 0.1 s step moves 30 and leaves about 201.
    velocity_ = velocity_ * std::exp(-kDecelerationPerSecond * dt);
}

void ScrollView::Paint(Painter& p) const {
    Image::Paint(p);
    p.ClipChildren();
}

}  // namespace eng
