/*
 * Finds the marked back buttons in tree order, tries them from the last to the first, and sends a
 * pointer press and release to the centre of the first one a tap would reach.
 */
#include "BackKey.h"

#include <vector>

#include "Button.h"
#include "Display.h"
#include "Node.h"

namespace eng {

namespace {

// Parents come before children and earlier siblings before later ones, as Press relies on when it
// walks the list backwards.
void CollectBack(Node& n, std::vector<Button*>& out) {
    if (!n.ActiveSelf()) return;
    if (auto* b = dynamic_cast<Button*>(&n); b && b->IsBack() && b->Interactable()) out.push_back(b);
    for (const auto& c : n.Children()) CollectBack(*c, out);
}

}  // namespace

const Button* BackKey::PressTarget(const Node* hit) {
    for (; hit; hit = hit->Parent())
        if (auto* b = dynamic_cast<const Button*>(hit)) return b;
    return nullptr;
}

// Only the centre point counts: a button with a covered centre is unreachable even if its edges
// show.
bool BackKey::Reachable(Node& root, Display& display, const Button& button) {
    Vec2 c = display.WorldToCanvas(button.CentreWorld());
    Vec2 size = display.CanvasSize();
    if (c.x < 0 || c.y < 0 || c.x > size.x || c.y > size.y) return false;
    return PressTarget(display.HitTest(root, c)) == &button;
}

std::string BackKey::Press(Node& root, Display& display) {
    std::vector<Button*> found;
    CollectBack(root, found);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {   // drawn last is in front
        Button* b = *it;
        if (!Reachable(root, display, *b)) continue;
        std::string handler = b->HandlerName();
        Vec2 c = display.WorldToCanvas(b->CentreWorld());
        display.PointerDown(root, c);
        display.PointerUp(root, c);
        return handler.empty() ? b->Name() : handler;
    }
    return "";
}

}  // namespace eng
