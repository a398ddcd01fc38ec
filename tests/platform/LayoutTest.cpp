#include <functional>

#include "PlatformFixture.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/LayoutRegistry.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Text.h"

using namespace eng;
using platformtest::PlatformTest;
using nlohmann::json;

namespace {

std::vector<std::string>* g_order = nullptr;

// A layout-bound class as game code writes them: fields bound by name in Awake, handlers
// registered in the constructor, props read in Configure.
class TestPanel : public Node, public Configurable {
public:
    explicit TestPanel(std::string name) : Node(std::move(name)) {
        RegisterHandler("TestPanel.OnOk", [this](int arg) { lastArg = arg; ++clicks; });
    }
    void Configure(const json& j) override {
        configuredWithChildren = ChildCount() > 0;
        if (g_order) g_order->push_back("Configure");
        (void)j;
    }
    void Awake() override {
        if (g_order) g_order->push_back("Awake");
        _okBtn = Require<Button>("okBtn", "layouts/TestPanel");
        _titleText = Require<Text>("titleText", "layouts/TestPanel");
    }
    void OnEnable() override {
        if (g_order) g_order->push_back("OnEnable");
    }
    Button* _okBtn = nullptr;
    Text* _titleText = nullptr;
    int clicks = 0, lastArg = -1;
    bool configuredWithChildren = false;
};

// A button that remembers the props its layout gave it.
class PropsButton : public Button, public Configurable {
public:
    using Button::Button;
    void Configure(const json& j) override { sound = j.value("props", json::object()).value("sound", ""); }
    std::string sound;
};

class LayoutTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        E().layouts().Register<TestPanel>("TestPanel");
    }
};

}  // namespace

TEST_F(LayoutTest, InstantiatesFieldsHandlersStylesAndTemplates) {
    std::vector<std::string> order;
    g_order = &order;
    auto* panel = Layouts::InstantiateAs<TestPanel>("layouts/TestPanel", Scene());
    g_order = nullptr;
    EXPECT_EQ((std::vector<std::string>{"Configure", "Awake", "OnEnable"}), order);
    EXPECT_TRUE(panel->configuredWithChildren);
    ASSERT_NE(panel->_okBtn, nullptr);
    EXPECT_EQ(panel->_titleText->GetText(), "Hello");
    EXPECT_EQ(panel->_titleText->FontSize(), 72);   // "$title" from the style sheet
    auto* mask = panel->FindAs<Image>("mask");
    EXPECT_NEAR(mask->GetColor().a, 0xb8 / 255.f, 1e-3);
    EXPECT_EQ(mask->RectSize(), (Vec2{1080, 1920}));

    // The template's root took the name, arg and size written at the use site.
    auto* other = panel->FindAs<Button>("otherBtn");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Arg(), 8);
    EXPECT_EQ(other->RectSize(), (Vec2{300, 140}));
    EXPECT_EQ(other->HandlerName(), "TestPanel.OnOk");
    EXPECT_NE(other->Find("label"), nullptr);

    // Buttons fire the registered handler through real input, with their arg.
    E().Step();   // lays out the row
    Vec3 w = other->WorldPosition();
    Vec2 c = D().WorldToCanvas({w.x, w.y});
    D().PointerDown(Root(), c);
    D().PointerUp(Root(), c);
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(panel->lastArg, 8);
    // The fitted row holds both buttons side by side.
    auto* row = panel->FindAs<LayoutGroup>("row");
    EXPECT_FLOAT_EQ(row->RectSize().x, 10 + 240 + 20 + 300 + 10);
}

TEST_F(LayoutTest, EachEngineKnowsOnlyTheTypesRegisteredIntoIt) {
    const json panel = {{"type", "TestPanel"}};
    {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.contentRoots = {FW_CONTENT_DIR};
        Engine other(cfg);
        EXPECT_TRUE(other.layouts().IsRegistered("Image"));
        EXPECT_THROW(Layouts::InstantiateJson(panel, "other.json", other.SceneRoot()), ContentError);
        other.layouts().Register<PropsButton>("Button");
    }
    // The first engine keeps its own types, untouched by the other's.
    EXPECT_NO_THROW(Layouts::InstantiateJson({{"type", "Node"}, {"children", {{{"type", "Button"}, {"name", "b"}}}}},
                                             "mine.json", Scene()));
    EXPECT_EQ(dynamic_cast<PropsButton*>(Scene().Find("b")), nullptr);
    EXPECT_TRUE(E().layouts().IsRegistered("TestPanel"));
}

