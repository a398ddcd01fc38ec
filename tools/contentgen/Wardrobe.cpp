// The doll: skeleton data (Skeleton/doll.json) with one skin per wardrobe item, the none skins and
// "skindefault"; every part picture (Skeleton/parts/...); the item pictures
// (ItemData/<folder>/<stem>NN.png) and the preview table (Tables/previews.json).
// Items are drawn in doll space, cropped to their pixels and placed relative to their bone.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Generators.h"
#include "PngFile.h"
#include "WardrobeDraw.h"
#include "WardrobeItems.h"
#include "WardrobeParts.h"
#include "core/Configs.h"

namespace contentgen {

namespace {

using nlohmann::json;
using namespace wardrobe;

namespace fs = std::filesystem;

// Doll space (y down) to skeleton space (y up, root at the feet).
constexpr double kRootX = 200, kRootY = 750;

struct BoneDef {
    const char* name;
    const char* parent;
    double dollX, dollY;   // setup position in doll space: the parts are placed relative to it
    double scale = 1;      // setup scale, about that position
};
// The head is drawn large (faces, eyes and hats keep their detail for the head zoom) and scaled
// down about the jaw to a fifth of the doll's height; the root scale then gives the doll back its
// full height on the page, growing up from the feet.
const BoneDef kBones[] = {
    {"root", nullptr, 200, 750, 1.1}, {"hip", "root", 200, 440}, {"body", "hip", 200, 440},
    {"head", "body", 200, kHeadPivotY, kHeadScale},  {"armL", "body", 150, 290}, {"armR", "body", 250, 290},
    {"legL", "hip", 180, 440},        {"legR", "hip", 220, 440},
    {"grip", "armR", 266, 465},   // in the right fist: what the hand holds turns about it
};

struct SlotDef {
    const char* name;
    const char* bone;
};
const SlotDef kSlots[] = {
    {"hairBack", "head"},    {"coatBack", "body"},   {"legL", "legL"},         {"legR", "legR"},
    {"socksL", "legL"},      {"socksR", "legR"},     {"shoesL", "legL"},       {"shoesR", "legR"},
    {"body", "body"},        {"bottom", "hip"},      {"top", "body"},          {"dress", "body"},
    {"coat", "body"},        {"accessory", "body"},  {"armL", "armL"},         {"topSleeveL", "armL"},
    {"dressSleeveL", "armL"}, {"coatSleeveL", "armL"}, {"hand", "grip"},       {"armR", "armR"},
    {"topSleeveR", "armR"},  {"dressSleeveR", "armR"}, {"coatSleeveR", "armR"}, {"head", "head"},
    {"face", "head"},        {"eyes", "head"},       {"hairFront", "head"},    {"headAccessory", "head"},
    // What floats above the hand (a balloon) is drawn over the hair and hats.
    {"handFront", "grip"},
};

const BoneDef& BoneOf(const std::string& slot) {
    for (const auto& s : kSlots)
        if (slot == s.name)
            for (const auto& b : kBones)
                if (std::string(b.name) == s.bone) return b;
    throw std::runtime_error("wardrobe: no bone for slot " + slot);
}
int SlotOrder(const std::string& slot) {
    int i = 0;
    for (const auto& s : kSlots) {
        if (slot == s.name) return i;
        ++i;
    }
    return 999;
}

struct Crop {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty = true;
};
Crop FindCrop(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) > 2) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    }
    Crop c;
    if (x1 < 0) return c;
    c.empty = false;
    c.x = std::max(0, x0 - 1);
    c.y = std::max(0, y0 - 1);
    c.w = std::min(w, x1 + 2) - c.x;
    c.h = std::min(h, y1 + 2) - c.y;
    return c;
}

void WritePng(cairo_surface_t* s, const std::string& file) {
    fs::create_directories(fs::path(file).parent_path());
    WritePngFile(s, file);
}

cairo_surface_t* CropSurface(cairo_surface_t* page, const Crop& c) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, page, -c.x, -c.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

using DrawFn = std::function<void(const std::string& slot, cairo_t* cr)>;
using ExpressionFn = std::function<void(const std::string& slot, const std::string& name, cairo_t* cr)>;

