// contact_sheets CONTENT_DIR OUT_DIR: one PNG per wardrobe category, every item worn by the doll
// (over the first outfit) with its wardrobe picture beside it, for looking the art over.
// "zoom" renders head close-ups instead; "poses" the animations, one sheet per test outfit;
// "ANIM@SECONDS" (e.g. shoot02@0.6) every item in that frame of an animation, for the joints.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemCategory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollView.h"
#include "platform/skeleton/SkeletonView.h"

namespace {

// The skins each cell's doll puts on first; main adds the item's own skin after them, so this
// order and that one belong together. The names are looked up as they stand in the skeleton data.
const char* kBase[] = {"skindefault", "skin/skin00", "hair/hair00", "eyes/eyes00", "top/top01", "bottom/bottom01"};

// Pads an item number to the two digits used in skin and picture names: 7 gives "07" and 12 gives
// "12". The width is a minimum, so 100 would come out as "100".
std::string Two(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: contact_sheets CONTENT_DIR OUT_DIR [zoom|poses|ANIM@SECONDS]\n";
        return 2;
    }
    std::string content = argv[1], out = argv[2];
    bool zoom = argc > 3 && std::string(argv[3]) == "zoom";   // head close-ups (hair, eyes, hats)
    std::string mode = argc > 3 ? argv[3] : "", poseAnim;
    float poseAt = 0;
    if (size_t at = mode.find('@'); at != std::string::npos) {
        poseAnim = mode.substr(0, at);
        poseAt = std::strtof(mode.c_str() + at + 1, nullptr);
    }
    std::filesystem::create_directories(out);
    eng::Log::SetQuiet(true);
    const int cols = 8;   // five rows hold the largest category (38)
    const float cellW = 340, cellH = 384;
    // A data folder of its own, so two runs never share a store; removed at the end.
    std::string dataDir = (std::filesystem::temp_directory_path() / "fw-sheets-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so dataDir must not be copied
    // into the guard or the engine config before this call.
    if (!::mkdtemp(dataDir.data())) {
        std::cerr << "cannot make a data folder under " << std::filesystem::temp_directory_path() << "\n";
        return 1;
    }
    // Clears the folder on every return from here on, early ones included. It is declared ahead of
    // the engine and so destroyed after it, which keeps the folder there for as long as the engine
    // exists. The error_code form reports a failed removal without throwing from the destructor.
    struct RemoveAtExit {
        std::string dir;
        ~RemoveAtExit() { std::error_code ec; std::filesystem::remove_all(dir, ec); }
    } removeData{dataDir};
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = dataDir;
    cfg.contentRoots = {content};
    // Eight columns of 340 are 2720 units and five rows of 384 are 1920; at three quarters that
    // makes a picture of 2040 by 1440.
    cfg.width = static_cast<int>(cols * cellW * 0.75f);
    cfg.height = static_cast<int>(1920 * 0.75f);
    eng::Engine engine(cfg);
    auto data = skel::SkeletonData::Load("Skeleton/doll");
    eng::Vec2 canvas = engine.CanvasSize();
    if (argc > 3 && std::string(argv[3]) == "poses") {
        // One sheet per outfit (a dress, a long coat over a top and bottom, a top and bottom with
        // socks), one row per animation: its first frame, frames through it and its last (a
        // pose's last frame is its extreme); the idle row shows its blinks and its deepest breath.
        const char* anims[] = {"idle", "home01", "home02", "shoot01", "shoot02"};
        const std::vector<std::pair<const char*, std::vector<const char*>>> outfits = {
            {"dress", {"skindefault", "skin/skin02", "hair/hair04", "eyes/eyes04", "dress/dress06", "bottom/bottomnone",
                       "shoes/shoes03", "headaccessory/ha08", "hand/hand05"}},
            {"coat", {"skindefault", "skin/skin05", "hair/hair11", "eyes/eyes09", "top/top03", "bottom/bottom05",
                      "coat/coat07", "socks/socks02", "shoes/shoes10", "hand/hand09"}},
            {"topbottom", {"skindefault", "skin/skin00", "hair/hair20", "eyes/eyes16", "top/top12", "bottom/bottom14",
                           "socks/socks06", "shoes/shoes21", "accessory/accessory04", "hand/hand14"}},
        };
        const int frames = 6;
        // The 5 is the number of entries in anims, so a further animation needs it raised or its
        // row falls below the page.
        const float rowH = canvas.y / 5, colW = canvas.x / frames;
        for (const auto& [outfitName, items] : outfits) {
            skel::Skin outfit("poses");
            auto* page = engine.SceneRoot().AddChild(std::make_unique<eng::Image>("page"));
            page->SetSize(canvas);
            page->SetColor(eng::Color::FromHex("#fbeff5"));
            for (const char* n : items) {
                if (const skel::Skin* s = data->FindSkin(n)) outfit.AddSkin(s);
                else std::cerr << "missing skin " << n << "\n";
            }
            int row = 0;
            for (const char* anim : anims) {
                const skel::Animation* a = data->FindAnimation(anim);
                float d = a ? a->duration : 1.f;
                std::vector<float> at;
                // Six frames have five gaps between them, so the first is at 0 and the last
                // exactly at the end: a duration of 2 gives 0, 0.4, 0.8, 1.2, 1.6 and 2.
                for (int k = 0; k < frames; ++k) at.push_back(d * k / (frames - 1));
                // Blink times replace only columns 1 to 4, so the first and last frames stay, and
                // columns without a blink keep their even spacing. The column count restarts for
                // each timeline, so a later one writes over an earlier one's times.
                if (std::string(anim) == "idle" && a)   // each blink, mid-closure
                    for (const auto& tl : a->attachments)
                        for (size_t k = 0, col = 1; k < tl.keys.size() && col + 1 < at.size(); ++k)
                            if (!tl.keys[k].release) at[col++] = tl.keys[k].time + 0.05f;
                for (int k = 0; k < frames; ++k) {
                    auto* view = page->AddChild(std::make_unique<skel::SkeletonView>("doll"));
                    view->SetData(data);
                    view->SetSize({colW * 0.95f, rowH * 0.95f});
                    view->SetLocalPosition({-canvas.x / 2 + colW * (k + 0.5f), canvas.y / 2 - rowH * (row + 0.5f), 0});
                    view->GetSkeleton().SetSkin(&outfit);
                    view->GetSkeleton().SetAnimation(0, anim, false);
                    view->GetSkeleton().Update(at[k]);
                    view->Refresh();
                }
                ++row;
            }
            engine.Step();
            std::string file = out + "/poses_" + outfitName + ".png";
            if (!engine.Screenshot().SavePng(file)) return 1;
            std::cout << file << "\n";
            // The page goes before the outfit its views were given by address, and the next sheet
            // starts from an empty scene.
            page->DestroyImmediate();
        }
        return 0;
    }
    for (const fw::ItemCategory& cat : fw::kItemCategories) {
        const int count = static_cast<int>(std::strlen(cat.defaultState));   // one state per item
        eng::Node& root = engine.SceneRoot();
        auto* page = root.AddChild(std::make_unique<eng::Image>("page"));
        page->SetSize(canvas);
        page->SetColor(eng::Color::FromHex("#fbeff5"));
        // Owns the skins until the category's page is gone. Each is held by pointer, so the
        // address a view receives stays good when the vector grows.
        std::vector<std::unique_ptr<skel::Skin>> skins;
        for (int i = 0; i < count; ++i) {
            // Positions count from the middle of the page with y upward, and the half puts a
            // cell's centre there. Item 10 is in column 2, row 1: 850 right of the left edge and
            // 576 below the top.
            float x = -canvas.x / 2 + cellW * (i % cols + 0.5f);
            float y = canvas.y / 2 - cellH * (i / cols + 0.5f);
            // A viewport per cell, so a close-up stays inside its cell.
            auto* cell = page->AddChild(std::make_unique<eng::ScrollView>("cell"));
            cell->SetSize({cellW - 12, cellH - 12});
            cell->SetLocalPosition({x, y, 0});
            cell->SetColor(eng::Color::FromHex(i % 2 ? "#ffffff" : "#f6f2ff"));
            auto skin = std::make_unique<skel::Skin>("sheet");
            for (const char* b : kBase) skin->AddSkin(data->FindSkin(b));
            std::string name = std::string(cat.folder) + "/" + cat.stem + Two(i);
            // Dresses after number 00 also take the empty bottom, as the dress outfit of the poses
            // sheets does; number 00 keeps the base bottom.
            if (std::string(cat.folder) == "dress" && i > 0) skin->AddSkin(data->FindSkin("bottom/bottomnone"));
            if (const skel::Skin* s = data->FindSkin(name)) skin->AddSkin(s);
            else std::cerr << "missing skin " << name << "\n";
            auto* view = cell->Content().AddChild(std::make_unique<skel::SkeletonView>("doll"));
            view->SetData(data);
            if (zoom) {
                // About three times the usual size, moved down so that the view's top edge, at
                // -395 + 577.5 = 182.5, lies just inside the cell's, at 186. The rest of the body
                // runs out below the viewport.
                view->SetSize({600, 1155});
                view->SetLocalPosition({-55, -395, 0});
            } else {
                view->SetSize({200, 370});
                view->SetLocalPosition({-60, 0, 0});
            }
            view->GetSkeleton().SetSkin(skin.get());
            view->GetSkeleton().SetSlotsToSetupPose();
            // Time advances only if the animation could be set; otherwise the doll stays in the
            // setup pose.
            if (!poseAnim.empty() && view->GetSkeleton().SetAnimation(0, poseAnim, false))
                view->GetSkeleton().Update(poseAt);
            view->Refresh();
            skins.push_back(std::move(skin));
            auto* pic = cell->Content().AddChild(std::make_unique<eng::Image>("picture"));
            pic->SetSprite(eng::Resources::Get().LoadSprite("ItemData/" + std::string(cat.folder) + "/" + cat.stem + Two(i)));
            pic->SetSize({130, 130});
            pic->SetLocalPosition({95, 100, 0});
            auto* mark = cell->Content().AddChild(std::make_unique<eng::Image>("index"));
            // The bar's length shows the item number's last digit: 18 wide for 0, 42 for 3 and
            // again for 13, 90 for 9.
            mark->SetSize({18.f + 8.f * (i % 10), 10});
            mark->SetLocalPosition({95, 20, 0});
            mark->SetColor(eng::Color::FromHex("#c9b6e4"));
        }
        engine.Step();
        // The name carries the animation but not the seconds, so a second run at another time into
        // the same folder replaces the first one's sheets.
        std::string file = out + "/" + cat.folder + (zoom ? "_zoom" : "") + (poseAnim.empty() ? "" : "_" + poseAnim) + ".png";
        if (!engine.Screenshot().SavePng(file)) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
        std::cout << file << "\n";
        page->DestroyImmediate();
    }
    return 0;
}