TEST_F(LayoutTest, ConfigureSeesMergedTemplateProps) {
    E().layouts().Register<PropsButton>("Button");   // game types may replace engine ones
    json j = {{"type", "Node"}, {"children", {{{"template", "layouts/OkButton"}, {"name", "b"}, {"handler", ""}}}}};
    Node* root = Layouts::InstantiateJson(j, "inline.json", Scene());
    E().layouts().Register<Button>("Button");
    auto* b = root->FindAs<PropsButton>("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sound, "click");
    EXPECT_EQ(b->HandlerName(), "");
}

TEST_F(LayoutTest, StyleNamesResolveInTheSectionTheirPropertyNeeds) {
    // "small" is both a font size (34) and a corner radius (16) in the style sheet.
    json j = {{"type", "Node"},
              {"children",
               {{{"type", "Image"}, {"name", "panel"}, {"slice", "$small"}, {"color", "$primary"}},
                {{"type", "Text"}, {"name", "label"}, {"fontSize", "$small"}},
                {{"type", "LayoutGroup"}, {"name", "row"}, {"layout", {{"spacing", "$m"}, {"fit", true}, {"kind", "horizontal"}}},
                 {"children", {{{"type", "Node"}, {"size", {100, 10}}}, {{"type", "Node"}, {"size", {100, 10}}}}}}}}};
    Node* root = Layouts::InstantiateJson(j, "inline.json", Scene());
    EXPECT_EQ(root->FindAs<Image>("panel")->Slice(), 16);
    EXPECT_EQ(root->FindAs<Image>("panel")->GetColor(), Color::FromHex("#ff5e9c"));
    EXPECT_EQ(root->FindAs<Text>("label")->FontSize(), 34);
    auto* row = root->FindAs<LayoutGroup>("row");
    row->Rebuild();
    EXPECT_FLOAT_EQ(row->RectSize().x, 100 + 24 + 100);
}

TEST_F(LayoutTest, ScrollViewChildrenBecomeItsContent) {
    json j = {{"type", "ScrollView"}, {"name", "list"}, {"axis", "horizontal"},
              {"children", {{{"type", "Node"}, {"name", "items"}}}}};
    auto* view = dynamic_cast<ScrollView*>(Layouts::InstantiateJson(j, "inline.json", Scene()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Axis(), ScrollAxis::Horizontal);
    EXPECT_EQ(view->Find("items")->Parent(), &view->Content());
}

TEST_F(LayoutTest, PrefetchDecodesWhatALayoutShowsWithoutBuildingIt) {
    std::ofstream(content_ + "/Test/Ahead.json") << json{
        {"type", "Node"}, {"name", "root"},
        {"children", {{{"type", "Image"}, {"name", "shown"}, {"sprite", "Test/red"}},
                      {{"type", "Node"}, {"name", "hidden"}, {"active", false},
                       {"children", {{{"type", "Image"}, {"name", "later"}, {"sprite", "Test/blue"}}}}},
                      {{"type", "Image"}, {"name", "odd"}, {"sprite", "Test/none"}}}}};
    Layouts::Prefetch("Test/Ahead");
    Layouts::Prefetch("Test/NoSuchLayout");
    EXPECT_NE(E().resources().TryLoadSprite("Test/red")->pending, nullptr);
    EXPECT_EQ(E().resources().TryLoadSprite("Test/blue")->pending, nullptr);
    EXPECT_EQ(Scene().ChildCount(), 0);
    // Building it later still reports the unknown sprite.
    EXPECT_THROW(Layouts::Instantiate("Test/Ahead", Scene()), ContentError);
}

TEST_F(LayoutTest, BadLayoutsAreRefusedNamingTheirFile) {
    struct Case {
        const char* what;
        json layout;
        const char* message;
    };
    const Case cases[] = {
        {"unknown type", {{"type", "NoSuchWidget"}}, "unknown node type 'NoSuchWidget'"},
        {"unknown sprite", {{"type", "Image"}, {"sprite", "UI/not_there"}}, "unknown sprite 'UI/not_there'"},
        {"unresolved handler",
         {{"type", "Node"}, {"children", {{{"type", "Button"}, {"name", "x"}, {"handler", "Nobody.OnClick"}}}}},
         "Nobody.OnClick"},
        {"unknown style", {{"type", "Text"}, {"color", "$nope"}}, "'$nope'"},
        {"bad colour", {{"type", "Image"}, {"color", "#12345"}}, "bad colour"},
        {"missing template", {{"template", "layouts/Missing"}}, "layouts/Missing"},
        {"children not a list", {{"type", "Node"}, {"children", 3}}, "children"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int before = Scene().ChildCount();
        try {
            Layouts::InstantiateJson(c.layout, "Popups/Broken.json", Scene());
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "Popups/Broken.json");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(Scene().ChildCount(), before);   // nothing half-built is left behind
    }
    // A missing layout file names itself.
    try {
        Layouts::Instantiate("Popups/NoSuchPopup", Scene());
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "Popups/NoSuchPopup.json");
    }
}

TEST_F(LayoutTest, LayoutGroupsPlaceChildrenAndFitThemselves) {
    auto* grid = Add<LayoutGroup>("grid");
    grid->SetKind(LayoutKind::Grid);
    grid->SetPivot({0.5f, 1});
    grid->SetSize({700, 100});
    grid->SetCellSize({200, 100});
    grid->SetSpacing({10, 20});
    grid->SetColumns(3);
    grid->SetFitContent(true);
    for (int i = 0; i < 7; ++i) Add<Node>("c" + std::to_string(i), grid);
    Node* hiddenOne = grid->Child(6);
    hiddenOne->SetActive(false);   // inactive children take no cell
    grid->Rebuild();
    EXPECT_FLOAT_EQ(grid->RectSize().y, 2 * 100 + 20);
    // 3 columns of 200 with 10 between are 620 wide, centred in 700: first cell centre at -210.
    EXPECT_NEAR(grid->Child(0)->LocalPosition().x, -210, 1e-3);
    EXPECT_NEAR(grid->Child(0)->LocalPosition().y, -50, 1e-3);
    EXPECT_NEAR(grid->Child(5)->LocalPosition().x, 210, 1e-3);
    EXPECT_NEAR(grid->Child(5)->LocalPosition().y, -170, 1e-3);

    auto* col = Add<LayoutGroup>("col");
    col->SetPadding({0, 0, 10, 30});
    col->SetSpacing({0, 5});
    col->SetFitContent(true);
    Add<Node>("a", col)->SetSize({100, 50});
    Add<Node>("b", col)->SetSize({100, 70});
    col->Rebuild();
    EXPECT_FLOAT_EQ(col->RectSize().y, 10 + 50 + 5 + 70 + 30);
    float top = col->RectSize().y / 2;
    EXPECT_NEAR(col->Child(0)->LocalPosition().y, top - 10 - 25, 1e-3);
    EXPECT_NEAR(col->Child(1)->LocalPosition().y, top - 10 - 50 - 5 - 35, 1e-3);
}

TEST_F(LayoutTest, CanvasHoldsTheDesignAreaWholeOnEveryShape) {
    struct Case { int w, h; Vec2 canvas; } cases[] = {
        {540, 960, {1080, 1920}},     // 9:16
        {1080, 2400, {1080, 2400}},   // 20:9 phone: taller
        {720, 1560, {1080, 2340}},    // 19.5:9
        {1536, 2048, {1440, 1920}},   // 4:3 tablet: wider
        {2048, 1536, {2560, 1920}},   // landscape window
    };
    for (const Case& c : cases) {
        Vec2 got = Display::CanvasFor(c.w, c.h);
        EXPECT_NEAR(got.x, c.canvas.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.canvas.y, 0.01) << c.w << "x" << c.h;
    }
}

TEST_F(LayoutTest, EdgesAnchorInsideTheSafeAreaAndStretchedNodesFillTheCanvas) {
    json j = json::parse(R"({"type": "Node", "name": "screen", "stretch": true, "children": [
        {"type": "Image", "name": "bg", "stretch": true, "cover": true},
        {"type": "Node", "name": "panel", "size": [1080, 1920], "children": [
            {"type": "Button", "name": "close", "edge": "top-right", "pos": [-70, -70], "size": [100, 100]}]},
        {"type": "Button", "name": "back", "edge": "top-left", "pos": [70, -70], "size": [100, 100]},
        {"type": "Image", "name": "bar", "edge": "bottom-stretch", "pivot": [0.5, 0], "size": [0, 200]}]})");
    Node* screen = Layouts::InstantiateJson(j, "inline.json", Scene());
    Root().SetSafeInsets({100, 40, 20, 0});   // a notch at the top, rounded corners below
    auto* bg = screen->FindAs<Image>("bg");
    EXPECT_EQ(bg->RectSize(), (Vec2{1080, 1920}));   // under the inset too
    EXPECT_TRUE(bg->Cover());
    Vec3 back = screen->Find("back")->WorldPosition();
    EXPECT_NEAR(back.x, -540 + 20 + 70, 0.01);
    EXPECT_NEAR(back.y, 960 - 100 - 70, 0.01);
    // Inside a centred design-sized panel the corner is the panel's, cut by the inset only where
    // the inset reaches into it.
    Vec3 close = screen->Find("close")->WorldPosition();
    EXPECT_NEAR(close.x, 540 - 70, 0.01);
    EXPECT_NEAR(close.y, 960 - 100 - 70, 0.01);
    Node* bar = screen->Find("bar");
    EXPECT_NEAR(bar->RectSize().x, 1060, 0.01);
    EXPECT_NEAR(bar->WorldPosition().y, -960 + 40, 0.01);

    json bad = json::parse(R"({"type": "Node", "name": "x", "edge": "middle"})");
    EXPECT_THROW(Layouts::InstantiateJson(bad, "bad.json", Scene()), ContentError);
}

