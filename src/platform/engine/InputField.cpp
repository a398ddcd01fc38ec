/*
 * Edits UTF-8 text held in value_ and mirrors it into a child Text after each change. New text
 * passes through TypeText, which drops malformed bytes, control characters and whatever exceeds
 * limit_ code points. One field at a time holds the focus through g_focused; gaining or losing it
 * starts or stops SDL text input, and Blur then reports the value.
 */
#include "InputField.h"

#include <SDL.h>

#include "Text.h"
#include "display/Painter.h"

namespace eng {

namespace {

NodeRef<InputField> g_focused;

// Length of the UTF-8 sequence at s[i], or 0 when it is not well formed.
size_t SequenceLength(const std::string& s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 gives 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, such as C0 80 for zero, along with surrogates and values past
    // 0x10FFFF.
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void InputField::Awake() {
    label_ = FindAs<Text>("text");
    if (!label_) {
        auto t = std::make_unique<Text>("text");
        t->SetAnchors({0, 0}, {1, 1});
        t->SetSizeDelta({-40, 0});
        t->SetWrap(false);
        t->SetShrinkToFit(true);
        label_ = AddChild(std::move(t));
    }
    // A value set before the label existed shows up here.
    label_->SetText(value_);
}

void InputField::SetValue(const std::string& v) {
    value_.clear();
    TypeText(v);
}

void InputField::TypeText(const std::string& utf8) {
    int count = CodePoints(value_);
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        size_t n = SequenceLength(utf8, i, cp);
        if (n == 0) {   // a broken sequence is dropped byte by byte
            ++i;
            continue;
        }
        bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
        if (!control && count < limit_) {
            value_.append(utf8, i, n);
            ++count;
        }
        i += n;
    }
    if (label_) label_->SetText(value_);
}

void InputField::Backspace() {
    if (value_.empty()) return;
    // Steps back over continuation bytes so that a whole code point goes; a letter followed by a
    // combining accent loses only the accent.
    size_t i = value_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(value_[i]) & 0xC0) == 0x80) --i;
    value_.erase(i);
    if (label_) label_->SetText(value_);
}

void InputField::Focus() {
    if (focused_) return;
    // The other field blurs first, so its SDL_StopTextInput comes before this field's start.
    if (InputField* other = g_focused.Get(); other && other != this) other->Blur();
    focused_ = true;
    g_focused = this;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::Blur() {
    if (!focused_) return;
    focused_ = false;
    if (g_focused.Get() == this) g_focused = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    if (onEndEdit_) {
        // The copy keeps the callback alive should it replace onEndEdit_ while running.
        auto fn = onEndEdit_;
        fn(value_);
    }
}

void InputField::OnDisable() { Blur(); }

InputField* InputField::FocusedField() { return g_focused.Get(); }

void InputField::Paint(Painter& p) const {
    Image::Paint(p);
    if (!focused_) return;
    const auto* label = dynamic_cast<const Text*>(Find("text"));
    if (label && label->Parent() == this) p.CaretAfterChildren(*label);
}

}  // namespace eng
