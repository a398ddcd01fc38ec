/*
 * Turns layout JSON into a node tree attached to a parent. Builder recursively creates nodes,
 * splices in templates and applies the properties it knows, queueing each finished node with its
 * effective JSON. InstantiateJson then runs the queued Configure calls, hands the tree to the
 * parent and, if the parent is live, checks button handlers. Bad input raises ContentError; until
 * the tree is handed over, a unique_ptr owns it, so a failure frees what was built. Prefetch is
 * separate: it walks the raw JSON for sprite names and builds nothing.
 */
#include "Layouts.h"

#include <cstring>

#include "Button.h"
#include "CanvasGroup.h"
#include "ContentError.h"
#include "Image.h"
#include "InputField.h"
#include "LayoutGroup.h"
#include "LayoutRegistry.h"
#include "PictureDecoder.h"
#include "Resources.h"
#include "ScrollView.h"
#include "Text.h"

namespace eng {

namespace {

using nlohmann::json;

// Counts template references nested inside one another, not child levels. Sixteen may nest; the
// seventeenth throws, which is what ends a template that includes itself.
constexpr int kMaxTemplateDepth = 16;

// Anchors of an edge or corner of the parent: "top-left" is x 0, y 1 (y up).
bool EdgeAnchors(const std::string& e, Vec2& lo, Vec2& hi) {
    // Equal low and high anchors pin to a point, while the two stretch entries span x from 0 to 1.
    // An unknown name returns false and leaves lo and hi untouched.
    static const std::map<std::string, std::pair<Vec2, Vec2>> edges = {
        {"top", {{0.5f, 1}, {0.5f, 1}}},       {"bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}}},      {"right", {{1, 0.5f}, {1, 0.5f}}},
        {"top-left", {{0, 1}, {0, 1}}},        {"top-right", {{1, 1}, {1, 1}}},
        {"bottom-left", {{0, 0}, {0, 0}}},     {"bottom-right", {{1, 0}, {1, 0}}},
        {"top-stretch", {{0, 1}, {1, 1}}},     {"bottom-stretch", {{0, 0}, {1, 0}}},
    };
    auto it = edges.find(e);
    if (it == edges.end()) return false;
    lo = it->second.first;
    hi = it->second.second;
    return true;
}

// Holds the state of one build: the style sheet and the queue of nodes awaiting Configure. Call
// Build on the root first, then ConfigureAll while the nodes are still alive, since the queue
// holds plain pointers.
class Builder {
public:
    // The style sheet is optional. Without one, or when it is not an object, style_ stays null and
    // the first "$" value used throws.
    explicit Builder(Resources& res) : res_(res) {
        const json* style = res_.TryLoadJson("Style");
        if (style && style->is_object()) style_ = style;
    }

    // Returns the finished subtree and leaves that subtree root's entry last in configured_. The
    // template branch relies on this to find the JSON of the node it has just built. The depth
    // grows through templates and is passed unchanged to children, so a cycle that runs through a
    // template's children is still caught.
    std::unique_ptr<Node> Build(const json& j, const std::string& file, int depth) {
        if (!j.is_object()) throw ContentError(file, "a node must be a JSON object");
        std::unique_ptr<Node> node;
        json merged;
        if (j.contains("template")) {
            if (!j["template"].is_string()) throw ContentError(file, "\"template\" must be a resource path");
            if (depth >= kMaxTemplateDepth) throw ContentError(file, "templates nest too deeply (a template includes itself?)");
            std::string path = j["template"].get<std::string>();
            const json* tj = res_.TryLoadJson(path);
            if (!tj) throw ContentError(file, "template '" + path + "' does not exist");
            std::string tfile = path + ".json";
            // The template is built under its own file name, so errors inside it point to the
            // template rather than to the layout that uses it.
            node = Build(*tj, tfile, depth + 1);
            // The template's values, with the ones written here winning.
            merged = configured_.back().second;
            // The overlay is shallow: a key given here replaces the template's whole value.
            // Template props {a:1, b:2} with props {a:3} here leave {a:3}. The three skipped keys
            // concern building: the type is the template's, and children written here are added
            // below.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "template" && it.key() != "children" && it.key() != "type") merged[it.key()] = it.value();
            // The template root's entry is removed because the same node is queued again below
            // with the merged JSON; keeping both would configure it twice.
            configured_.pop_back();
            // The template's own values were applied while it was built, so the local ones alone
            // are applied on top.
            Apply(*node, j, file);
        } else {
            std::string type = Str(j, "type", file, "Node");
            const LayoutRegistry& reg = LayoutRegistry::Get();
            if (!reg.IsRegistered(type)) throw ContentError(file, "unknown node type '" + type + "'");
            // A node without a name takes its type's name.
            node = reg.Make(type, Str(j, "name", file, type));
            if (!node) throw ContentError(file, "type '" + type + "' made no node");
            merged = j;
            Apply(*node, j, file);
        }
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) throw ContentError(file, "\"children\" of '" + node->Name() + "' must be an array");
            // A scroll view's children are its scrolled content.
            Node& holder = dynamic_cast<ScrollView*>(node.get()) ? static_cast<ScrollView*>(node.get())->Content() : *node;
            // Children are appended after those a template already made, and keep the file name of
            // the layout that lists them.
            for (const auto& k : kids) holder.AddChild(Build(k, file, depth));
        }
        // Queued after its children, so walking the queue backwards reaches a parent before them.
        // The pointer stays valid when the unique_ptr is moved, because the node itself does not
        // move.
        configured_.emplace_back(node.get(), std::move(merged));
        return node;
    }

