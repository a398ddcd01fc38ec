/*
 * Turns the pose of a Skeleton into child images. SetData throws away the old images and builds
 * one hidden image per slot, in slot order; each Update then advances the skeleton and lets
 * Refresh size, place and show or hide them. Refresh and SkeletonToLocal compute the same fit
 * scale separately, so a change to one must be made in the other.
 */
#include "platform/skeleton/SkeletonView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Resources.h"

namespace skel {

void SkeletonView::Configure(const nlohmann::json& node) {
    auto props = node.find("props");
    if (props != node.end() && props->contains("skeleton")) path_ = props->at("skeleton").get<std::string>();
}

void SkeletonView::Awake() {
    // Data set from code before this runs wins, because the path is loaded only when no skeleton
    // exists yet.
    if (!skeleton_ && !path_.empty()) SetDataPath(path_);
}

void SkeletonView::SetDataPath(const std::string& resourcePath) {
    path_ = resourcePath;
    SetData(SkeletonData::Load(resourcePath));
}

void SkeletonView::SetData(std::shared_ptr<const SkeletonData> data) {
    for (auto* img : images_) img->DestroyImmediate();
    images_.clear();
    // The cache is keyed by region pointers taken from the old skeleton, so it must be emptied
    // with it.
    sprites_.clear();
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    for (const auto& slot : skeleton_->Data().Slots()) {
        auto* img = AddChild(std::make_unique<eng::Image>(slot.name));
        img->SetRaycastTarget(false);
        // An image stays hidden until Refresh finds both a region and a sprite for its slot.
        img->SetActive(false);
        images_.push_back(img);
    }
}

void SkeletonView::Update(float dt) {
    if (!skeleton_) return;
    skeleton_->Update(dt);
    Refresh();
}

eng::Vec2 SkeletonView::SkeletonToLocal(eng::Vec2 p) const {
    if (!skeleton_) return p;
    const SkeletonData& d = skeleton_->Data();
    eng::Vec2 size = RectSize();
    // The smaller ratio keeps the whole bounds inside: a 200 by 400 rect with 100 by 100 bounds
    // gives min(2, 4) = 2.
    float s = std::min(size.x / d.boundsW, size.y / d.boundsH);
    // The bounds' centre sits at the rect's centre; the pivot may be elsewhere in the rect.
    eng::Vec2 pivot = Pivot();
    // In a 200 by 400 rect, pivot (0, 0) puts the bounds' centre at (100, 200), and pivot (0.5,
    // 0.5) puts it at the origin.
    float cx = (0.5f - pivot.x) * size.x, cy = (0.5f - pivot.y) * size.y;
    return {cx + (p.x - (d.boundsX + d.boundsW / 2)) * s, cy + (p.y - (d.boundsY + d.boundsH / 2)) * s};
}

eng::Image* SkeletonView::SlotImage(int slot) const {
    return slot >= 0 && slot < static_cast<int>(images_.size()) ? images_[slot] : nullptr;
}

void SkeletonView::Refresh() {
    if (!skeleton_) return;
    const SkeletonData& d = skeleton_->Data();
    eng::Vec2 size = RectSize();
    float s = std::min(size.x / d.boundsW, size.y / d.boundsH);
    for (size_t i = 0; i < images_.size(); ++i) {
        eng::Image* img = images_[i];
        const Region* r = skeleton_->SlotRegion(static_cast<int>(i));
        const eng::Sprite* sprite = nullptr;
        if (r) {
            auto it = sprites_.find(r);
            // A null result is stored too, so a missing sprite is not looked up again on each
            // frame.
            if (it == sprites_.end()) it = sprites_.emplace(r, eng::Resources::Get().TryLoadSprite(r->sprite)).first;
            sprite = it->second;
        }
        if (!sprite) {
            if (img->ActiveSelf()) img->SetActive(false);
            continue;
        }
        Affine w = skeleton_->RegionWorld(static_cast<int>(i), *r);
        if (img->GetSprite() != sprite) img->SetSprite(sprite);
        img->SetSize({r->width * s, r->height * s});
        eng::Vec2 p = SkeletonToLocal({w.x, w.y});
        img->SetLocalPosition({p.x, p.y, 0});
        // Float noise would turn an upright picture into a rotated draw, far slower in software.
        float rot = w.RotationDegrees();
        img->SetRotation(std::fabs(rot) < 0.01f ? 0.f : rot);
        img->SetLocalScale({w.ScaleX(), w.ScaleY(), 1});
        if (!img->ActiveSelf()) img->SetActive(true);
    }
}

}  // namespace skel
