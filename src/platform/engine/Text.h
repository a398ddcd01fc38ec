// Text: a UTF-8 label shaped with HarfBuzz (SDL_ttf). The face is chosen from the text itself:
// Devanagari, CJK and the rest (Latin, Vietnamese, Cyrillic) each have their Noto face, so every
// language of the game draws correctly. Long texts wrap inside the rect when wrapping is on;
// with shrink-to-fit on, the size is lowered until the text fits the rect.
#pragma once
#include <string>

#include "Node.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Node {
public:
    explicit Text(std::string name = "Text") : Node(std::move(name)) {}
    const char* TypeName() const override { return "Text"; }
    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int FontSize() const { return size_; }
    void SetFontSize(int s) { size_ = s; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const override { return color_.a; }
    void SetAlpha(float a) override { color_.a = a; }
    void SetAlign(HAlign h, VAlign v) { h_ = h; v_ = v; }
    HAlign GetHAlign() const { return h_; }
    VAlign GetVAlign() const { return v_; }
    void SetWrap(bool w) { wrap_ = w; }
    bool Wrap() const { return wrap_; }
    void SetBold(bool b) { bold_ = b; }
    bool Bold() const { return bold_; }
    void SetShrinkToFit(bool s) { shrink_ = s; }
    bool ShrinkToFit() const { return shrink_; }
    // Outline in canvas units (0 = none), drawn behind the glyphs.
    void SetOutline(float width, Color c) { outline_ = width; outlineColor_ = c; }
    float OutlineWidth() const { return outline_; }
    Color OutlineColor() const { return outlineColor_; }
    // Size the shaped text takes, in canvas units (wrapped to the rect width when wrapping).
    Vec2 PreferredSize() const;
    void Paint(Painter& p) const override;
private:
    std::string text_;
    int size_ = 48;
    Color color_{0.2f, 0.2f, 0.25f, 1};
    HAlign h_ = HAlign::Center;
    VAlign v_ = VAlign::Middle;
    bool wrap_ = true, bold_ = false, shrink_ = false;
    float outline_ = 0;
    Color outlineColor_{0, 0, 0, 1};
};

}  // namespace eng