    // Configure runs once every node of the tree exists (parents before children: reverse of build).
    void ConfigureAll(const std::string& file) {
        for (auto it = configured_.rbegin(); it != configured_.rend(); ++it) {
            // Nodes that do not implement Configurable are skipped.
            if (auto* c = dynamic_cast<Configurable*>(it->first)) {
                try {
                    c->Configure(it->second);
                } catch (const ContentError&) {
                    // A ContentError already names its file and passes unchanged; other exceptions
                    // gain the file and node name here.
                    throw;
                } catch (const std::exception& e) {
                    throw ContentError(file, "node '" + it->first->Name() + "': " + e.what());
                }
            }
        }
    }

private:
    // The default stands in for a missing key alone. A key that is present but not a string, null
    // included, throws.
    static std::string Str(const json& j, const char* key, const std::string& file, const std::string& def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) throw ContentError(file, std::string("\"") + key + "\" must be a string");
        return j[key].get<std::string>();
    }

    // Looks a "$name" up in the given sections, in order, and returns the first match. The list
    // must end with a null pointer, which stops the loop. The result points into the style sheet,
    // so it is not a copy to be freed.
    const json* StyleValue(const std::string& ref, const char* const* sections, const std::string& file) const {
        std::string name = ref.substr(1);
        if (style_) {
            for (const char* const* s = sections; *s; ++s) {
                auto sec = style_->find(*s);
                if (sec != style_->end() && sec->is_object()) {
                    auto v = sec->find(name);
                    if (v != sec->end()) return &*v;
                }
            }
        }
        throw ContentError(file, "unknown style value '" + ref + "'");
    }