cairo_surface_t* RenderPage(const std::vector<std::string>& slots, const DrawFn& draw) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageW, kPageH);
    cairo_t* cr = cairo_create(page);
    for (const auto& slot : slots) draw(slot, cr);
    cairo_destroy(cr);
    return page;
}

// One attachment: the page's pixels cropped into a part picture placed on the slot's bone, or a
// null (blank) attachment when the page is empty.
json BuildAttachment(const std::string& out, const std::string& partBase, const std::string& slot,
                     const std::string& name, const DrawFn& draw) {
    const BoneDef& b = BoneOf(slot);
    SetOutlineScale(1 / b.scale);
    cairo_surface_t* page = RenderPage({slot}, draw);
    SetOutlineScale(1);
    Crop c = FindCrop(page);
    json region = nullptr;
    if (!c.empty) {
        cairo_surface_t* part = CropSurface(page, c);
        std::string res = "Skeleton/parts/" + partBase + "_" + name;
        WritePng(part, out + "/" + res + ".png");
        cairo_surface_destroy(part);
        double cx = c.x + c.w / 2.0, cy = c.y + c.h / 2.0;
        region = {{"sprite", res}, {"x", cx - b.dollX}, {"y", b.dollY - cy},
                  {"rotation", 0}, {"width", c.w}, {"height", c.h}};
    }
    cairo_surface_destroy(page);
    return region;
}

// One skin: an attachment per slot (named after the slot), and the slot's expressions beside it.
json BuildSkin(const std::string& out, const std::string& partBase, const std::vector<std::string>& slots,
               const DrawFn& draw, const ExpressionFn& expression) {
    json skin = json::object();
    for (const auto& slot : slots) {
        skin[slot][slot] = BuildAttachment(out, partBase, slot, slot, draw);
        for (const auto& name : Expressions(slot))
            skin[slot][name] = BuildAttachment(out, partBase, slot, name, [&](const std::string& s, cairo_t* cr) {
                expression(s, name, cr);
            });
    }
    return skin;
}

constexpr int kPicture = 160;

void DrawNoneMark(cairo_t* cr) {
    Circle(cr, kPicture / 2.0, kPicture / 2.0, 44);
    cairo_set_line_width(cr, 10);
    Set(cr, Hex(0xd9cfe0));
    cairo_stroke(cr);
    cairo_move_to(cr, kPicture / 2.0 - 30, kPicture / 2.0 + 30);
    cairo_line_to(cr, kPicture / 2.0 + 30, kPicture / 2.0 - 30);
    cairo_stroke(cr);
}

void BuildPicture(const std::string& file, int cat, int index, const std::vector<std::string>& slots) {
    cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPicture, kPicture);
    cairo_t* cr = cairo_create(pic);
    if (IsEmptyItem(cat, index)) {
        DrawNoneMark(cr);
    } else {
        std::vector<std::string> ordered = slots;
        std::sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
            return SlotOrder(a) < SlotOrder(b);
        });
        // A skin tone reads best as a face: the head with the shared features, not a tiny body.
        if (cat == 0) ordered = {"head", "face"};
        // A hairstyle reads only on a head: a pale one sits between the back and the fringe.
        if (cat == 1) ordered = {"hairBack", "head", "hairFront"};
        cairo_surface_t* page = RenderPage(ordered, [&](const std::string& s, cairo_t* c) {
            if (s == "face") DrawDefault(s, c);
            else if (cat == 1 && s == "head") DrawItem(0, 9, s, c);
            else DrawItem(cat, index, s, c);
        });
        Crop c = FindCrop(page);
        // A held thing on a long string or stick shows its top end: the balloon, the star, the rose.
        const bool held = cat == fw::Configs::HAND;
        for (int pass = 0; held && pass < 2 && !c.empty && c.h > c.w * 1.3; ++pass) {
            cairo_t* cut = cairo_create(page);
            cairo_set_operator(cut, CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(cut, 0, c.y + c.w * 1.3, kPageW, kPageH);
            cairo_fill(cut);
            cairo_destroy(cut);
            cairo_surface_mark_dirty(page);
            c = FindCrop(page);
        }
        if (!c.empty) {
            double fit = std::min({(kPicture - 16.0) / c.w, (kPicture - 16.0) / c.h, 2.2});
            cairo_translate(cr, kPicture / 2.0, kPicture / 2.0);
            cairo_scale(cr, fit, fit);
            cairo_translate(cr, -(c.x + c.w / 2.0), -(c.y + c.h / 2.0));
            cairo_set_source_surface(cr, page, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
        }
        cairo_surface_destroy(page);
    }
    cairo_destroy(cr);
    WritePng(pic, file);
    cairo_surface_destroy(pic);
}

