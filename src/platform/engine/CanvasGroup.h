// CanvasGroup: multiplies the alpha of its whole subtree; can stop its subtree taking input.
#pragma once
#include "Node.h"
#include "display/Painter.h"

namespace eng {

class CanvasGroup : public Node {
public:
    explicit CanvasGroup(std::string name = "CanvasGroup") : Node(std::move(name)) {}
    const char* TypeName() const override { return "CanvasGroup"; }
    float Alpha() const override { return alpha_; }
    void SetAlpha(float a) override { alpha_ = a; }
    bool BlocksInput() const { return blocks_; }
    void SetBlocksInput(bool b) { blocks_ = b; }
    void Paint(Painter& p) const override { p.MultiplyAlpha(alpha_); }
private:
    float alpha_ = 1.f;
    bool blocks_ = true;
};

}  // namespace eng