    // Reads a number or a "$" name, with what serving both as the error label and as the choice of
    // section order. "$small" for "pos" tries spacing, then radii, then fontSizes; for "fontSize"
    // it tries fontSizes first. A new spacing-like property must be added to the comparisons below
    // or it gets the font size order.
    float Num(const json& v, const std::string& file, const char* what) const {
        // A style name may exist in several sections ("small"): the property says which comes first.
        static const char* const sizes[] = {"fontSizes", "spacing", "radii", nullptr};
        static const char* const gaps[] = {"spacing", "radii", "fontSizes", nullptr};
        static const char* const corners[] = {"radii", "spacing", "fontSizes", nullptr};
        const char* const* sections = sizes;
        if (!std::strcmp(what, "spacing") || !std::strcmp(what, "padding") || !std::strcmp(what, "pos") ||
            !std::strcmp(what, "size") || !std::strcmp(what, "cell"))
            sections = gaps;
        else if (!std::strcmp(what, "slice"))
            sections = corners;
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            // A style value may itself be a "$" name, so the lookup repeats with the same property
            // label. Other strings fall through to the number check and throw.
            if (!s.empty() && s[0] == '$') return Num(*StyleValue(s, sections, file), file, what);
        }
        if (!v.is_number()) throw ContentError(file, std::string("\"") + what + "\" must be a number");
        return v.get<float>();
    }

    Color Col(const json& v, const std::string& file) const {
        static const char* const sections[] = {"palette", nullptr};
        if (!v.is_string()) throw ContentError(file, "a colour must be \"#rrggbb\" or \"#rrggbbaa\"");
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '$') return Col(*StyleValue(s, sections, file), file);
        // Seven characters are "#" and six hex digits, nine add two for alpha. The text is checked
        // in full before FromHex sees it.
        bool ok = s.size() == 7 || s.size() == 9;
        ok = ok && s[0] == '#';
        // The cast matters because isxdigit is undefined for negative char values, which non-ASCII
        // text can produce.
        for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!ok) throw ContentError(file, "bad colour '" + s + "'");
        return Color::FromHex(s.c_str());
    }

    // Elements go through Num, so each may be a "$" name. Elements past the second are ignored
    // here; "scale" reads its third itself.
    Vec2 V2(const json& v, const std::string& file, const char* what) const {
        if (!v.is_array() || v.size() < 2) throw ContentError(file, std::string("\"") + what + "\" must be [x, y]");
        return {Num(v[0], file, what), Num(v[1], file, what)};
    }

    bool Bool(const json& v, const std::string& file, const char* what) const {
        if (!v.is_boolean()) throw ContentError(file, std::string("\"") + what + "\" must be true or false");
        return v.get<bool>();
    }

    // Touches just the properties whose keys are present, which lets it run once for a template
    // and again for the overrides without resetting the rest. The order of the steps decides which
    // key wins when several set the same thing.
    void Apply(Node& n, const json& j, const std::string& file) {
        auto has = [&](const char* k) { return j.contains(k); };
        if (has("name")) n.SetName(Str(j, "name", file, n.Name()));
        // When one of the two anchors is given, the other keeps its current value.
        if (has("anchorMin") || has("anchorMax")) {
            n.SetAnchors(has("anchorMin") ? V2(j["anchorMin"], file, "anchorMin") : n.AnchorMin(),
                         has("anchorMax") ? V2(j["anchorMax"], file, "anchorMax") : n.AnchorMax());
        }
        // Comes after the explicit anchors, so an edge replaces them.
        if (has("edge")) {
            std::string e = Str(j, "edge", file, "");
            Vec2 lo, hi;
            if (!EdgeAnchors(e, lo, hi))
                throw ContentError(file, "unknown edge '" + e + "' (top, bottom, left, right, top-left, top-right, "
                                         "bottom-left, bottom-right, top-stretch, bottom-stretch)");
            n.SetAnchors(lo, hi);
            n.SetInSafeArea(true);
        }
        // Replaces anchors set above. The size delta is zeroed unless this JSON gives a size, so a
        // template's size does not survive as a margin when the user of the template adds
        // "stretch".
        if (has("stretch") && Bool(j["stretch"], file, "stretch")) {
            n.SetAnchors({0, 0}, {1, 1});
            if (!has("size")) n.SetSizeDelta({0, 0});
        }
        // Read after "edge", which turns the safe area on, so "safe": false can turn it off again.
        if (has("safe")) n.SetInSafeArea(Bool(j["safe"], file, "safe"));
        if (has("coverScale")) n.SetCoverScale(Bool(j["coverScale"], file, "coverScale"));
        if (has("pivot")) n.SetPivot(V2(j["pivot"], file, "pivot"));
        if (has("pos")) n.SetAnchoredPosition(V2(j["pos"], file, "pos"));
        if (has("size")) n.SetSizeDelta(V2(j["size"], file, "size"));
        if (has("scale")) {
            const json& s = j["scale"];
            // A single number scales x and y alike and leaves z at 1; an array may give z as a
            // third element.
            if (s.is_number()) {
                float k = Num(s, file, "scale");
                n.SetLocalScale({k, k, 1});
            } else {
                Vec2 k = V2(s, file, "scale");
                n.SetLocalScale({k.x, k.y, s.size() > 2 ? Num(s[2], file, "scale") : 1.f});
            }
        }
        if (has("rotation")) n.SetRotation(Num(j["rotation"], file, "rotation"));

        // The casts below are independent tests rather than alternatives, so a node gets the
        // properties of each widget class it derives from. An InputField, being an Image, takes
        // both "sprite" and "limit".
        if (auto* img = dynamic_cast<Image*>(&n)) {
            // A null or empty sprite is skipped, leaving the current one in place, including one
            // set by a template.
            if (has("sprite") && !j["sprite"].is_null()) {
                std::string sp = Str(j, "sprite", file, "");
                if (!sp.empty()) {
                    const Sprite* s = res_.TryLoadSprite(sp);
                    if (!s) throw ContentError(file, "unknown sprite '" + sp + "'");
                    img->SetSprite(s);
                }
            }
            if (has("color")) img->SetColor(Col(j["color"], file));
            if (has("slice")) img->SetSlice(static_cast<int>(Num(j["slice"], file, "slice")));
            if (has("preserveAspect")) img->SetPreserveAspect(Bool(j["preserveAspect"], file, "preserveAspect"));
            if (has("cover")) img->SetCover(Bool(j["cover"], file, "cover"));
            if (has("raycast")) img->SetRaycastTarget(Bool(j["raycast"], file, "raycast"));
            if (has("fill")) {
                const json& f = j["fill"];
                if (!f.is_array() || f.size() != 2 || !f[0].is_string())
                    throw ContentError(file, "\"fill\" must be [\"horizontal\"|\"vertical\"|\"none\", amount]");
                std::string m = f[0].get<std::string>();
                FillMode mode = m == "horizontal" ? FillMode::Horizontal : m == "vertical" ? FillMode::Vertical : FillMode::None;
                // None is also the fallback for an unrecognised word, so it is accepted only when
                // the word really was "none".
                if (mode == FillMode::None && m != "none") throw ContentError(file, "unknown fill mode '" + m + "'");
                img->SetFill(mode, Num(f[1], file, "fill"));
            }
            // Must follow the sprite and size steps: it needs the sprite's dimensions and
            // overwrites the size set above. Without a sprite it does nothing.
            if (has("nativeSize") && Bool(j["nativeSize"], file, "nativeSize") && img->GetSprite()) {
                const Sprite* s = img->GetSprite();
                n.SetSizeDelta({static_cast<float>(s->width), static_cast<float>(s->height)});
            }
        }
        if (auto* t = dynamic_cast<Text*>(&n)) {
            if (has("text")) t->SetText(Str(j, "text", file, ""));
            if (has("fontSize")) t->SetFontSize(static_cast<int>(Num(j["fontSize"], file, "fontSize")));
            if (has("color")) t->SetColor(Col(j["color"], file));
            if (has("wrap")) t->SetWrap(Bool(j["wrap"], file, "wrap"));
            if (has("bold")) t->SetBold(Bool(j["bold"], file, "bold"));
            if (has("shrink")) t->SetShrinkToFit(Bool(j["shrink"], file, "shrink"));
            if (has("outline")) {
                const json& o = j["outline"];
                if (!o.is_array() || o.size() != 2) throw ContentError(file, "\"outline\" must be [width, colour]");
                t->SetOutline(Num(o[0], file, "outline"), Col(o[1], file));
            }
            if (has("align")) {
                const json& a = j["align"];
                if (!a.is_array() || a.size() != 2 || !a[0].is_string() || !a[1].is_string())
                    throw ContentError(file, "\"align\" must be [\"left|center|right\", \"top|middle|bottom\"]");
                std::string h = a[0].get<std::string>(), v = a[1].get<std::string>();
                HAlign ha = h == "left" ? HAlign::Left : h == "right" ? HAlign::Right : HAlign::Center;
                VAlign va = v == "top" ? VAlign::Top : v == "bottom" ? VAlign::Bottom : VAlign::Middle;
                // Center and Middle double as fallbacks for unknown words, so they count as valid
                // only if the text says so.
                if ((ha == HAlign::Center && h != "center") || (va == VAlign::Middle && v != "middle"))
                    throw ContentError(file, "unknown alignment [\"" + h + "\", \"" + v + "\"]");
                t->SetAlign(ha, va);
            }
        }
        if (auto* b = dynamic_cast<Button*>(&n)) {
            // Passes the current argument back in, so overriding just the handler keeps an
            // argument set by a template. An "arg" given here is applied next.
            if (has("handler")) b->SetHandler(Str(j, "handler", file, ""), b->Arg());
            if (has("arg")) b->SetArg(static_cast<int>(Num(j["arg"], file, "arg")));
            if (has("interactable")) b->SetInteractable(Bool(j["interactable"], file, "interactable"));
            if (has("back")) b->SetBack(Bool(j["back"], file, "back"));
        }
        if (auto* g = dynamic_cast<CanvasGroup*>(&n)) {
            if (has("alpha")) g->SetAlpha(Num(j["alpha"], file, "alpha"));
            if (has("blocksInput")) g->SetBlocksInput(Bool(j["blocksInput"], file, "blocksInput"));
        }
        if (auto* s = dynamic_cast<ScrollView*>(&n); s && has("axis")) {
            std::string a = Str(j, "axis", file, "vertical");
            if (a != "horizontal" && a != "vertical") throw ContentError(file, "\"axis\" must be horizontal or vertical");
            s->SetAxis(a == "horizontal" ? ScrollAxis::Horizontal : ScrollAxis::Vertical);
        }
        if (auto* f = dynamic_cast<InputField*>(&n); f && has("limit"))
            f->SetCharacterLimit(static_cast<int>(Num(j["limit"], file, "limit")));
        if (auto* g = dynamic_cast<LayoutGroup*>(&n); g && has("layout")) {
            const json& l = j["layout"];
            if (!l.is_object()) throw ContentError(file, "\"layout\" must be an object");
            if (l.contains("kind")) {
                std::string k = Str(l, "kind", file, "vertical");
                if (k == "vertical") g->SetKind(LayoutKind::Vertical);
                else if (k == "horizontal") g->SetKind(LayoutKind::Horizontal);
                else if (k == "grid") g->SetKind(LayoutKind::Grid);
                else throw ContentError(file, "unknown layout kind '" + k + "'");
            }
            if (l.contains("spacing")) {
                const json& s = l["spacing"];
                // An array sets the x and y gaps separately; a single number or "$" name is used
                // for both.
                if (s.is_array()) g->SetSpacing(V2(s, file, "spacing"));
                else { float v = Num(s, file, "spacing"); g->SetSpacing({v, v}); }
            }
            if (l.contains("cell")) g->SetCellSize(V2(l["cell"], file, "cell"));
            if (l.contains("columns")) g->SetColumns(static_cast<int>(Num(l["columns"], file, "columns")));
            if (l.contains("fit")) g->SetFitContent(Bool(l["fit"], file, "fit"));
            if (l.contains("padding")) {
                const json& p = l["padding"];
                // The order is left, right, top, bottom, matching the Padding struct, so [10, 20,
                // 5, 5] puts 10 on the left. A single number pads the four sides equally.
                if (p.is_array() && p.size() == 4)
                    g->SetPadding({Num(p[0], file, "padding"), Num(p[1], file, "padding"), Num(p[2], file, "padding"),
                                   Num(p[3], file, "padding")});
                else if (p.is_number()) { float v = p.get<float>(); g->SetPadding({v, v, v, v}); }
                else throw ContentError(file, "\"padding\" must be [left, right, top, bottom]");
            }
        }
        // Activity is set after the other properties, so the node is already set up when its state
        // changes.
        if (has("active")) n.SetActive(Bool(j["active"], file, "active"));
    }

    Resources& res_;
    const json* style_ = nullptr;

