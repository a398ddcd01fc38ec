// LayoutGroup: places its active children in a vertical column, a horizontal row or a grid, with
// padding, spacing and cell size; with fit-to-content it resizes itself to hold them (scroll
// contents, toast backgrounds). It lays out before a frame is drawn when something that places
// its items changed (its size, an item's size, place, activity or order, its own settings), or at
// once on Rebuild().
#pragma once
#include <vector>

#include "Node.h"

namespace eng {

enum class LayoutKind { Vertical, Horizontal, Grid };

struct Padding { float left = 0, right = 0, top = 0, bottom = 0; };

class LayoutGroup : public Node {
public:
    explicit LayoutGroup(std::string name = "LayoutGroup");
    ~LayoutGroup() override;
    const char* TypeName() const override { return "LayoutGroup"; }
    LayoutKind Kind() const { return kind_; }
    void SetKind(LayoutKind k) { kind_ = k; layoutDirty_ = true; }
    void SetSpacing(Vec2 s) { spacing_ = s; layoutDirty_ = true; }
    void SetPadding(Padding p) { padding_ = p; layoutDirty_ = true; }
    void SetCellSize(Vec2 c) { cell_ = c; layoutDirty_ = true; }          // grid only
    void SetColumns(int n) { columns_ = n; layoutDirty_ = true; }         // grid only; 0 = as many as fit
    void SetFitContent(bool fit) { fit_ = fit; layoutDirty_ = true; }
    void Rebuild();
    bool NeedsRebuild() const { return layoutDirty_ || RectSize() != laidOutSize_; }
    // Lays out the groups under root that are active and need it, deepest first, so fitted
    // children are sized before the groups that hold them. Returns how many were laid out.
    static int RebuildDue(const Node& root);
private:
    Vec2 laidOutSize_{-1, -1};
    LayoutKind kind_ = LayoutKind::Vertical;
    Vec2 spacing_{}, cell_{100, 100};
    Padding padding_{};
    int columns_ = 0;
    bool fit_ = false;
};

}  // namespace eng
