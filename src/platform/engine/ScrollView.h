// ScrollView: a clipping viewport with one content child that the pointer drags horizontally or
// vertically. The content node is created by the view ("content"); put items under it, usually
// with a LayoutGroup. NormalizedPosition is 0 at the start (left or top) and 1 at the end.
// A press that moves more than a few canvas units becomes a drag and cancels the button under it.
#pragma once
#include "Image.h"

namespace eng {

enum class ScrollAxis { Horizontal, Vertical };

class ScrollView : public Image {
public:
    explicit ScrollView(std::string name = "ScrollView");
    const char* TypeName() const override { return "ScrollView"; }
    Node& Content() { return *content_; }
    ScrollAxis Axis() const { return axis_; }
    void SetAxis(ScrollAxis a) { axis_ = a; }
    float NormalizedPosition() const;
    void SetNormalizedPosition(float p);
    // Drag by a delta in canvas units (input drives this; clamped to the content's extent).
    void DragBy(Vec2 delta);
    void Update(float dt) override;   // inertia after release
    void EndDrag(Vec2 velocity);
    void Paint(Painter& p) const override;   // its content shows inside its rect only
private:
    Node* content_ = nullptr;
    ScrollAxis axis_ = ScrollAxis::Vertical;
    Vec2 velocity_{};
    bool dragging_ = false;
};

}  // namespace eng