public:
    std::vector<std::pair<Node*, json>> configured_;
};

// Walks the whole subtree, inactive nodes included, and throws at the first button whose named
// handler has no action. A button with an empty handler name passes.
void CheckHandlers(Node& n, const std::string& file) {
    if (auto* b = dynamic_cast<Button*>(&n)) {
        if (!b->HandlerName().empty() && !b->HasAction())
            throw ContentError(file, "button '" + b->Name() + "' names handler '" + b->HandlerName() +
                                         "' that nothing registers");
    }
    for (const auto& c : n.Children()) CheckHandlers(*c, file);
}

}  // namespace



Node* Layouts::Instantiate(const std::string& path, Node& parent) {
    const nlohmann::json* j = Resources::Get().TryLoadJson(path);
    if (!j) throw ContentError(path + ".json", "layout does not exist");
    return InstantiateJson(*j, path + ".json", parent);
}

// Works as a hint: without a current decoder or a layout at the path it returns quietly. Templates
// are not opened, so sprites named inside them are not requested here.
void Layouts::Prefetch(const std::string& path) {
    PictureDecoder* decoder = PictureDecoder::Current();
    const nlohmann::json* j = Resources::Get().TryLoadJson(path);
    if (!decoder || !j) return;
    // Hidden parts are not shown at once: their pictures wait until they are.
    auto walk = [&](const nlohmann::json& n, auto& self) -> void {
        if (n.is_object()) {
            auto active = n.find("active");
            // Returning here skips the children too. A missing or non-boolean "active" counts as
            // shown.
            if (active != n.end() && active->is_boolean() && !active->get<bool>()) return;
            auto sp = n.find("sprite");
            if (sp != n.end() && sp->is_string())
                if (const Sprite* s = Resources::Get().TryLoadSprite(sp->get<std::string>())) decoder->Prefetch(s);
        }
        // Iterating a plain JSON value yields that value itself, so without this test the
        // recursion would not end. Nested objects of any kind are searched, not just those in
        // "children".
        if (n.is_structured())
            for (const auto& child : n) self(child, self);
    };
    // A lambda cannot name itself, so it is passed in as its own argument to recurse.
    walk(*j, walk);
}

Node* Layouts::InstantiateJson(const nlohmann::json& j, const std::string& file, Node& parent) {
    Builder b(Resources::Get());
    std::unique_ptr<Node> root = b.Build(j, file, 0);
    // Configure has to finish before AddChild, which may wake the tree at once; the nodes then
    // wake with their settings already read.
    b.ConfigureAll(file);
    // Ownership moves to the parent, and the plain pointer is kept for the check and the return
    // value.
    Node* raw = parent.AddChild(std::move(root));   // Awake over the tree, then OnEnable, when parent is live
    // Under a parent that is not live, handlers are not checked here; ValidateHandlers can be
    // called on the tree later.
    if (parent.IsLive()) {
        try {
            ValidateHandlers(*raw, file);
        } catch (...) {
            // The parent already owns the tree, so it is destroyed explicitly before the error
            // goes on; otherwise the rejected layout would stay attached.
            raw->DestroyImmediate();
            throw;
        }
    }
    return raw;
}

void Layouts::ValidateHandlers(Node& root, const std::string& file) { CheckHandlers(root, file); }

}  // namespace eng
