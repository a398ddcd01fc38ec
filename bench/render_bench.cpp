// Drawing a 200-node screen (panels, sliced buttons with labels, icons, a scroll list) into a
// 1080x1920 software target, and one headless frame's update of the same screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Text.h"

namespace {

// The engine and the number of nodes put on its screen. Only nodes made through Add are counted,
// not the engine's own roots or the list's content node.
struct Screen {
    std::unique_ptr<eng::Engine> engine;
    int nodes = 0;
};

// Creates a T under the parent, which owns it, and raises the count. Build relies on that count to
// stop at 200, so nodes added in another way would go unnoticed.
template <class T> T* Add(eng::Node& parent, const std::string& name, int& count) {
    ++count;
    return parent.AddChild(std::make_unique<T>(name));
}

// Lays out the same screen for each benchmark here. Callers build it before their timed loop, so
// its cost is not measured.
Screen Build() {
    eng::Log::SetQuiet(true);
    Screen s;
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.width = 1080;
    cfg.height = 1920;
    cfg.contentRoots = {FW_CONTENT_DIR};
    cfg.seeded = true;
    s.engine = std::make_unique<eng::Engine>(cfg);
    auto& res = s.engine->resources();
    auto sprite = [&](const char* p) { return res.TryLoadSprite(p); };
    eng::Node& scene = s.engine->SceneRoot();
    // An alias of the count inside s, so every Add below updates the number the benchmarks report.
    int& n = s.nodes;
    auto* bg = Add<eng::Image>(scene, "bg", n);
    // Anchors at opposite corners with a zero size delta stretch the picture over its whole
    // parent.
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSizeDelta({0, 0});
    bg->SetSprite(sprite("Backgrounds/home"));
    // A top bar of counters and a grid of items inside a scroll view, like the dress-up screen.
    auto* bar = Add<eng::LayoutGroup>(scene, "bar", n);
    bar->SetKind(eng::LayoutKind::Horizontal);
    bar->SetSize({1040, 140});
    bar->SetAnchoredPosition({0, 860});
    bar->SetSpacing({20, 0});
    // Each counter adds three nodes, so with the background and the bar the count is 14 after this
    // loop.
    for (int i = 0; i < 4; ++i) {
        auto* pill = Add<eng::Image>(*bar, "pill" + std::to_string(i), n);
        pill->SetSprite(sprite("UI/panel"));
        pill->SetSlice(40);
        pill->SetSize({240, 110});
        auto* icon = Add<eng::Image>(*pill, "icon", n);
        icon->SetSprite(sprite("UI/icon_gem"));
        icon->SetSize({80, 80});
        icon->SetAnchoredPosition({-70, 0});
        auto* t = Add<eng::Text>(*pill, "value", n);
        t->SetSize({130, 80});
        t->SetAnchoredPosition({40, 0});
        t->SetText(std::to_string(1000 + i * 37));
    }
    auto* view = Add<eng::ScrollView>(scene, "list", n);
    view->SetSize({1040, 1500});
    view->SetAnchoredPosition({0, -100});
    view->SetSprite(sprite("UI/panel_dark"));
    view->SetSlice(40);
    auto* grid = Add<eng::LayoutGroup>(view->Content(), "grid", n);
    grid->SetKind(eng::LayoutKind::Grid);
    // Anchor and pivot both sit at the top centre, so the grid grows downwards as its height is
    // fitted to the items.
    grid->SetAnchors({0.5f, 1}, {0.5f, 1});
    grid->SetPivot({0.5f, 1});
    grid->SetSizeDelta({1000, 0});
    // Four cells of 230 with three gaps of 16 take 968, which fits the grid's width of 1000.
    grid->SetCellSize({230, 230});
    grid->SetSpacing({16, 16});
    grid->SetColumns(4);
    grid->SetFitContent(true);
    int item = 0;
    // The count is 16 here and each item adds three nodes, so 60 items bring it to exactly 196. In
    // four columns that is 15 rows, or 15 x 230 + 14 x 16 = 3674 units, much taller than the 1500
    // unit view.
    while (n < 196) {
        auto* b = Add<eng::Button>(*grid, "item" + std::to_string(item), n);
        b->SetSprite(sprite(item % 5 == 0 ? "UI/item_slot_selected" : "UI/item_slot"));
        b->SetSlice(40);
        auto* pic = Add<eng::Image>(*b, "pic", n);
        // The number wraps at 23 and is padded to two digits: item 30 gives 7 and so top07.
        pic->SetSprite(sprite(("ItemData/top/top" + std::string(item % 23 < 10 ? "0" : "") + std::to_string(item % 23)).c_str()));
        pic->SetSize({190, 190});
        pic->SetPreserveAspect(true);
        auto* price = Add<eng::Text>(*b, "price", n);
        price->SetSize({200, 50});
        price->SetAnchoredPosition({0, -90});
        price->SetFontSize(34);
        price->SetText(std::to_string(50 * (item % 7 + 1)));
        ++item;
    }
    auto* title = Add<eng::Text>(scene, "title", n);
    title->SetSize({900, 120});
    title->SetAnchoredPosition({0, 720});
    title->SetFontSize(72);
    title->SetBold(true);
    title->SetOutline(5, {1, 1, 1, 1});
    title->SetText("Choose your look");
    while (n < 200) Add<eng::Node>(scene, "spacer" + std::to_string(n), n);
    // One step runs the layout groups, so the first draw finds the items in place.
    s.engine->Step();
    return s;
}

void BM_DrawScreen(benchmark::State& state) {
    Screen s = Build();
    // The parent of the scene root is drawn, so whatever hangs beside the scene is included too.
    eng::Node& root = *s.engine->SceneRoot().Parent();
    s.engine->display().Draw(root);   // textures and text made once, as on a live screen
    for (auto _ : state) s.engine->display().Draw(root);
    state.counters["nodes"] = s.nodes;
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMillisecond);

void BM_DrawAndReadBack(benchmark::State& state) {
    Screen s = Build();
    // The returned picture is kept observable, so producing it stays part of the measured work.
    for (auto _ : state) benchmark::DoNotOptimize(s.engine->Screenshot());
}
BENCHMARK(BM_DrawAndReadBack)->Unit(benchmark::kMillisecond);

void BM_UpdateFrame(benchmark::State& state) {
    Screen s = Build();
    for (auto _ : state) s.engine->Step();   // headless: update, routines, tweens, layout groups; no drawing
    state.counters["nodes"] = s.nodes;
}
BENCHMARK(BM_UpdateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
