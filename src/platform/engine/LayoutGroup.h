// LayoutGroup: places its active children in a vertical column, a horizontal row or a grid, with
// padding, spacing and cell size; with fit-to-content it resizes itself to hold them (scroll
// contents, toast backgrounds). It lays out every frame before drawing, or at once on Rebuild().
#pragma once
#include "Node.h"

namespace eng {

enum class LayoutKind { Vertical, Horizontal, Grid };

struct Padding { float left = 0, right = 0, top = 0, bottom = 0; };

class LayoutGroup : public Node {
public:
    explicit LayoutGroup(std::string name = "LayoutGroup") : Node(std::move(name)) {}
    const char* TypeName() const override { return "LayoutGroup"; }
    LayoutKind Kind() const { return kind_; }
    void SetKind(LayoutKind k) { kind_ = k; }
    void SetSpacing(Vec2 s) { spacing_ = s; }
    void SetPadding(Padding p) { padding_ = p; }
    void SetCellSize(Vec2 c) { cell_ = c; }          // grid only
    void SetColumns(int n) { columns_ = n; }         // grid only; 0 = as many as fit
    void SetFitContent(bool fit) { fit_ = fit; }
    void Rebuild();
private:
    LayoutKind kind_ = LayoutKind::Vertical;
    Vec2 spacing_{}, cell_{100, 100};
    Padding padding_{};
    int columns_ = 0;
    bool fit_ = false;
};

}  // namespace eng
