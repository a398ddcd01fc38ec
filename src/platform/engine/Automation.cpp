/*
 * Runs a session of text commands against the engine and answers in JSON. RunStdio reads bounded
 * lines from standard input and passes them to Execute, which splits a line into words, picks a
 * branch by the first and acts on the node tree above the scene root. Button commands share one
 * search, CollectButtons, and judge a button by its centre point with the hit test that real input
 * uses. Bad arguments and ordinary exceptions become error replies, while a ContentError leaves
 * Execute and ends the session.
 */
#include "Automation.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include "BackKey.h"
#include "Button.h"
#include "CanvasGroup.h"
#include "ContentError.h"
#include "Display.h"
#include "Engine.h"
#include "Node.h"
#include "Prefs.h"
#include "Text.h"
#include "Time.h"

namespace eng {

namespace {

using nlohmann::json;

// One day, 86400 seconds. The error text of advance spells that number out, so the two must change
// together.
constexpr double kMaxAdvance = 24 * 3600.0;

// Bounds the memory one input line can take. RunStdio builds its error text from this value.
constexpr size_t kMaxLine = 65536;

// One line of at most kMaxLine bytes; the rest of a longer one is skipped, not kept.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reading the buffer directly leaves the stream's own end and fail flags unset, so the return
    // value is the only sign that input has ended.
    std::streambuf* buf = in.rdbuf();
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        if (c == '\n') return true;
        if (line.size() < kMaxLine) line += static_cast<char>(c);
        else tooLong = true;
    }
    // A last line without a newline still counts. False means the input ended before another byte
    // came.
    return !line.empty() || tooLong;
}

json Fail(const std::string& why) { return json{{"ok", false}, {"error", why}}; }

// Decimal only ("0x10" or "inf" are no numbers here).
bool ParseNumber(const std::string& s, double& out) {
    // The character filter lets through shapes such as "1-2". There stod stops after one
    // character, and since 1 is not the full length of 3 the text is refused below. Text with no
    // number in it, such as "-", and values too large for a double make stod throw, which also
    // counts as no number.
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ParseIndex(const std::string& s, int& out) {
    double d = 0;
    // Tests the value, not the spelling, so "2.0" and "1e3" pass as 2 and 1000 while "1.5" fails.
    // The upper limit also keeps the cast to int in range.
    if (!ParseNumber(s, d) || d < 0 || d != std::floor(d) || d > 1e6) return false;
    out = static_cast<int>(d);
    return true;
}

// One level above the scene root, so searches and hit tests also cover whatever stands beside the
// scene. The scene root must have a parent, as the pointer is dereferenced unchecked.
Node& TreeRoot(Engine& e) { return *e.SceneRoot().Parent(); }

// A node's canvas is blocked by a CanvasGroup that lets input through? Then its buttons are not tappable.
bool InputReaches(const Node& n) {
    // The walk starts at the node itself and one group that does not block input is enough to rule
    // it out, however far up it is.
    for (const Node* p = &n; p; p = p->Parent())
        if (auto* g = dynamic_cast<const CanvasGroup*>(p); g && !g->BlocksInput()) return false;
    return true;
}

// Collects in tree order, a parent before its children, and this order gives the N of tap and
// where its meaning. An inactive node hides its whole subtree, but a button that is not
// interactable is only left out itself and its children are still searched. An empty handler
// matches buttons that have some handler name.
void CollectButtons(Node& n, const std::string& handler, std::vector<Button*>& out) {
    if (!n.ActiveSelf()) return;
    if (auto* b = dynamic_cast<Button*>(&n); b && b->Interactable() && (handler.empty() ? !b->HandlerName().empty()
                                                                                          : b->HandlerName() == handler))
        out.push_back(b);
    for (const auto& c : n.Children()) CollectButtons(*c, handler, out);
}

// The target itself counts as within, and a null hit gives false.
bool IsWithin(const Node* hit, const Node* target) {
    for (; hit; hit = hit->Parent())
        if (hit == target) return true;
    return false;
}

// Splits on whitespace with no quoting, so a handler, path, key or file name that contains a space
// arrives as several words and fails the argument count.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

}  // namespace