TEST_F(LayoutTest, ACoverScaledNodeKeepsItsContentOnTheCoverBackgroundAtEveryShape) {
    // A 3:4 cover background and a stage laid out on it: the doll's feet at a point of the floor,
    // 650 units below the picture's middle and 200 left of it.
    json j = json::parse(R"({"type": "Node", "name": "screen", "children": [
        {"type": "Image", "name": "bg", "stretch": true, "cover": true},
        {"type": "Node", "name": "stage", "size": [1440, 1920], "coverScale": true, "children": [
            {"type": "Node", "name": "feet", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
             "pos": [-200, 310], "size": [40, 20]}]}]})");
    Node* screen = Layouts::InstantiateJson(j, "inline.json", Scene());
    struct Case { Vec2 parent; float k; } cases[] = {
        {{1080, 1920}, 1.f},      // 9:16 phone: the picture's sides cropped, nothing grows
        {{1080, 2400}, 1.25f},    // 20:9 phone: the picture grows to the height
        {{1440, 1920}, 1.f},      // 3:4 tablet: the picture whole
        {{1200, 2400}, 1.25f},
        {{2560, 1920}, 1.f},      // landscape: growing to the width would cut the doll's head off
    };
    Node* feet = screen->Find("feet");
    for (const Case& c : cases) {
        screen->SetSize(c.parent);
        // Where the centred cover picture shows that floor point (on shapes up to 3:4): its offset
        // times the picture's scale.
        Vec3 w = feet->WorldPosition();
        EXPECT_NEAR(w.x, -200 * c.k, 0.01) << c.parent.x << "x" << c.parent.y;
        EXPECT_NEAR(w.y, -650 * c.k, 0.01) << c.parent.x << "x" << c.parent.y;
        EXPECT_NEAR(feet->RectSize().x, 40, 0.01);   // own units stay design units
        EXPECT_TRUE(feet->ContainsWorldPoint({w.x + 19 * c.k, w.y}));
        EXPECT_FALSE(feet->ContainsWorldPoint({w.x + 21 * c.k, w.y}));
        Vec2 back = feet->WorldToLocal({w.x, w.y});
        EXPECT_NEAR(back.x, 0, 0.01);
        EXPECT_NEAR(back.y, 0, 0.01);
    }
    EXPECT_EQ(screen->Find("stage")->LocalScale().x, 1.f);   // a scale tween still starts from 1

    json bad = json::parse(R"({"type": "Node", "name": "x", "coverScale": "yes"})");
    EXPECT_THROW(Layouts::InstantiateJson(bad, "bad.json", Scene()), ContentError);
}

