// Layouts and templates: a layout is a JSON file (content/Popups/Win.json, content/Screens/…)
// that Instantiate turns into a node tree.
//
// One node:
//   { "type": "Button",            // a registered type: engine widgets or game classes
//     "name": "nothankBtn",        // binds to the class field _nothankBtn
//     "active": true,
//     "anchorMin": [0.5,0.5], "anchorMax": [0.5,0.5], "pivot": [0.5,0.5],
//     "pos": [0, -300], "size": [420, 140], "scale": [1,1], "rotation": 0,
//     "edge": "top-left",          // anchored to that edge or corner of the parent, inside the safe
//                                  // area; pos is measured from it (top, bottom, left, right, the
//                                  // four corners, top-stretch, bottom-stretch: full width)
//     "stretch": true,             // fills the parent (size, if given, is the margin: [-40,-40])
//     "safe": true,                // anchors inside the safe area (set by "edge")
//     "coverScale": true,          // size is the shape of a cover background (e.g. [1440,1920]);
//                                  // the node and its content scale with that background's crop
//                                  // (on a wider parent only with the height: content stays whole)
//     "sprite": "UI/btn_primary", "color": "#ffffff" or "$primary", "slice": 40, "fill": [mode, amount],
//     "preserveAspect": true, "raycast": true, "nativeSize": false,
//     "cover": true,               // the picture keeps its aspect and fills the rect, cropped
//     "back": true,                // Button: what the back key presses (see BackKey.h)
//     "text": "literal", "fontSize": 48 or "$title", "align": ["center","middle"], "wrap": true,
//     "bold": false, "shrink": false, "outline": [4, "#000000"],
//     "textId": 12,                // localized label (a game type registered as "Language")
//     "handler": "Win.OnClickNothank", "arg": 2,
//     "alpha": 1,                  // CanvasGroup
//     "axis": "horizontal",        // ScrollView
//     "layout": {"kind":"grid","spacing":[10,10],"cell":[200,200],"columns":3,"padding":[l,r,t,b],"fit":true},
//     "limit": 16,                 // InputField
//     "props": { ... },            // free values a game class reads in its Configure()
//     "template": "Prefabs/ItemBtn",   // splice another layout here (its root; name/rect here win)
//     "children": [ ... ] }
// Types: the engine's widgets and the classes the game registers (see LayoutRegistry.h).
// Values starting with "$" come from the style sheet (content/Style.json: "palette", "fontSizes",
// "radii", "spacing").
//
// Order: the whole tree is built, each node's Configure(json) runs (game classes read "props"),
// then the tree enters the live tree: Awake over the tree (parents first), handlers validated,
// then OnEnable for the active ones. A layout naming an unknown type, sprite or an unresolved
// handler throws ContentError naming the file, which stops the program with exit code 2.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Node.h"

namespace eng {

// Game classes that layouts create implement this to read their own "props".
class Configurable {
public:
    virtual ~Configurable() = default;
    virtual void Configure(const nlohmann::json& node) = 0;
};

class Layouts {
public:
    // Builds the layout at resource path under parent (or detached when parent is null and
    // returned owned). Returns the root.
    static Node* Instantiate(const std::string& path, Node& parent);
    template <class T> static T* InstantiateAs(const std::string& path, Node& parent) {
        Node* n = Instantiate(path, parent);
        T* t = dynamic_cast<T*>(n);
        if (!t) throw ContentError(path, "root is not of the expected type");
        return t;
    }
    // Starts decoding the pictures the layout at resource path shows, without building it (what
    // its sprites name; unknown ones are left for Instantiate to report). A missing layout: nothing.
    static void Prefetch(const std::string& path);
    // Builds a tree from JSON already loaded (tests); `file` names it in errors.
    static Node* InstantiateJson(const nlohmann::json& j, const std::string& file, Node& parent);
    // Checks a whole tree: every button's handler resolves. Throws ContentError(file) otherwise.
    static void ValidateHandlers(Node& root, const std::string& file);
};

}  // namespace eng