// The branches are tried in order and return a reply of their own. Only a first word that matches
// none of them reaches the unknown command reply at the end.
json Automation::Execute(const std::string& line) {
    std::vector<std::string> args = Split(line);
    if (args.empty()) return Fail("empty command");
    const std::string& cmd = args[0];
    Display& display = engine_.display();
    Node& root = TreeRoot(engine_);
    try {
        if (cmd == "tap" || cmd == "where") {
            if (args.size() < 2 || args.size() > 3) return Fail(cmd + " needs HANDLER [N]");
            int index = 0;
            if (args.size() == 3 && !ParseIndex(args[2], index)) return Fail("N must be a whole number >= 0");
            std::vector<Button*> found;
            CollectButtons(root, args[1], found);
            // N counts from 0 among the matches, so with two buttons bound to one handler N may be
            // 0 or 1.
            if (index >= static_cast<int>(found.size()))
                return Fail("no active button bound to " + args[1] + (index ? " with index " + std::to_string(index) : ""));
            Button* b = found[static_cast<size_t>(index)];
            Vec2 canvas = display.WorldToCanvas(b->CentreWorld());
            // where answers before the screen and cover checks, so it also gives the position of a
            // button that tap would refuse. The position is in window pixels, while tap replies in
            // canvas units.
            if (cmd == "where") {
                Vec2 px = display.CanvasToWindow(canvas);
                return json{{"ok", true}, {"x", std::lround(px.x)}, {"y", std::lround(px.y)}};
            }
            Vec2 size = display.CanvasSize();
            if (canvas.x < 0 || canvas.y < 0 || canvas.x > size.x || canvas.y > size.y)
                return Fail(args[1] + " is off the screen");
            // A label or picture inside the button may be what is hit, so hits below it count. The
            // PressTarget test also refuses a hit on another button nested in this one, which
            // would take the press itself.
            Node* hit = display.HitTest(root, canvas);
            if (!IsWithin(hit, b) || BackKey::PressTarget(hit) != b) {
                return Fail(args[1] + " is covered by '" + (hit ? hit->Name() : std::string("nothing that takes input")) + "'");
            }
            // The handler may destroy the button during the release, so the reply is built from
            // the arguments and the saved point and not from b.
            display.PointerDown(root, canvas);
            display.PointerUp(root, canvas);
            return json{{"ok", true}, {"handler", args[1]}, {"x", canvas.x}, {"y", canvas.y}};
        }
        if (cmd == "tap-at") {
            // Presses whatever is at the point, without the checks of tap. A point that hits
            // nothing still replies ok, with hit null.
            double x = 0, y = 0;
            if (args.size() != 3 || !ParseNumber(args[1], x) || !ParseNumber(args[2], y)) return Fail("tap-at needs X Y");
            Vec2 c{static_cast<float>(x), static_cast<float>(y)};
            Node* hit = display.HitTest(root, c);
            const Button* b = BackKey::PressTarget(hit);
            display.PointerDown(root, c);
            display.PointerUp(root, c);
            json r{{"ok", true}, {"hit", hit ? json(hit->Name()) : json(nullptr)}};
            if (b && !b->HandlerName().empty()) r["handler"] = b->HandlerName();
            return r;
        }
        if (cmd == "advance") {
            double s = 0;
            if (args.size() != 2 || !ParseNumber(args[1], s) || s < 0 || s > kMaxAdvance)
                return Fail("advance needs SECONDS between 0 and 86400");
            engine_.Advance(s);
            DrawnArea drawn = display.LastDrawn();
            return json{{"ok", true},
                        {"time", engine_.time().GameTime()},
                        {"frame", engine_.time().FrameCount()},
                        {"drawn", {{"blended", drawn.blended}, {"opaque", drawn.opaque}}}};
        }
        if (cmd == "clock") {
            double s = 0;
            // The limit keeps the rounded value well inside 64 bits. Negative seconds are
            // accepted, and a half rounds away from zero, so 1.5 becomes 2.
            if (args.size() != 2 || !ParseNumber(args[1], s) || std::fabs(s) > 1e10) return Fail("clock needs SECONDS");
            engine_.time().MoveClock(static_cast<int64_t>(std::llround(s)));
            return json{{"ok", true}, {"utc", engine_.time().UtcNow()}};
        }
        if (cmd == "focus") {
            if (args.size() != 2 || (args[1] != "gained" && args[1] != "lost")) return Fail("focus needs gained or lost");
            engine_.NotifyFocus(args[1] == "gained");
            return json{{"ok", true}};
        }
        if (cmd == "text" || cmd == "active") {
            if (args.size() != 2) return Fail(cmd + " needs PATH");
            Node* n = root.Find(args[1]);
            // For active a missing node is an answer, with exists false, whereas text reports it
            // as an error.
            if (cmd == "active") return json{{"ok", true}, {"active", n && n->ActiveInHierarchy()}, {"exists", n != nullptr}};
            if (!n) return Fail("no node at " + args[1]);
            auto* t = dynamic_cast<Text*>(n);
            if (!t) {   // a button or panel: its first label
                struct Walk {
                    // Depth first: a child is tested, then everything below it, before its next
                    // sibling.
                    static Text* First(Node& x) {
                        for (const auto& c : x.Children()) {
                            if (auto* tt = dynamic_cast<Text*>(c.get())) return tt;
                            if (Text* d = First(*c)) return d;
                        }
                        return nullptr;
                    }
                };
                t = Walk::First(*n);
            }
            if (!t) return Fail(args[1] + " holds no text");
            return json{{"ok", true}, {"text", t->GetText()}};
        }
        if (cmd == "buttons") {
            if (args.size() != 1) return Fail("buttons takes no arguments");
            std::vector<Button*> all;
            CollectButtons(root, "", all);
            json list = json::array();
            for (Button* b : all) {
                // CollectButtons looks only at nodes from the root down, so the state of the whole
                // chain is asked for here.
                if (!b->ActiveInHierarchy() || !InputReaches(*b)) continue;
                Vec2 c = display.WorldToCanvas(b->CentreWorld());
                Vec2 size = display.CanvasSize();
                if (c.x < 0 || c.y < 0 || c.x > size.x || c.y > size.y) continue;   // off the screen
                if (BackKey::PressTarget(display.HitTest(root, c)) != b) continue;           // covered
                // A handler shared by several buttons is listed once, so the list does not tell
                // how many N values tap would accept.
                if (std::find(list.begin(), list.end(), b->HandlerName()) == list.end()) list.push_back(b->HandlerName());
            }
            return json{{"ok", true}, {"buttons", list}};
        }
        if (cmd == "prefs") {
            if (args.size() != 2) return Fail("prefs needs KEY");
            Prefs& p = engine_.prefs();
            const Prefs::Value v = p.Peek(args[1]);
            // Stays null when the key has no value. JSON has no infinity or NaN and the library
            // would write them as null too, so such reals are sent as text to keep them apart from
            // a missing key.
            json value = nullptr;
            if (v.kind == Prefs::Value::Integer) value = v.integer;
            else if (v.kind == Prefs::Value::Real) value = std::isfinite(v.real) ? json(v.real) : json(std::to_string(v.real));
            else if (v.kind != Prefs::Value::None) value = v.text;
            return json{{"ok", true}, {"key", args[1]}, {"value", value}};
        }
        if (cmd == "screenshot") {
            if (args.size() != 2) return Fail("screenshot needs FILE");
            RgbImage img = engine_.Screenshot();
            if (!img.SaveQuickPng(args[1])) return Fail("cannot write " + args[1]);
            return json{{"ok", true}, {"file", args[1]}, {"width", img.width}, {"height", img.height}};
        }
        if (cmd == "key") {
            if (args.size() != 2 || args[1] != "back") return Fail("key needs back");
            std::string pressed = BackKey::Press(root, display);
            return json{{"ok", true}, {"pressed", pressed.empty() ? json(nullptr) : json(pressed)}};
        }
        if (cmd == "quit") {
            // RunStdio looks at QuitRequested only before it reads the next line, so this reply is
            // still written.
            engine_.Quit();
            return json{{"ok", true}};
        }
    } catch (const ContentError&) {
        // ContentError derives from std::exception, so this handler must stay ahead of the general
        // one, which would turn it into an ordinary error reply.
        throw;   // broken content stops the program (exit 2), as in a normal run
    } catch (const std::exception& e) {
        return Fail(cmd + ": " + e.what());
    }
    return Fail("unknown command '" + cmd + "'");
}

int Automation::RunStdio() {
    std::string line;
    bool tooLong = false;
    while (!engine_.QuitRequested() && ReadLine(std::cin, line, tooLong)) {
        // Input with Windows line ends leaves a carriage return before the newline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines get no reply at all, so a driver must not wait for one. An overlong line is
        // answered even if the part that was kept is blank.
        if (!tooLong && line.find_first_not_of(" \t") == std::string::npos) continue;
        json reply = tooLong ? Fail("a line may be at most " + std::to_string(kMaxLine) + " bytes long") : Execute(line);
        // Errors echo the caller's words, and bytes that are not valid UTF-8 would make dump
        // throw; they are replaced instead. Without indentation, and with newlines in strings
        // escaped, a reply stays on one line.
        std::cout << reply.dump(-1, ' ', false, json::error_handler_t::replace) << "\n" << std::flush;
    }
    // End of input without a quit command shuts the engine down too.
    if (!engine_.QuitRequested()) engine_.Quit();
    return 0;
}

}  // namespace eng