json Key(double t, double a, const char* curve = "smooth") { return {{"time", t}, {"angle", a}, {"curve", curve}}; }
json Key2(double t, double x, double y, const char* curve = "smooth") {
    return {{"time", t}, {"x", x}, {"y", y}, {"curve", curve}};
}
// An expression from time t on; null hands the slot back to the track below (the blink).
json Show(double t, const char* name) { return {{"time", t}, {"name", name ? json(name) : json(nullptr)}}; }

// Weight on one leg: the hips shift over the standing leg and tilt up on its side, the shoulders
// tilt against them, the standing leg stays over its foot and the free one relaxes inward.
// side -1 stands on legL (left of the picture), +1 on legR.
struct Stance {
    double hipX, hip, body, legL, legR;
};
Stance WeightOn(int side, double amount = 1) {
    const double shift = 9 * amount * side;                        // hip x
    const double tilt = 1.2 * amount * side;                       // hip rotation: up on the standing side
    const double plant = std::atan(shift / 260.0) * 180 / M_PI;    // keeps the standing foot in place
    // The shoulders drop on the standing side; the bend at the waist stays under two degrees, as
    // a top on the body and a bottom on the hip part at the side when it is more.
    Stance st{shift, tilt, -tilt - 0.6 * amount * side, 0, 0};
    double& standing = side < 0 ? st.legL : st.legR;
    double& free = side < 0 ? st.legR : st.legL;
    standing = -tilt - plant;
    free = -tilt - plant * 0.2;   // the free foot drifts toward the standing one
    return st;
}

