// RecommendItem: one recommended outfit picture in the recommendation popup's row.
#pragma once
#include "platform/engine/Node.h"

namespace eng { class Image; struct Sprite; }

namespace fw {

class RecommendItem : public eng::Node {
public:
    explicit RecommendItem(std::string name = "RecommendItem") : eng::Node(std::move(name)) {}
    const char* TypeName() const override { return "RecommendItem"; }
    void Awake() override;
    void SetInfoRecommendItem(const eng::Sprite* img);
    eng::Image* Img() const { return _img; }

private:
    eng::Image* _img = nullptr;
};

}  // namespace fw
