/*
 * Positions the active children of a layout group and, when fitting is on, resizes the group to
 * hold them. Groups enter a shared list on construction and leave it on destruction; RebuildDue
 * scans that list for active, changed groups under one root and runs Rebuild on them from the
 * deepest up. Rebuild measures first, resizes second and places last, because the edges it places
 * against come from the final size.
 */
#include "LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Puts a child's rect centre at c (this group's space, pivot at origin).
void PlaceCentre(Node& child, Vec2 c) {
    // A node's local position is where its pivot sits, so the centre is shifted by the pivot's
    // distance from the middle. With pivot x 0, width 100, scale 1 and centre 30, x becomes 30 -
    // 50 = -20.
    Vec2 s = child.RectSize();
    Vec3 sc = child.LocalScale();
    Vec2 pv = child.Pivot();
    Vec3 lp = child.LocalPosition();
    child.SetLocalPosition({c.x + (pv.x - 0.5f) * s.x * sc.x, c.y + (pv.y - 0.5f) * s.y * sc.y, lp.z});
}

// Every group that exists, in creation order; a frame's pass looks only at these.
std::vector<LayoutGroup*>& AllGroups() {
    // The list is never freed, so a group destroyed during program exit can still remove itself.
    static auto* all = new std::vector<LayoutGroup*>();
    return *all;
}

}  // namespace

LayoutGroup::LayoutGroup(std::string name) : Node(std::move(name)) {
    layoutGroup_ = true;
    layoutDirty_ = true;
    AllGroups().push_back(this);
}

LayoutGroup::~LayoutGroup() {
    auto& all = AllGroups();
    // The constructor's entry guarantees a match; erasing at end() would be undefined.
    all.erase(std::find(all.begin(), all.end(), this));
}

int LayoutGroup::RebuildDue(const Node& root) {
    // A fitted group that resizes itself marks the group holding it, which may not have been due
    // at the start of the pass: look again until nothing is left (a few rounds at most).
    int done = 0;
    std::vector<std::pair<int, LayoutGroup*>> due;
    for (int round = 0; round < 4; ++round) {
        due.clear();
        for (LayoutGroup* g : AllGroups()) {
            int depth = 0;
            const Node* top = g;
            bool active = true;
            for (const Node* n = g; n; n = n->Parent()) {
                active = active && n->ActiveSelf();
                top = n;
                ++depth;
            }
            // An inactive group stays dirty and is picked up once it and its ancestors are active.
            if (active && top == &root && g->NeedsRebuild()) due.emplace_back(depth, g);
        }
        if (due.empty()) break;
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [depth, g] : due) {
            g->Rebuild();
            ++done;
        }
    }
    return done;
}

void LayoutGroup::Rebuild() {
    std::vector<Node*> items;
    for (const auto& c : Children())
        if (c->ActiveSelf()) items.push_back(c.get());
    // The absolute scale makes a mirrored child take up positive room.
    auto scaled = [](const Node& n) {
        Vec2 s = n.RectSize();
        Vec3 sc = n.LocalScale();
        return Vec2{s.x * std::fabs(sc.x), s.y * std::fabs(sc.y)};
    };
    int n = static_cast<int>(items.size());
    Vec2 size = RectSize();
    int cols = 1, rows = 0;
    if (kind_ == LayoutKind::Grid) {
        float inner = size.x - padding_.left - padding_.right;
        // One gap is added because n cells have n - 1 gaps: inner 320, cell 100 and gap 10 give
        // 330 / 110 = 3 columns. The clamps prevent division by zero and zero columns.
        cols = columns_ > 0 ? columns_
                            : std::max(1, static_cast<int>(std::floor((inner + spacing_.x) / std::max(cell_.x + spacing_.x, 1.f))));
        rows = (n + cols - 1) / cols;
    }
    if (fit_) {
        float extent = 0;
        if (kind_ == LayoutKind::Grid) {
            extent = padding_.top + padding_.bottom + rows * cell_.y + std::max(rows - 1, 0) * spacing_.y;
        } else {
            bool vertical = kind_ == LayoutKind::Vertical;
            extent = vertical ? padding_.top + padding_.bottom : padding_.left + padding_.right;
            for (Node* c : items) extent += vertical ? scaled(*c).y : scaled(*c).x;
            extent += std::max(n - 1, 0) * (vertical ? spacing_.y : spacing_.x);
        }
        // A grid grows in height, so the column count taken from its width still holds.
        if (kind_ == LayoutKind::Horizontal) size.x = extent; else size.y = extent;
        SetSize(size);
    }
    Vec2 pv = Pivot();
    float x0 = -pv.x * size.x, x1 = x0 + size.x;
    float y0 = -pv.y * size.y, y1 = y0 + size.y;
    if (kind_ == LayoutKind::Vertical) {
        float cursor = y1 - padding_.top;
        float cx = (x0 + padding_.left + x1 - padding_.right) / 2;
        for (Node* c : items) {
            float h = scaled(*c).y;
            PlaceCentre(*c, {cx, cursor - h / 2});
            cursor -= h + spacing_.y;
        }
    } else if (kind_ == LayoutKind::Horizontal) {
        float cursor = x0 + padding_.left;
        float cy = (y0 + padding_.bottom + y1 - padding_.top) / 2;
        for (Node* c : items) {
            float w = scaled(*c).x;
            PlaceCentre(*c, {cursor + w / 2, cy});
            cursor += w + spacing_.x;
        }
    } else {
        float used = cols * cell_.x + (cols - 1) * spacing_.x;
        float inner = size.x - padding_.left - padding_.right;
        // Inner 350 with 320 used shifts the block by 15; a block too wide starts at the left
        // padding.
        float left = x0 + padding_.left + std::max(0.f, (inner - used) / 2);   // the block sits centred
        for (int i = 0; i < n; ++i) {
            Node* c = items[i];
            // The size must be set first, since PlaceCentre reads it.
            c->SetSize(cell_);
            int col = i % cols, row = i / cols;
            PlaceCentre(*c, {left + col * (cell_.x + spacing_.x) + cell_.x / 2,
                             y1 - padding_.top - row * (cell_.y + spacing_.y) - cell_.y / 2});
        }
    }
    // Placing the items marked this group; what it laid out is current now.
    layoutDirty_ = false;
    laidOutSize_ = RectSize();
}

}  // namespace eng