json Animations() {
    json a;
    // Breathing (body and head height) and a blink at uneven gaps; no rotation, so an idle doll
    // stays cheap to draw on a software renderer. The poses play over it on the next track.
    const double breath = 3.0, idle = 9.0;
    json scale = json::array(), lift = json::array();
    for (double t = 0; t < idle - 1e-6; t += breath) {
        scale.push_back(Key2(t, 1, 1));
        scale.push_back(Key2(t + breath / 2, 1.012, 1.025));
        lift.push_back(Key2(t, 0, 0));
        lift.push_back(Key2(t + breath / 2, 0, 4));
    }
    scale.push_back(Key2(idle, 1, 1));
    lift.push_back(Key2(idle, 0, 0));
    json blink = json::array();
    for (double t : {1.6, 4.9, 5.22, 7.7}) {
        blink.push_back(Show(t, "eyesBlink"));
        blink.push_back(Show(t + 0.12, nullptr));
    }
    a["idle"] = {{"duration", idle},
                 {"bones", {{"body", {{"scale", scale}}}, {"head", {{"translate", lift}}}}},
                 {"attachments", {{"eyes", blink}}}};

    // A wave with the right hand, standing on the left leg, with a wink and a grin.
    {
        const Stance w = WeightOn(-1);
        a["home01"] = {
            {"duration", 2.4},
            {"bones",
             {{"armR", {{"rotate", {Key(0, 0), Key(0.35, 150), Key(0.6, 128), Key(0.85, 152), Key(1.1, 128),
                                    Key(1.35, 150), Key(1.9, 0), Key(2.4, 0)}}}},
              {"armL", {{"rotate", {Key(0, 0), Key(0.4, 6), Key(1.8, 6), Key(2.3, 0)}}}},
              {"hip", {{"translate", {Key2(0, 0, 0), Key2(0.4, w.hipX, 0), Key2(1.8, w.hipX, 0), Key2(2.3, 0, 0)}},
                       {"rotate", {Key(0, 0), Key(0.4, w.hip), Key(1.8, w.hip), Key(2.3, 0)}}}},
              {"body", {{"rotate", {Key(0, 0), Key(0.4, w.body), Key(1.8, w.body), Key(2.3, 0)}}}},
              {"legL", {{"rotate", {Key(0, 0), Key(0.4, w.legL), Key(1.8, w.legL), Key(2.3, 0)}}}},
              {"legR", {{"rotate", {Key(0, 0), Key(0.4, w.legR), Key(1.8, w.legR), Key(2.3, 0)}}}},
              {"head", {{"rotate", {Key(0, 0), Key(0.4, -7), Key(1.6, -7), Key(2.2, 0)}}}}}},
            {"attachments",
             {{"eyes", {Show(0.3, "eyesWink"), Show(1.25, "eyesSmile"), Show(1.95, nullptr)}},
              {"face", {Show(0.3, "faceGrin"), Show(1.95, nullptr)}}}}};
    }
    // A twirl: a little wind-up, one turn on the spot with a hop (the doll narrows to her side
    // and opens again, mirrored halfway), then a "ta-da" with the arms out, and she settles with
    // her weight on one leg and a hand resting on the jutting hip. Nothing below the root turns
    // while it narrows: a turned bone under a squeezed parent would need a skew.
    {
        const Stance w = WeightOn(1);
        a["home02"] = {
            {"duration", 2.6},
            {"bones",
             {{"root", {{"scale", {Key2(0, 1, 1), Key2(0.45, 1, 1), Key2(0.8, -1, 1), Key2(1.15, 1, 1)}},
                        {"translate", {Key2(0, 0, 0), Key2(0.45, 0, 0), Key2(0.8, 0, 12), Key2(1.15, 0, 0)}}}},
              {"armL", {{"rotate", {Key(0, 0), Key(0.25, 10), Key(0.45, 0), Key(1.15, 0), Key(1.45, -42), Key(1.8, -42),
                                    Key(2.3, -3), Key(2.6, -3)}}}},
              {"armR", {{"rotate", {Key(0, 0), Key(0.25, -10), Key(0.45, 0), Key(1.15, 0), Key(1.45, 42), Key(1.8, 42),
                                    Key(2.3, 4), Key(2.6, 4)}}}},
              {"hip", {{"translate", {Key2(0, 0, 0), Key2(1.5, 0, 0), Key2(2.1, w.hipX, 0), Key2(2.6, w.hipX, 0)}},
                       {"rotate", {Key(0, 0), Key(1.5, 0), Key(2.1, w.hip), Key(2.6, w.hip)}}}},
              {"body", {{"rotate", {Key(0, 0), Key(0.25, -3), Key(0.45, 0), Key(1.5, 0), Key(2.1, w.body), Key(2.6, w.body)}}}},
              {"legL", {{"rotate", {Key(0, 0), Key(1.5, 0), Key(2.1, w.legL), Key(2.6, w.legL)}}}},
              {"legR", {{"rotate", {Key(0, 0), Key(1.5, 0), Key(2.1, w.legR), Key(2.6, w.legR)}}}},
              {"head", {{"rotate", {Key(0, 0), Key(0.25, -4), Key(0.45, 0), Key(1.15, 0), Key(1.5, 6), Key(2.1, 8),
                                    Key(2.6, 8)}}}}}},
            {"attachments",
             {{"eyes", {Show(0.35, "eyesSmile"), Show(1.7, nullptr), Show(2.15, "eyesWink"), Show(2.5, nullptr)}},
              {"face", {Show(0.35, "faceGrin"), Show(2.5, nullptr)}}}}};
    }
    // Photo: standing on the left leg, a hand resting on the hip, the other raised beside the
    // head, the head tilted towards it, eyes shut in a big smile.
    {
        const Stance w = WeightOn(-1, 1.2);
        a["shoot01"] = {
            {"duration", 0.6},
            {"bones",
             {{"armR", {{"rotate", {Key(0, 0), Key(0.6, 140)}}}},
              {"armL", {{"rotate", {Key(0, 0), Key(0.6, 4)}}}},
              {"hip", {{"translate", {Key2(0, 0, 0), Key2(0.6, w.hipX, 0)}}, {"rotate", {Key(0, 0), Key(0.6, w.hip)}}}},
              {"body", {{"rotate", {Key(0, 0), Key(0.6, w.body)}}}},
              {"legL", {{"rotate", {Key(0, 0), Key(0.6, w.legL)}}}},
              {"legR", {{"rotate", {Key(0, 0), Key(0.6, w.legR)}}}},
              {"head", {{"rotate", {Key(0, 0), Key(0.6, -9)}}}}}},
            {"attachments", {{"eyes", {Show(0.3, "eyesSmile")}}, {"face", {Show(0.3, "faceGrin")}}}}};
    }
    // Photo: a surprised, delighted jump of the arms, one above the head and one out, on one leg.
    {
        const Stance w = WeightOn(1, 1.2);
        a["shoot02"] = {
            {"duration", 0.6},
            {"bones",
             // One arm leads, so the two never stand out level on the way up.
             {{"armL", {{"rotate", {Key(0, 0), Key(0.3, -24), Key(0.6, -150)}}}},
              {"armR", {{"rotate", {Key(0, 0), Key(0.3, 70), Key(0.6, 96)}}}},
              {"hip", {{"translate", {Key2(0, 0, 0), Key2(0.6, w.hipX, 0)}}, {"rotate", {Key(0, 0), Key(0.6, w.hip)}}}},
              {"body", {{"rotate", {Key(0, 0), Key(0.6, w.body)}}}},
              {"legL", {{"rotate", {Key(0, 0), Key(0.6, w.legL)}}}},
              {"legR", {{"rotate", {Key(0, 0), Key(0.6, w.legR)}}}},
              {"head", {{"rotate", {Key(0, 0), Key(0.6, -6)}}}}}},
            {"attachments", {{"eyes", {Show(0.2, "eyesSurprised")}}, {"face", {Show(0.2, "faceSurprised")}}}}};
    }
    // A moment's delight at a new item: closed-eye smile and grin, over whatever else plays.
    a["pleased"] = {{"duration", 1.0},
                    {"bones", json::object()},
                    {"attachments",
                     {{"eyes", {Show(0.05, "eyesSmile"), Show(0.8, nullptr)}},
                      {"face", {Show(0.05, "faceGrin"), Show(0.85, nullptr)}}}}};
    return a;
}