TEST_F(LayoutTest, AGroupLaysOutAgainOnlyAfterAChangeThatPlacesItsItems) {
    auto* holder = Add<Node>("holder");
    holder->SetSize({400, 600});
    auto* col = Add<LayoutGroup>("col", holder);
    col->SetAnchors({0, 0}, {1, 1});   // follows the holder's size
    col->SetSizeDelta({0, 0});
    col->SetSpacing({0, 10});
    auto* inner = Add<LayoutGroup>("inner", col);   // a fitted column inside the column
    inner->SetFitContent(true);
    inner->SetSize({10, 40});
    Node* cell = Add<Node>("cell", inner);
    cell->SetSize({50, 40});
    Node* a = Add<Node>("a", col);
    a->SetSize({100, 50});
    Node* b = Add<Node>("b", col);
    b->SetSize({100, 70});
    EXPECT_EQ(LayoutGroup::RebuildDue(Root()), 2);
    EXPECT_EQ(LayoutGroup::RebuildDue(Root()), 0) << "nothing changed since";

    // Where the items are, weighted by their order.
    auto placed = [&] {
        float sum = 0;
        for (int i = 0; i < col->ChildCount(); ++i) sum += (i + 1) * col->Child(i)->LocalPosition().y;
        return sum;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool moves;   // false: the layout puts things back where they were
    };
    const Case cases[] = {
        {"an item's size", [&] { a->SetSize({100, 90}); }, true},
        {"an item turned off", [&] { a->SetActive(false); }, true},
        {"an item turned on again", [&] { a->SetActive(true); }, true},
        {"an item moved by hand", [&] { b->SetAnchoredPosition({300, 300}); }, false},
        {"the order of the items", [&] { b->SetAsFirstSibling(); }, true},
        {"the group's spacing", [&] { col->SetSpacing({0, 30}); }, true},
        {"the size of what holds the group", [&] { holder->SetSize({400, 800}); }, true},
        {"an item added", [&] { Add<Node>("c", col)->SetSize({100, 20}); }, true},
    };
    for (const Case& c : cases) {
        float before = placed();
        c.apply();
        EXPECT_GE(LayoutGroup::RebuildDue(Root()), 1) << c.change;
        EXPECT_EQ(LayoutGroup::RebuildDue(Root()), 0) << c.change;
        if (c.moves)
            EXPECT_NE(placed(), before) << c.change;
        else
            EXPECT_FLOAT_EQ(placed(), before) << c.change;
    }

    // A fitted group that grows moves what follows it in the same pass.
    b->SetAsLastSibling();
    inner->SetAsFirstSibling();
    LayoutGroup::RebuildDue(Root());
    float aY = a->LocalPosition().y;
    cell->SetSize({50, 140});
    LayoutGroup::RebuildDue(Root());
    EXPECT_FLOAT_EQ(inner->RectSize().y, 140);
    EXPECT_NEAR(a->LocalPosition().y, aY - 100, 1e-3);

    // A turned-off group waits; it catches up once it is on again.
    col->SetActive(false);
    a->SetSize({100, 10});
    EXPECT_EQ(LayoutGroup::RebuildDue(Root()), 0);
    col->SetActive(true);
    EXPECT_EQ(LayoutGroup::RebuildDue(Root()), 1);
}
