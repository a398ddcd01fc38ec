// Image: draws a sprite (or a flat colour when it has none) into its rect, tinted by its colour.
// Sliced images stretch their middle and keep `slice` pixels of each edge (rounded panels).
// Fill draws only a fraction of the picture (progress bars): horizontal from the left or vertical
// from the bottom.
#pragma once
#include "Node.h"
#include "Sprite.h"

namespace eng {

enum class FillMode { None, Horizontal, Vertical };

class Image : public Node {
public:
    explicit Image(std::string name = "Image") : Node(std::move(name)) {}
    const char* TypeName() const override { return "Image"; }
    const Sprite* GetSprite() const { return sprite_; }
    // Shown (or about to be), the picture starts decoding on a worker thread.
    void SetSprite(const Sprite* s);
    void WillShow() override;
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const override { return color_.a; }
    void SetAlpha(float a) override { color_.a = a; }
    // Size the rect to the sprite's pixel size.
    void SetNativeSize();
    void SetSlice(int borderPixels) { slice_ = borderPixels; }
    int Slice() const { return slice_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }
    bool PreserveAspect() const { return preserveAspect_; }
    // Keep the picture's aspect and fill the whole rect, cropping what overflows (backgrounds).
    void SetCover(bool c) { cover_ = c; }
    bool Cover() const { return cover_; }
    void SetFill(FillMode mode, float amount) { fillMode_ = mode; fill_ = amount; }
    FillMode GetFillMode() const { return fillMode_; }
    float FillAmount() const { return fill_; }
    // Whether the pointer hit-test sees this image (a mask that blocks what lies under it).
    bool RaycastTarget() const { return raycast_; }
    void Paint(Painter& p) const override;
    void SetRaycastTarget(bool r) { raycast_ = r; }
private:
    const Sprite* sprite_ = nullptr;
    Color color_{};
    int slice_ = 0;
    bool preserveAspect_ = false;
    bool cover_ = false;
    FillMode fillMode_ = FillMode::None;
    float fill_ = 1.f;
    bool raycast_ = true;
};

}  // namespace eng