// A rotate timeline's angle at time t, eased as the skeleton runtime eases it.
double AngleAt(const json& keys, double t) {
    if (t <= keys.front().at("time").get<double>()) return keys.front().at("angle");
    if (t >= keys.back().at("time").get<double>()) return keys.back().at("angle");
    size_t i = 1;
    while (keys[i].at("time").get<double>() < t) ++i;
    const json &k0 = keys[i - 1], &k1 = keys[i];
    double t0 = k0.at("time"), span = k1.at("time").get<double>() - t0, u = span > 0 ? (t - t0) / span : 1;
    std::string curve = k0.value("curve", "linear");
    if (curve == "stepped") u = 0;
    else if (curve == "smooth") u = 0.5 - 0.5 * std::cos(u * M_PI);
    return k0.at("angle").get<double>() + (k1.at("angle").get<double>() - k0.at("angle").get<double>()) * u;
}

// The grip turns against every bone above it, so what the fist holds keeps upright in every pose,
// as a wrist would keep it: a balloon floats above the hand, a bag hangs below it, a wand points up.
void KeepGripUpright(json& anims) {
    const char* chain[] = {"root", "hip", "body", "armR"};
    for (auto& entry : anims.items()) {
        json& bones = entry.value()["bones"];
        std::vector<const json*> turns;
        for (const char* b : chain)
            if (bones.contains(b) && bones[b].contains("rotate")) turns.push_back(&bones[b]["rotate"]);
        if (turns.empty()) continue;
        json keys = json::array();
        if (turns.size() == 1) {   // one turning bone: its keys negated, curves kept
            for (json k : *turns[0]) {
                k["angle"] = -k["angle"].get<double>();
                keys.push_back(k);
            }
        } else {   // several: their sum, sampled finely enough that the eye sees no drift
            double d = entry.value()["duration"];
            std::vector<double> times;
            for (int k = 0, n = std::max(1, static_cast<int>(std::ceil(d * 60))); k <= n; ++k) times.push_back(d * k / n);
            for (const json* t : turns)
                for (const json& k : *t) times.push_back(k["time"]);
            std::sort(times.begin(), times.end());
            times.erase(std::unique(times.begin(), times.end(), [](double a, double b) { return b - a < 1e-4; }), times.end());
            for (double t : times) {
                double sum = 0;
                for (const json* tl : turns) sum += AngleAt(*tl, t);
                keys.push_back({{"time", t}, {"angle", -sum}, {"curve", "linear"}});
            }
        }
        bones["grip"]["rotate"] = keys;
    }
}

