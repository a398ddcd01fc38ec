// SkeletonView: draws a Skeleton inside the node's rect. It keeps one child eng::Image per slot
// and moves them each frame, so the engine's ordinary drawing shows the character in tree order
// (back slots first). The skeleton's bounds are fitted into the rect (aspect kept, centred).
//
// Layout: {"type":"SkeletonView", "name":"skeleton", "props":{"skeleton":"Skeleton/doll"}}
// or in code: view->SetData(skel::SkeletonData::Load("Skeleton/doll")).
// Update(dt) advances the animation tracks and re-places the pictures; Refresh() re-places them
// at once (after a skin change, before a capture).
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

class SkeletonView : public eng::Node, public eng::Configurable {
public:
    explicit SkeletonView(std::string name = "SkeletonView") : eng::Node(std::move(name)) {}
    const char* TypeName() const override { return "SkeletonView"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;
    void Update(float dt) override;

    // Loads the data at a resource path (cached) and builds the slot pictures.
    void SetDataPath(const std::string& resourcePath);
    void SetData(std::shared_ptr<const SkeletonData> data);
    const std::string& DataPath() const { return path_; }
    bool HasSkeleton() const { return skeleton_ != nullptr; }
    Skeleton& GetSkeleton() { return *skeleton_; }
    const Skeleton& GetSkeleton() const { return *skeleton_; }
    // Places the slot pictures from the skeleton's current pose and skin.
    void Refresh();
    // Maps a point of skeleton space into this node's local space (pivot at origin).
    eng::Vec2 SkeletonToLocal(eng::Vec2 p) const;
    // The picture of a slot (inactive when the slot shows nothing).
    eng::Image* SlotImage(int slot) const;

private:
    std::string path_ = "Skeleton/doll";
    std::unique_ptr<Skeleton> skeleton_;
    std::vector<eng::Image*> images_;
    // Pictures by region, resolved through this engine's resources on first use.
    std::unordered_map<const Region*, const eng::Sprite*> sprites_;
};

}  // namespace skel