struct Task {
    std::string skinName;
    int cat = -1;      // -1: skindefault
    int index = 0;
    bool none = false;
};

std::string Two(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

}  // namespace

void GenerateWardrobe(const std::string& out) {
    const auto& cats = Categories();
    std::vector<Task> tasks;
    tasks.push_back({"skindefault", -1, 0, false});
    for (int c = 0; c < static_cast<int>(cats.size()); ++c) {
        for (int i = 0; i < cats[c].count; ++i)
            tasks.push_back({std::string(cats[c].folder) + "/" + cats[c].stem + Two(i), c, i, false});
        tasks.push_back({std::string(cats[c].folder) + "/" + cats[c].stem + "none", c, 0, true});
    }
    std::vector<json> skins(tasks.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::string error;
    auto worker = [&] {
        try {
            for (size_t t; (t = next++) < tasks.size();) {
                const Task& task = tasks[t];
                if (task.cat < 0) {
                    skins[t] = BuildSkin(
                        out, "skindefault", DefaultSlots(), [](const std::string& s, cairo_t* cr) { DrawDefault(s, cr); },
                        [](const std::string& s, const std::string& n, cairo_t* cr) { DrawExpression(-1, 0, s, n, cr); });
                } else if (task.none) {
                    json skin;
                    for (const auto& s : cats[task.cat].slots) skin[s][s] = nullptr;
                    skins[t] = skin;
                } else {
                    int c = task.cat, i = task.index;
                    skins[t] = BuildSkin(
                        out, task.skinName, cats[c].slots, [c, i](const std::string& s, cairo_t* cr) { DrawItem(c, i, s, cr); },
                        [c, i](const std::string& s, const std::string& n, cairo_t* cr) { DrawExpression(c, i, s, n, cr); });
                    BuildPicture(out + "/ItemData/" + cats[c].folder + "/" + cats[c].stem + Two(i) + ".png", c, i, cats[c].slots);
                }
            }
        } catch (const std::exception& e) {
            if (!failed.exchange(true)) error = e.what();
        }
    };
    unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < n; ++k) pool.emplace_back(worker);
    for (auto& th : pool) th.join();
    if (failed) throw std::runtime_error(error);

    json doc;
    doc["bounds"] = {-200, -10, 400, 770};
    json bones = json::array();
    for (const auto& b : kBones) {
        json j = {{"name", b.name}};
        if (b.parent) {
            double px = 0, py = 0;
            for (const auto& p : kBones)
                if (std::string(p.name) == b.parent) { px = p.dollX; py = p.dollY; }
            j["parent"] = b.parent;
            j["x"] = b.dollX - px;
            j["y"] = py - b.dollY;
        }
        if (b.scale != 1) {
            j["scaleX"] = b.scale;
            j["scaleY"] = b.scale;
        }
        bones.push_back(j);
    }
    doc["bones"] = bones;
    json slots = json::array();
    for (const auto& s : kSlots) slots.push_back({{"name", s.name}, {"bone", s.bone}, {"attachment", s.name}});
    doc["slots"] = slots;
    json skinsJson = json::object();
    for (size_t t = 0; t < tasks.size(); ++t) skinsJson[tasks[t].skinName] = skins[t];
    doc["skins"] = skinsJson;
    doc["animations"] = Animations();
    KeepGripUpright(doc["animations"]);
    (void)kRootX;
    (void)kRootY;
    fs::create_directories(out + "/Skeleton");
    std::ofstream(out + "/Skeleton/doll.json") << doc.dump();

    json previews = json::object();
    for (const auto& c : cats) {
        json list = json::array();
        for (int i = 0; i < c.count; ++i) list.push_back(std::string(c.stem) + Two(i));
        previews[c.folder] = list;
    }
    fs::create_directories(out + "/Tables");
    std::ofstream(out + "/Tables/previews.json") << previews.dump(1);
}

}  // namespace contentgen
