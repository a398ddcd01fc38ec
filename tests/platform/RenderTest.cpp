#include <SDL_image.h>

#include <cmath>
#include <optional>

#include "PlatformFixture.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/PictureDecoder.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/display/Renderer.h"
#include "platform/engine/display/TextCache.h"

using namespace eng;
using platformtest::PlatformTest;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const RgbImage& img, int x, int y) {
    const uint8_t* p = img.pixels.data() + (static_cast<size_t>(y) * img.width + x) * 3;
    return {p[0], p[1], p[2]};
}

// Pixels that differ clearly from the white background.
int InkPixels(const RgbImage& img) {
    int n = 0;
    for (size_t i = 0; i + 2 < img.pixels.size(); i += 3)
        if (img.pixels[i] < 200 || img.pixels[i + 1] < 200 || img.pixels[i + 2] < 200) ++n;
    return n;
}

// A game-made square picture of one colour, as the photo studio makes its own.
void MakeOwn(Sprite& s, const char* name, int side, SDL_Color c) {
    s.name = s.path = name;
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    s.width = s.height = side;
    SDL_FillRect(s.surface, nullptr, SDL_MapRGBA(s.surface->format, c.r, c.g, c.b, c.a));
}

// A software renderer drawing into a surface of its own, both freed when it goes.
struct SoftwareTarget {
    SoftwareTarget(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

}  // namespace

using RenderTest = PlatformTest;

TEST_F(RenderTest, OffscreenRenderReadsBackAsRgbPngOfTheCanvasSize) {
    auto* red = Add<Image>("red");
    red->SetSprite(E().resources().LoadSprite("Test/red"));
    red->SetSize({540, 960});
    red->SetAnchoredPosition({-270, 480});   // the top-left quarter of the canvas

    RgbImage img = E().Capture(1080, 1920, {});
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 1920);
    ASSERT_EQ(img.pixels.size(), 1080u * 1920u * 3u);
    Rgb tl = At(img, 100, 100), br = At(img, 900, 1800);
    EXPECT_GT(tl.r, 240);
    EXPECT_LT(tl.g, 15);
    EXPECT_GT(br.g, 240);   // background

    std::string file = dir_ + "/capture.png";
    ASSERT_TRUE(img.SavePng(file));
    RgbImage back;
    ASSERT_TRUE(RgbImage::LoadPng(file, back));
    EXPECT_EQ(back.width, 1080);
    EXPECT_EQ(back.height, 1920);
    EXPECT_EQ(back.pixels, img.pixels);
    // The stored file is 8-bit RGB without alpha (PNG colour type 2).
    std::vector<uint8_t> bytes = img.EncodePng();
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 2);

    // The quick form holds the same pixels, for the capture and for noise of an odd width (every
    // byte differs from its neighbour, so the row filter wraps around).
    RgbImage noise;
    noise.width = 37;
    noise.height = 11;
    uint32_t seed = 12345;
    for (size_t i = 0; i < 37u * 11u * 3u; ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise.pixels.push_back(static_cast<uint8_t>(seed >> 24));
    }
    for (const RgbImage* original : {&img, &noise}) {
        std::string quick = dir_ + "/quick.png";
        ASSERT_TRUE(original->SaveQuickPng(quick));
        RgbImage got;
        ASSERT_TRUE(RgbImage::LoadPng(quick, got));
        EXPECT_EQ(got.width, original->width);
        EXPECT_EQ(got.height, original->height);
        EXPECT_EQ(got.pixels, original->pixels);
    }
    EXPECT_FALSE(RgbImage{}.SaveQuickPng(dir_ + "/empty.png"));
    EXPECT_FALSE(noise.SaveQuickPng(dir_ + "/no/such/folder/x.png"));

    // Hidden nodes are left out of a capture; the screenshot is at window size.
    RgbImage without = E().Capture(1080, 1920, {red});
    EXPECT_GT(At(without, 100, 100).g, 240);
    RgbImage shot = E().Screenshot();
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    EXPECT_GT(At(shot, 50, 50).r, 240);
    EXPECT_LT(At(shot, 50, 50).g, 15);
}

TEST_F(RenderTest, TintFillRotationAndGroupAlphaShowInPixels) {
    auto* bar = Add<Image>("bar");
    bar->SetSprite(E().resources().LoadSprite("Test/red"));
    bar->SetColor({0, 1, 1, 1});   // red tinted by cyan: black
    bar->SetSize({1000, 200});
    bar->SetFill(FillMode::Horizontal, 0.25f);
    RgbImage img = E().Capture(1080, 1920, {});
    // Filled: canvas x 40..290; the rest of the bar stays background.
    EXPECT_LT(At(img, 100, 960).r, 20);
    EXPECT_GT(At(img, 700, 960).r, 240);

    // Mirrored, the same bar fills from the right.
    bar->SetLocalScale({-1, 1, 1});
    img = E().Capture(1080, 1920, {});
    EXPECT_GT(At(img, 100, 960).r, 240);
    EXPECT_LT(At(img, 1000, 960).r, 20);
    bar->SetActive(false);

    auto* group = Add<CanvasGroup>("group");
    auto* square = Add<Image>("square", group);
    square->SetSize({200, 200});
    square->SetAnchoredPosition({0, 600});
    square->SetColor({0, 0, 0, 1});
    square->SetRotation(45);
    group->SetAlpha(0.5f);
    img = E().Capture(1080, 1920, {});
    Rgb mid = At(img, 540, 360);
    EXPECT_NEAR(mid.r, 128, 6);   // half black over white
    // Rotated by 45 degrees, the square reaches 141 units out along the axes.
    EXPECT_LT(At(img, 540 + 125, 360).r, 200);
    EXPECT_GT(At(img, 540 + 90, 360 - 90).r, 240);   // its corner region is now empty
}

TEST_F(RenderTest, AFullScreenOpaquePictureHidesOnlyWhatLiesBeneathIt) {
    auto* under = Add<Image>("under");
    under->SetSize({200, 200});
    under->SetColor({0, 0, 0, 1});
    auto* cover = Add<Image>("cover");
    cover->SetSprite(E().resources().LoadSprite("Test/red"));
    cover->SetSize({1080, 1920});
    auto* over = Add<Image>("over");
    over->SetSprite(E().resources().LoadSprite("Test/blue"));
    over->SetSize({200, 200});
    over->SetAnchoredPosition({0, 400});

    struct Case {
        const char* what;
        Vec2 coverSize;
        float coverAlpha;
        Rgb centre;    // where only `under` is drawn beneath the cover
        Rgb corner;    // the canvas corner
    };
    const Case cases[] = {
        {"opaque, whole canvas", {1080, 1920}, 1.f, {255, 0, 0}, {255, 0, 0}},
        {"translucent", {1080, 1920}, 0.5f, {128, 0, 0}, {255, 128, 128}},
        {"short of the edges", {1000, 1800}, 1.f, {255, 0, 0}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover->SetSize(c.coverSize);
        cover->SetColor({1, 1, 1, c.coverAlpha});
        for (int pass = 0; pass < 2; ++pass) {   // the first draw decodes the picture
            RgbImage img = E().Capture(1080, 1920, {});
            Rgb mid = At(img, 540, 960), edge = At(img, 5, 5), top = At(img, 540, 560);
            EXPECT_NEAR(mid.r, c.centre.r, 6);
            EXPECT_NEAR(mid.g, c.centre.g, 6);
            EXPECT_NEAR(edge.g, c.corner.g, 6);
            EXPECT_NEAR(edge.r, c.corner.r, 6);
            EXPECT_GT(top.b, 240);   // drawn after the cover: always shows
            EXPECT_LT(top.r, 15);
        }
    }
}

TEST_F(RenderTest, AFrameReportsWhatItFilledBlendedAndOpaque) {
    // Screens of the target: the canvas is 1080 x 1920 units.
    auto* cover = Add<Image>("cover");
    cover->SetSprite(E().resources().LoadSprite("Test/red"));
    cover->SetSize({1080, 1920});
    auto* veil = Add<Image>("veil");   // a plain colour: a fill
    veil->SetSize({1080, 960});
    auto* view = Add<ScrollView>("view");   // clips its content to a quarter of the canvas
    view->SetSize({540, 960});
    view->SetColor({1, 1, 1, 0});
    auto* inside = Add<Image>("inside", &view->Content());
    inside->SetSize({2000, 4000});
    inside->SetColor({0, 0, 0, 0.5f});

    struct Case {
        const char* what;
        bool cover, inside;
        Color veil;
        Vec2 veilAt;
        double blended, opaque;
    };
    const Case cases[] = {
        {"the clear and an opaque fill", false, false, {0, 0, 0, 1}, {0, 0}, 0, 1.5},
        {"a translucent fill over the clear", false, false, {0, 0, 0, 0.5f}, {0, 0}, 0.5, 1},
        {"half of it off the canvas", false, false, {0, 0, 0, 0.5f}, {540, 0}, 0.25, 1},
        {"an opaque picture over the whole canvas hides the clear", true, false, {0, 0, 0, 0.5f}, {0, 0}, 0.5, 1},
        {"a clipped picture counts inside the clip", true, true, {0, 0, 0, 0}, {0, 0}, 0.25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover->SetActive(c.cover);
        inside->SetActive(c.inside);
        veil->SetColor(c.veil);
        veil->SetAnchoredPosition(c.veilAt);
        for (int pass = 0; pass < 2; ++pass) E().Screenshot();   // the first draw decodes the picture
        DrawnArea drawn = D().LastDrawn();
        EXPECT_NEAR(drawn.blended, c.blended, 0.01);
        EXPECT_NEAR(drawn.opaque, c.opaque, 0.01);
    }
}

TEST_F(RenderTest, ATurnedPictureWhoseUprightRectLiesOutsideTheCanvasStillShows) {
    // Each picture is centred 120 units past the canvas's left edge: upright it would lie
    // outside, turned it reaches in (as triangles at 45 degrees, as a turned copy at 90).
    struct Case {
        const char* what;
        Vec2 size;
        float degrees;
        int inkX;   // a pixel of the canvas the turned picture covers
    };
    const Case cases[] = {
        {"a square at 45 degrees reaches 141 units out", {200, 200}, 45, 5},
        {"a tall bar at a quarter turn lies across", {100, 400}, 90, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* pic = Add<Image>(c.what);
        pic->SetSprite(E().resources().LoadSprite("Test/blue"));
        pic->SetSize(c.size);
        pic->SetRotation(c.degrees);
        pic->SetAnchoredPosition({-660, 0});
        RgbImage img = E().Capture(1080, 1920, {});
        EXPECT_LT(At(img, c.inkX, 960).r, 60);
        EXPECT_GT(At(img, c.inkX, 1060).r, 240);   // beside it, background
        pic->SetActive(false);
    }
}

TEST_F(RenderTest, ASlicedPictureDrawsItsMiddleUnblendedOnlyWhereEveryPixelItReadsIsOpaque) {
    // A picture with a half-transparent ring round an opaque middle, sliced 16 pixels in. The
    // middle slice reads one pixel past its edge (filtering), so it replaces what lies under it
    // only when the ring is at most 15 pixels wide; a large picture is not looked into.
    struct Case {
        const char* what;
        int size, ring;
        bool unblended;
    };
    const Case cases[] = {
        {"a narrow ring", 64, 8, true},
        {"a ring one pixel inside the slice", 64, 15, true},
        {"a ring as wide as the slice", 64, 16, false},
        {"a ring past the middle", 64, 40, false},
        {"a large picture", 640, 8, false},
    };
    const double middle = (400.0 - 32) * (400.0 - 32) / (1080.0 * 1920);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = "Test/ring" + std::to_string(c.size) + "_" + std::to_string(c.ring);
        SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, c.size, c.size, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 0, 0, 200, 128));
        SDL_Rect inner{c.ring, c.ring, c.size - 2 * c.ring, c.size - 2 * c.ring};
        if (inner.w > 0) SDL_FillRect(px, &inner, SDL_MapRGBA(px->format, 0, 160, 0, 255));
        IMG_SavePNG(px, (content_ + "/" + name + ".png").c_str());
        SDL_FreeSurface(px);
        auto* panel = Add<Image>(name);
        panel->SetSprite(E().resources().LoadSprite(name));
        panel->SetSlice(c.size == 64 ? 16 : 160);
        if (c.size != 64) panel->SetLocalScale({0.1f, 0.1f, 1});
        panel->SetSize(c.size == 64 ? Vec2{400, 400} : Vec2{4000, 4000});
        for (int pass = 0; pass < 2; ++pass) E().Screenshot();   // the first draw decodes the picture
        DrawnArea drawn = D().LastDrawn();
        EXPECT_NEAR(drawn.opaque, 1 + (c.unblended ? middle : 0), 0.002);   // the clear, and the middle
        RgbImage img = E().Screenshot();
        Rgb centre = At(img, img.width / 2, img.height / 2);
        if (c.ring * 2 < c.size) {   // the opaque green
            EXPECT_EQ(centre.r, 0);
            EXPECT_EQ(centre.g, 160);
        } else {                     // the white background through the half-transparent blue
            EXPECT_NEAR(centre.r, 127, 3);
        }
        panel->SetActive(false);
    }
}

TEST_F(RenderTest, AWhitePictureDrawsAsItsTintedRectangle) {
    // The same 16x16 white picture but for one dark corner pixel takes the ordinary picture path.
    platformtest::WriteSolidPng(content_ + "/Test/white.png", 16, 16, 255, 255, 255);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    static_cast<Uint8*>(s->pixels)[0] = 0;
    IMG_SavePNG(s, (content_ + "/Test/almost_white.png").c_str());
    SDL_FreeSurface(s);
    auto* under = Add<Image>("under");
    under->SetSprite(E().resources().LoadSprite("Test/blue"));
    under->SetSize({1080, 1920});
    auto* mask = Add<Image>("mask");
    mask->SetSize({700, 900});
    struct Case {
        Color tint;
        float turn;
    };
    const Case cases[] = {{{1, 0, 0, 0.5f}, 0}, {{0, 1, 0, 1}, 0}, {{1, 1, 0, 0.7f}, 30}, {{0.2f, 0.4f, 0.6f, 1}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        mask->SetColor(c.tint);
        mask->SetRotation(c.turn);
        RgbImage shots[2];
        for (int i = 0; i < 2; ++i) {
            mask->SetSprite(E().resources().LoadSprite(i == 0 ? "Test/white" : "Test/almost_white"));
            E().Capture(540, 960, {});   // the first draw decodes the picture
            shots[i] = E().Capture(540, 960, {});
        }
        // Away from the stretched dark corner the two agree to the pixel.
        int differing = 0, tinted = 0;
        for (int y = 0; y < 960; y += 4)
            for (int x = 0; x < 540; x += 4) {
                Rgb a = At(shots[0], x, y), b = At(shots[1], x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
                if (a.b < 250) ++tinted;
            }
        EXPECT_LT(differing, 160) << "only near the corner";
        EXPECT_GT(tinted, 5000);
        Rgb mid = At(shots[0], 270, 480), same = At(shots[1], 270, 480);
        EXPECT_EQ(mid.r, same.r);
        EXPECT_EQ(mid.g, same.g);
        EXPECT_EQ(mid.b, same.b);
    }
}

TEST_F(RenderTest, APictureDrawnSmallKeepsFewerPixelsAveragedWithoutDarkFringes) {
    // Columns alternate opaque red and transparent black.
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = static_cast<uint8_t*>(stripes->pixels) + y * stripes->pitch + x * 4;
            p[0] = x % 2 ? 0 : 255; p[1] = 0; p[2] = 0; p[3] = x % 2 ? 0 : 255;
        }
    IMG_SavePNG(stripes, (content_ + "/Test/stripes.png").c_str());
    SDL_FreeSurface(stripes);
    const Sprite* sp = E().resources().LoadSprite("Test/stripes");
    auto* img = Add<Image>("img");
    img->SetSprite(sp);

    img->SetSize({16, 16});   // a quarter of its pixels per side
    Rgb mid = At(E().Capture(1080, 1920, {}), 540, 960);
    EXPECT_EQ(sp->textureDetail, 0.25f);
    EXPECT_GT(mid.r, 245);          // half-covered red over white, not a darkened red
    EXPECT_NEAR(mid.g, 128, 12);

    img->SetSize({64, 64});   // drawn at its size: made again with every pixel
    RgbImage big = E().Capture(1080, 1920, {});
    EXPECT_EQ(sp->textureDetail, 1.f);
    EXPECT_GT(At(big, 540 - 32 + 10, 960).r, 245);
    EXPECT_GT(At(big, 540 - 32 + 10, 960).g + At(big, 540 - 32 + 11, 960).g, 200);   // one of two columns is white
}

TEST_F(RenderTest, TextGrowingFrameByFrameIsDrawnScaledAndLaidOutAgainOnceItSettles) {
    auto* label = Add<Text>("label");
    label->SetSize({900, 200});
    label->SetFontSize(60);
    label->SetColor({0, 0, 0, 1});
    label->SetText("Growing label");
    auto inkWidth = [](const RgbImage& img) {
        int lo = img.width, hi = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (At(img, x, y).r < 128) { lo = std::min(lo, x); hi = std::max(hi, x); }
        return hi - lo;
    };
    const int rest = inkWidth(E().Capture(1080, 1920, {}));
    ASSERT_GT(rest, 100);
    label->SetLocalScale({1.5f, 1.5f, 1});
    RgbImage growing = E().Capture(1080, 1920, {});   // the next frame: the last texture, scaled
    RgbImage settled = E().Capture(1080, 1920, {});   // the same size again: laid out at it
    RgbImage still = E().Capture(1080, 1920, {});
    EXPECT_NEAR(inkWidth(growing), rest * 1.5, rest * 0.08);
    EXPECT_NEAR(inkWidth(settled), rest * 1.5, rest * 0.08);
    EXPECT_NE(growing.pixels, settled.pixels);
    EXPECT_EQ(settled.pixels, still.pixels);
}

TEST_F(RenderTest, APlanAsksForPicturesAtTheShareTheFrameDrawsThemAtAndChangesNoPixelOfIt) {
    // A window's first frame is planned while the window opens: each picture is asked of the
    // decoder at the share of its pixels the frame will draw (540 pixels across a 1080 canvas),
    // labels are made without textures, and the frame drawn after it is the frame drawn without.
    struct Case {
        int w, h;
        Vec2 size;
        float share;
    } cases[] = {
        {400, 400, {200, 200}, 0.25f},
        {400, 400, {600, 600}, 0.75f},
        {400, 200, {400, 200}, 0.5f},
        {100, 100, {300, 300}, 1.f},   // drawn larger than it is: whole
    };
    std::vector<const Sprite*> sprites;
    float y = 700;
    for (const Case& c : cases) {
        std::string name = "Plan/p" + std::to_string(sprites.size());
        platformtest::WriteSolidPng(content_ + "/" + name + ".png", c.w, c.h, 30, static_cast<uint8_t>(40 * sprites.size()),
                                    200, 170);
        auto* img = Add<Image>(name);
        img->SetSprite(E().resources().LoadSprite(name));
        img->SetSize(c.size);
        img->SetAnchoredPosition({0, y});
        y -= c.size.y / 2 + 120;
        sprites.push_back(img->GetSprite());
    }
    auto* label = Add<Text>("label");
    label->SetSize({900, 200});
    label->SetFontSize(60);
    label->SetOutline(4, {0.2f, 0.1f, 0.6f, 1});
    label->SetColor({0, 0, 0, 1});
    label->SetText("Planned label");
    SoftwareTarget soft(540, 960);
    SDL_Renderer* target = soft.renderer;
    ASSERT_NE(target, nullptr);
    RgbImage unplanned = Renderer(target, false).RenderToImage(Root(), 540, 960, {1080, 1920}, {});
    ASSERT_GT(InkPixels(unplanned), 1000);
    // That renderer is gone with its textures: the pictures decode again for the next one.
    Renderer(nullptr, false).Plan(Root(), 540, 960, {1080, 1920});
    for (size_t i = 0; i < sprites.size(); ++i) {
        ASSERT_TRUE(sprites[i]->pending) << i;
        EXPECT_EQ(sprites[i]->pending->detail, cases[i].share) << i;
        EXPECT_FALSE(sprites[i]->texture) << i;
    }
    RgbImage planned = Renderer(target, false).RenderToImage(Root(), 540, 960, {1080, 1920}, {});
    EXPECT_EQ(planned.pixels, unplanned.pixels);
}

TEST_F(RenderTest, ACountersFiguresGoOnceAFrameLeavesThemOutWhileOtherTextsStay) {
    // A counter shows a new figure each frame: each figure's texture goes at the end of the first
    // frame that does not draw it, one another label still draws stays, and a text that stood
    // for a while before its label moved on stays for when it comes back.
    SoftwareTarget soft(64, 64);
    SDL_Renderer* target = soft.renderer;
    ASSERT_NE(target, nullptr);
    {
        MakeBudget budget;
        TextCache cache(target, budget);
        auto* counter = Add<Text>("counter");
        auto* twin = Add<Text>("twin");       // shows the counter's first figure a frame longer
        auto* title = Add<Text>("title");     // stands for a while, then changes
        auto* probe = Add<Text>("probe");     // asks for old texts again afterwards
        for (Text* t : {counter, twin, title, probe}) {
            t->SetFontSize(30);
            t->SetSize({300, 60});
        }
        title->SetText("Title");
        uint64_t frame = 0;
        auto draw = [&](Text* t) { return cache.Get(*t, 1.f, {300, 60}, frame).entry; };
        for (int n = 0; n < 30; ++n, ++frame) {
            counter->SetText(std::to_string(n));
            ASSERT_NE(draw(counter), nullptr);
            if (n <= 1) {
                twin->SetText("0");
                TextCache::Entry* e = draw(twin);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->made, 0u);   // still drawn by the twin: kept
            }
            ASSERT_NE(draw(title), nullptr);
            cache.EndFrame(frame, false);
        }
        title->SetText("Other");
        ASSERT_NE(draw(title), nullptr);
        cache.EndFrame(frame++, false);
        // Asked again later: which came from the cache (made then) and which were made anew.
        struct Case {
            const char* text;
            bool kept;
        } cases[] = {{"29", true}, {"28", false}, {"5", false}, {"0", false}, {"1", false}, {"Title", true}};
        for (const Case& c : cases) {
            probe->SetText(c.text);
            TextCache::Entry* e = draw(probe);
            ASSERT_NE(e, nullptr) << c.text;
            EXPECT_EQ(e->made < frame, c.kept) << c.text;
        }
    }
}

TEST_F(RenderTest, LabelsNotDrawnForTwoSecondsGoButForTheLatestMegabyte) {
    // At each look for unseen textures, labels left out for two seconds go, the most recently
    // drawn kept while they fit in a megabyte; labels still drawn, and those made ahead for a
    // popup, stay whatever their number.
    SoftwareTarget soft(64, 64);
    SDL_Renderer* target = soft.renderer;
    ASSERT_NE(target, nullptr);
    {
        MakeBudget budget;
        TextCache cache(target, budget);
        struct Case {
            const char* text;
            int fontSize;
            uint64_t lastDrawn;   // frame; kNow: every frame
            bool ahead, kept;
        };
        constexpr uint64_t kNow = ~0ull;
        const Case cases[] = {
            {"Large label A", 106, 0, false, false},
            {"Large label B", 106, 1, false, false},
            {"Large label C", 106, 2, false, true},
            {"Large label D", 106, 3, false, true},
            {"small", 20, 0, false, true},            // still fits beside the latest two
            {"Large label E", 106, 0, true, true},    // made ahead
            {"Large label F", 106, kNow, false, true},
        };
        std::vector<Text*> labels;
        for (const Case& c : cases) {
            auto* t = Add<Text>(c.text);
            t->SetFontSize(c.fontSize);
            t->SetSize({1000, 200});
            t->SetWrap(false);
            t->SetText(c.text);
            labels.push_back(t);
        }
        for (uint64_t frame = 0; frame <= 240; ++frame) {
            for (size_t i = 0; i < labels.size(); ++i)
                if (cases[i].lastDrawn == frame || cases[i].lastDrawn == kNow) {
                    ASSERT_NE(cache.Get(*labels[i], 1.f, {1000, 200}, frame, cases[i].ahead).entry, nullptr);
                }
            cache.EndFrame(frame, frame % 60 == 0);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            const Case& c = cases[i];
            TextCache::Entry* e = cache.Get(*labels[i], 1.f, {1000, 200}, 241).entry;
            ASSERT_NE(e, nullptr) << c.text;
            const size_t bytes = static_cast<size_t>(e->w) * static_cast<size_t>(e->h) * 4;
            if (c.fontSize > 50) {
                EXPECT_TRUE(bytes > 350'000 && bytes < 500'000) << c.text << ": " << bytes;   // two fit, not three
            }
            EXPECT_EQ(e->made < 241, c.kept) << c.text;
        }
    }
}

TEST_F(RenderTest, ALabelDrawsTheSameWhicheverFrameMadeItsTexture) {
    // A label whose texture was made a frame early at nearly its size (a growing popup, or a
    // window frame whose budget ran out) draws as one made at its settled size.
    auto* label = Add<Text>("label");
    label->SetSize({900, 200});
    label->SetFontSize(60);
    label->SetOutline(4, {0.2f, 0.1f, 0.6f, 1});
    label->SetColor({0, 0, 0, 1});
    label->SetWrap(false);
    label->SetText("Settled label");
    SoftwareTarget soft(1080, 1920);
    SDL_Renderer* target = soft.renderer;
    ASSERT_NE(target, nullptr);
    {
        Renderer fresh(target, false), early(target, false);
        RgbImage want = fresh.RenderToImage(Root(), 1080, 1920, {1080, 1920}, {});
        ASSERT_GT(InkPixels(want), 1000);
        for (float s : {1.006f, 0.995f}) {   // the same font pixel size as at rest
            label->SetLocalScale({s, s, 1});
            early.RenderToImage(Root(), 1080, 1920, {1080, 1920}, {});
            label->SetLocalScale({1, 1, 1});
            early.RenderToImage(Root(), 1080, 1920, {1080, 1920}, {});
            EXPECT_EQ(early.RenderToImage(Root(), 1080, 1920, {1080, 1920}, {}).pixels, want.pixels) << s;
        }
    }
}

TEST_F(RenderTest, WindowFramesShowLabelsAsTheBudgetAllowsAndEndAsTheScreenshot) {
    // Labels past a window frame's share of texture making show from a later frame, at least one
    // a frame, and once all show the frame is the screenshot; a text shown before shows at once.
    D().Draw(Root(), true);
    const int kCount = 40;
    std::vector<Text*> labels;
    for (int i = 0; i < kCount; ++i) {
        auto* t = Add<Text>("t" + std::to_string(i));
        t->SetSize({250, 80});
        t->SetFontSize(36 + i % 7);
        t->SetOutline(3, {0.3f, 0.1f, 0.5f, 1});
        t->SetColor({0, 0, 0, 1});
        t->SetText("Label " + std::to_string(1000 + i));
        t->SetAnchoredPosition({-400.f + static_cast<float>(i % 4) * 260.f, 800.f - static_cast<float>(i / 4) * 150.f});
        labels.push_back(t);
    }
    for (int frame = 0; frame < kCount; ++frame) D().Draw(Root(), true);
    RgbImage settled = D().ReadBack();
    labels[0]->SetText("Label 2000");
    for (int frame = 0; frame < kCount; ++frame) D().Draw(Root(), true);
    EXPECT_NE(settled.pixels, D().ReadBack().pixels);
    EXPECT_EQ(D().ReadBack().pixels, E().Screenshot().pixels);
    labels[0]->SetText("Label 1000");
    D().Draw(Root(), true);
    EXPECT_EQ(D().ReadBack().pixels, settled.pixels);
}

TEST_F(RenderTest, LabelsMadeAheadShowInAGrowingPopupsFirstFrameAndGoWhenForgotten) {
    // A popup's title made ahead over idle frames shows in the popup's first frame, drawn as the
    // screenshot draws it, though new labels before it took the frame's budget; without the
    // preparation, or once it is forgotten, the title waits for a later frame. One prepared just
    // after the screen before forgot its own is made again once those are dropped.
    enum class Ahead { None, Prepared, Forgotten, PreparedAfterForgetting };
    for (Ahead ahead : {Ahead::None, Ahead::Prepared, Ahead::Forgotten, Ahead::PreparedAfterForgetting}) {
        SCOPED_TRACE(static_cast<int>(ahead));
        auto* popup = Add<Node>("popup");
        auto* panel = Add<CanvasGroup>("panel", popup);
        auto* title = Add<Text>("title", panel);
        title->SetSize({900, 160});
        title->SetFontSize(70);
        title->SetOutline(4, {0.3f, 0.1f, 0.5f, 1});
        title->SetColor({0, 0, 0, 1});
        const std::string round = std::to_string(static_cast<int>(ahead));   // texts no earlier round made
        title->SetText("Popup title " + round);
        title->SetAnchoredPosition({0, -560});
        panel->SetAlpha(0);
        panel->SetLocalScale(Vec3(0.f));
        popup->SetActive(false);
        D().Draw(Root(), true);
        if (ahead == Ahead::PreparedAfterForgetting) D().ForgetPrepared();
        if (ahead != Ahead::None) D().Prepare(*popup, panel, {1.5f, 1.f});
        for (int frame = 0; frame < 10; ++frame) D().Draw(Root(), true);
        if (ahead == Ahead::Forgotten) D().ForgetPrepared();
        if (ahead == Ahead::Forgotten || ahead == Ahead::PreparedAfterForgetting)
            for (int frame = 0; frame < 61; ++frame) D().Draw(Root(), true);   // past a look for unseen textures
        std::vector<Node*> crowd;   // new labels drawn before the popup in its first frame
        for (int i = 0; i < 80; ++i) {
            auto* t = Add<Text>("crowd" + std::to_string(i));
            t->SetSize({250, 60});
            t->SetFontSize(36 + i % 7);
            t->SetOutline(3, {0.3f, 0.1f, 0.5f, 1});
            t->SetColor({0, 0, 0, 1});
            t->SetText("Crowd " + round + std::to_string(1000 + i));
            t->SetAnchoredPosition({-400.f + static_cast<float>(i % 4) * 260.f, 900.f - static_cast<float>(i / 4) * 40.f});
            t->SetAsFirstSibling();
            crowd.push_back(t);
        }
        popup->SetActive(true);
        panel->SetAlpha(1);
        panel->SetLocalScale(Vec3(1.5f));
        D().Draw(Root(), true);
        auto bottom = [](const RgbImage& img) {
            return std::vector<uint8_t>(img.pixels.begin() + static_cast<long>(img.pixels.size() / 2), img.pixels.end());
        };
        const RgbImage first = D().ReadBack();
        const std::vector<uint8_t> shot = bottom(E().Screenshot());
        ASSERT_TRUE(std::any_of(shot.begin(), shot.end(), [](uint8_t v) { return v < 128; }));
        if (ahead == Ahead::Prepared || ahead == Ahead::PreparedAfterForgetting) EXPECT_EQ(bottom(first), shot);
        else EXPECT_EQ(InkPixels(RgbImage{first.width, first.height / 2, bottom(first)}), 0);
        panel->SetLocalScale(Vec3(1.f));
        for (int frame = 0; frame < 3; ++frame) D().Draw(Root(), true);
        EXPECT_EQ(bottom(D().ReadBack()), bottom(E().Screenshot()));
        popup->DestroyImmediate();
        for (Node* t : crowd) t->DestroyImmediate();
    }
}

// One line of each language of the game.
const char* const kFiveLanguages[] = {
    "Dress up and shine",               // English
    "Thay \xc4\x91\xe1\xbb\x93 v\xc3\xa0 t\xe1\xbb\x8f" "a s\xc3\xa1ng",   // Vietnamese: Thay đồ và tỏa sáng
    "\xe6\x8d\xa2\xe8\xa3\x85\xe9\x97\xaa\xe8\x80\x80",               // Chinese: 换装闪耀
    "\xd0\x9f\xd0\xb5\xd1\x80\xd0\xb5\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xb2\xd0\xb0\xd0\xb9\xd1\x81\xd1\x8f",   // Russian: Переодевайся
    "\xe0\xa4\xb8\xe0\xa4\x9c\xe0\xa5\x87\xe0\xa4\x82 \xe0\xa4\x94\xe0\xa4\xb0 \xe0\xa4\x9a\xe0\xa4\xae\xe0\xa4\x95\xe0\xa5\x87\xe0\xa4\x82",   // Hindi: सजें और चमकें
};

TEST_F(RenderTest, TextOfEachLanguageIsMeasuredAndDrawn) {
    for (const char* line : kFiveLanguages) {
        SCOPED_TRACE(line);
        auto* t = Add<Text>("t");
        t->SetSize({1000, 200});
        t->SetText(line);
        t->SetFontSize(60);
        t->SetWrap(false);
        Vec2 pref = t->PreferredSize();
        EXPECT_GT(pref.x, 150);
        EXPECT_GT(pref.y, 50);
        RgbImage img = E().Capture(1080, 1920, {});
        EXPECT_GT(InkPixels(img), 800);
        t->DestroyImmediate();
    }
}

TEST_F(RenderTest, FacesFollowTheScriptOfEachRun) {
    using textlayout::Face;
    auto lay = textlayout::Shape("Hindi \xe0\xa4\xb9\xe0\xa4\xbf\xe0\xa4\xa8\xe0\xa5\x8d\xe0\xa4\xa6\xe0\xa5\x80 \xe4\xb8\xad\xe6\x96\x87", 40, false, 0);
    ASSERT_EQ(lay.lines.size(), 1u);
    std::vector<Face> faces;
    for (auto& r : lay.lines[0].runs) faces.push_back(r.face);
    ASSERT_GE(faces.size(), 3u);
    EXPECT_EQ(faces.front(), Face::Latin);
    EXPECT_EQ(faces[1], Face::Devanagari);
    EXPECT_EQ(faces.back(), Face::Cjk);
}

TEST_F(RenderTest, ShapedDevanagariClusterIsNarrowerThanItsLettersOneByOne) {
    ASSERT_TRUE(textlayout::ShapingAvailable()) << "SDL_ttf without HarfBuzz";
    using textlayout::Face;
    // क्षि: ka + virama + ssa + vowel sign i, which shapes into one conjunct with its matra.
    const std::string letters[] = {"\xe0\xa4\x95", "\xe0\xa5\x8d", "\xe0\xa4\xb7", "\xe0\xa4\xbf"};
    int apart = 0;
    std::string cluster;
    for (const auto& l : letters) {
        apart += textlayout::MeasureRun(l, Face::Devanagari, 64, false);
        cluster += l;
    }
    int shaped = textlayout::MeasureRun(cluster, Face::Devanagari, 64, false);
    EXPECT_GT(shaped, 0);
    EXPECT_LT(shaped, apart);
}

TEST_F(RenderTest, TextAtManySizesMeasuresAndDrawsAlikeThroughResizedFonts) {
    // Many sizes, outlined (two fonts a run) and plain, in three scripts, through fonts resized
    // from one size to the next; the first size again afterwards, and through fonts opened
    // afresh, gives the same width and the same pixels.
    using textlayout::Face;
    const std::string line = "Fit \xe0\xa4\xb9\xe0\xa4\xbf \xe4\xb8\xad";
    auto draw = [&](int px) {
        textlayout::Layout lay = textlayout::Shape(line, px, true, 0);
        SDL_Surface* s = textlayout::Render(lay, true, 3, HAlign::Center);
        EXPECT_NE(s, nullptr) << px;
        std::vector<uint8_t> pixels;
        if (s) {
            for (int y = 0; y < s->h; ++y) {
                const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                pixels.insert(pixels.end(), row, row + s->w * 4);
            }
            SDL_FreeSurface(s);
        }
        return pixels;
    };
    const int width = textlayout::MeasureRun("Fit", Face::Latin, 30, false);
    const std::vector<uint8_t> first = draw(30);
    for (int px = 31; px < 71; ++px) {
        EXPECT_GT(textlayout::MeasureRun("Fit", Face::Latin, px, false), 0) << px;
        EXPECT_FALSE(draw(px).empty()) << px;
    }
    textlayout::ClearCache();   // the shapes again, through the fonts resized back
    EXPECT_EQ(textlayout::MeasureRun("Fit", Face::Latin, 30, false), width);
    EXPECT_EQ(draw(30), first);
    textlayout::ReleaseFonts();   // and through fonts opened at that size
    EXPECT_EQ(textlayout::MeasureRun("Fit", Face::Latin, 30, false), width);
    EXPECT_EQ(draw(30), first);
}

TEST_F(RenderTest, LongTextWrapsInsideItsRect) {
    auto* t = Add<Text>("t");
    t->SetSize({400, 600});
    t->SetFontSize(40);
    t->SetText("A long line of text that has to wrap over several lines to fit");
    Vec2 wrapped = t->PreferredSize();
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.y, 2.5f * 40);
    t->SetWrap(false);
    Vec2 single = t->PreferredSize();
    EXPECT_GT(single.x, 400);
    EXPECT_LT(single.y, 2 * 40 * 1.5f);
    // Chinese wraps between characters, with no spaces at all.
    t->SetWrap(true);
    t->SetText("\xe6\x8d\xa2\xe8\xa3\x85\xe9\x97\xaa\xe8\x80\x80\xe6\x8d\xa2\xe8\xa3\x85\xe9\x97\xaa\xe8\x80\x80\xe6\x8d\xa2\xe8\xa3\x85\xe9\x97\xaa\xe8\x80\x80\xe6\x8d\xa2\xe8\xa3\x85");
    EXPECT_LE(t->PreferredSize().x, 400);
    EXPECT_GT(t->PreferredSize().y, 80);
}

TEST_F(RenderTest, ShrinkToFitKeepsALongLabelInsideItsRect) {
    auto* t = Add<Text>("t");
    t->SetSize({300, 80});
    t->SetAnchoredPosition({0, 0});
    t->SetFontSize(80);
    t->SetWrap(false);
    t->SetColor({0, 0, 0, 1});
    t->SetText("Supercalifragilistic");
    t->SetShrinkToFit(true);
    RgbImage img = E().Capture(1080, 1920, {});
    // No ink left or right of the rect (canvas x 390..690).
    int outside = 0;
    for (int y = 900; y < 1020; ++y)
        for (int x : {350, 370, 710, 730})
            if (At(img, x, y).r < 200) ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_GT(InkPixels(img), 300);
}

TEST_F(RenderTest, AShrinkToFitLabelThatFitsIsMadeOnceWhateverItsBoxAndOneThatDoesNotFitsEachBox) {
    // A button pulsing a little changes its label's box by a pixel a frame at the same font size
    // (23 px): a text that fits needs no new texture for it, one that does not still shrinks to
    // each box (100, 99 and 98 px wide).
    const float scales[] = {0.5f, 0.497f, 0.4925f, 0.5f};
    for (bool fits : {true, false}) {
        SCOPED_TRACE(fits);
        MakeBudget budget;
        TextCache cache(nullptr, budget);
        auto* t = Add<Text>("t");
        t->SetSize({200, 90});
        t->SetFontSize(46);
        t->SetBold(true);
        t->SetOutline(4, {0.7f, 0.3f, 0.5f, 1});
        t->SetShrinkToFit(true);
        t->SetText(fits ? "Claim x2" : "Claim twice the reward");
        uint64_t frame = 1;
        for (float s : scales) {
            cache.Get(*t, s, t->RectSize(), frame++);   // the size changed: the last texture stands in
            TextCache::Found f = cache.Get(*t, s, t->RectSize(), frame++);
            ASSERT_NE(f.entry, nullptr);
            EXPECT_LE(f.entry->layoutW, static_cast<int>(std::floor(200 * s)));
        }
        EXPECT_EQ(cache.Held(), fits ? 1u : 3u);
        t->DestroyImmediate();
    }
}

TEST_F(RenderTest, OutlineSurroundsTheGlyphsEvenly) {
    auto* t = Add<Text>("t");
    t->SetSize({400, 300});
    t->SetFontSize(200);
    t->SetBold(true);
    t->SetText("I");
    t->SetColor({1, 0, 0, 1});
    t->SetOutline(12, {0, 0, 1, 1});
    RgbImage img = E().Capture(1080, 1920, {});
    // Bounding boxes of the red fill and of everything drawn (fill and blue outline).
    int fx0 = 1 << 30, fx1 = -1, fy0 = 1 << 30, fy1 = -1, ax0 = 1 << 30, ax1 = -1, ay0 = 1 << 30, ay1 = -1;
    for (int y = 700; y < 1220; ++y)
        for (int x = 300; x < 780; ++x) {
            Rgb p = At(img, x, y);
            bool red = p.r > 200 && p.g < 60 && p.b < 60;
            bool ink = p.g < 200;
            if (red) { fx0 = std::min(fx0, x); fx1 = std::max(fx1, x); fy0 = std::min(fy0, y); fy1 = std::max(fy1, y); }
            if (ink) { ax0 = std::min(ax0, x); ax1 = std::max(ax1, x); ay0 = std::min(ay0, y); ay1 = std::max(ay1, y); }
        }
    ASSERT_GT(fx1, fx0);
    ASSERT_GT(ax1, ax0);
    // The outline is as wide on the left as on the right, and above as below.
    EXPECT_NEAR(fx0 - ax0, ax1 - fx1, 2);
    EXPECT_NEAR(fy0 - ay0, ay1 - fy1, 2);
    EXPECT_GE(fx0 - ax0, 8);
}

namespace {

// Draws one flat triangle over its rect's left half, through the painting hook.
class Wedge : public Node {
public:
    using Node::Node;
    void Paint(Painter& out) const override {
        Color c{0, 0, 0, 1};
        DrawVertex v[3] = {{{-100, -100}, {0, 0}, c}, {{0, 100}, {0, 0}, c}, {{0, -100}, {0, 0}, c}};
        int idx[3] = {0, 1, 2};
        out.Triangles(nullptr, v, 3, idx, 3);
    }
};

// A picture as a quad of its own: top-left, top-right, bottom-right, bottom-left (local y up).
class Card : public Node {
public:
    using Node::Node;
    const Sprite* picture = nullptr;
    void Paint(Painter& out) const override {
        Color c{1, 1, 1, 1};
        DrawVertex v[4] = {{{-100, 100}, {0, 0}, c}, {{100, 100}, {1, 0}, c}, {{100, -100}, {1, 1}, c},
                           {{-100, -100}, {0, 1}, c}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        out.Triangles(picture, v, 4, idx, 6);
    }
};

}  // namespace

TEST_F(RenderTest, TurnedAndMirroredPicturesKeepTheirOrientation) {
    // Top half red, bottom half blue.
    SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect top{0, 0, 64, 32}, bottom{0, 32, 64, 32};
    SDL_FillRect(two, &top, SDL_MapRGBA(two->format, 255, 0, 0, 255));
    SDL_FillRect(two, &bottom, SDL_MapRGBA(two->format, 0, 0, 255, 255));
    IMG_SavePNG(two, (content_ + "/Test/two.png").c_str());
    SDL_FreeSurface(two);
    const Sprite* sp = E().resources().LoadSprite("Test/two");
    auto* img = Add<Image>("img");
    img->SetSprite(sp);
    img->SetSize({200, 200});
    auto* card = Add<Card>("card");
    card->picture = sp;
    card->SetSize({200, 200});
    card->SetAnchoredPosition({0, 500});

    struct Case {
        const char* what;
        float rotation;
        Vec3 scale;
        Vec2 redAt;   // canvas offset from the centre where the red half shows; blue is opposite
    };
    const Case cases[] = {
        {"upright", 0, {1, 1, 1}, {0, 50}},
        {"a quarter turn anticlockwise", 90, {1, 1, 1}, {-50, 0}},
        {"upside down by scale", 0, {1, -1, 1}, {0, -50}},
        {"mirrored and turned", 90, {-1, 1, 1}, {-50, 0}},
        {"turned 30 degrees", 30, {1, 1, 1}, {-25, 43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Node* n : {static_cast<Node*>(img), static_cast<Node*>(card)}) {
            n->SetRotation(c.rotation);
            n->SetLocalScale(c.scale);
        }
        RgbImage shot = E().Capture(1080, 1920, {});
        for (int y0 : {960, 460}) {   // the image, then the card above it
            Rgb red = At(shot, 540 + static_cast<int>(c.redAt.x), y0 - static_cast<int>(c.redAt.y));
            Rgb blue = At(shot, 540 - static_cast<int>(c.redAt.x), y0 + static_cast<int>(c.redAt.y));
            EXPECT_GT(red.r, 240) << "at y " << y0;
            EXPECT_LT(red.b, 15) << "at y " << y0;
            EXPECT_GT(blue.b, 240) << "at y " << y0;
            EXPECT_LT(blue.r, 15) << "at y " << y0;
        }
    }
}

TEST_F(RenderTest, SelfDrawnNodesDrawTheirTrianglesInTheirOwnSpace) {
    auto* w = Add<Wedge>("wedge");
    w->SetSize({200, 200});
    w->SetAnchoredPosition({200, 0});
    w->SetLocalScale({2, 2, 1});
    RgbImage img = E().Capture(1080, 1920, {});
    // Node at canvas (740, 960), scaled 2: the wedge spans x 540..740, y 760..1160.
    EXPECT_LT(At(img, 720, 1100).r, 30);    // inside, near the right edge's bottom
    EXPECT_GT(At(img, 560, 800).r, 220);    // above the slanted edge
    EXPECT_GT(At(img, 760, 960).r, 220);    // right of the node's centre: nothing drawn
}

TEST_F(RenderTest, ReleasedSpriteTextureIsRemadeFromNewPixels) {
    // A game-made picture whose pixels change, as the photo studio's.
    Sprite own;
    MakeOwn(own, "own", 8, {255, 0, 0, 255});
    auto* img = Add<Image>("img");
    img->SetSprite(&own);
    img->SetSize({400, 400});
    EXPECT_GT(At(E().Capture(1080, 1920, {}), 540, 960).r, 240);
    SDL_FillRect(own.surface, nullptr, SDL_MapRGBA(own.surface->format, 0, 0, 255, 255));
    D().ReleaseTexture(own);
    EXPECT_EQ(own.texture, nullptr);
    Rgb now = At(E().Capture(1080, 1920, {}), 540, 960);
    EXPECT_LT(now.r, 15);
    EXPECT_GT(now.b, 240);
    D().ReleaseTexture(own);   // before the sprite goes
    img->SetSprite(nullptr);
    SDL_FreeSurface(own.surface);
}

TEST_F(RenderTest, AWideTurnedPictureShowsOnlyItsOwnPixelsInTheSoftwareRenderer) {
    // A 512-pixel picture turned and drawn over a thousand pixels: as two triangles the software
    // renderer's texel arithmetic overflows and reads outside the picture.
    Sprite own;
    MakeOwn(own, "wide", 512, {0, 200, 0, 255});
    auto* img = Add<Image>("img");
    img->SetSprite(&own);
    img->SetSize({1000, 1000});
    img->SetRotation(30);
    RgbImage shot = E().Capture(1536, 2048, {});
    int wrong = 0;
    for (int dy = -400; dy <= 400; dy += 40)
        for (int dx = -400; dx <= 400; dx += 40) {
            if (dx * dx + dy * dy > 400 * 400) continue;
            Rgb p = At(shot, 768 + dx, 1024 + dy);
            if (p.r > 20 || p.g < 180 || p.b > 20) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    D().ReleaseTexture(own);
    img->SetSprite(nullptr);
    SDL_FreeSurface(own.surface);
}

TEST_F(RenderTest, EdgeContentDrawsInsideTheSafeAreaAndCoverPicturesFillTheirRect) {
    // A stretched blue background, and a red corner square 100 units in from the safe area's
    // top-left; the inset is 200 units at the top and 100 at the left.
    auto* bg = Add<Image>("bg");
    bg->SetSprite(E().resources().LoadSprite("Test/blue"));
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSizeDelta({0, 0});
    bg->SetCover(true);
    auto* corner = Add<Image>("corner");
    corner->SetSprite(E().resources().LoadSprite("Test/red"));
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    corner->SetInSafeArea(true);
    corner->SetSize({100, 100});
    Root().SetSafeInsets({200, 0, 100, 0});

    RgbImage img = E().Capture(1080, 1920, {});
    EXPECT_GT(At(img, 150, 250).r, 240);   // inside the square
    EXPECT_LT(At(img, 150, 250).b, 15);
    EXPECT_GT(At(img, 50, 50).b, 240);     // the background fills under the inset
    EXPECT_GT(At(img, 1070, 1910).b, 240);
}

TEST_F(RenderTest, ACoverScaledNodeIsDrawnAndTappedWhereNodeMathsPutsIt) {
    // A 540x800 box on the 1080x1920 canvas covers it at 2.4 times; a 50-unit square 100 units
    // right of and above its middle is drawn 120 pixels wide, its middle 240 pixels off the centre.
    auto* box = Add<Node>("box");
    box->SetSize({540, 800});
    box->SetCoverScale(true);
    auto* sq = Add<Image>("sq", box);
    sq->SetSprite(E().resources().LoadSprite("Test/red"));
    sq->SetSize({50, 50});
    sq->SetAnchoredPosition({100, 100});
    RgbImage img = E().Capture(1080, 1920, {});
    EXPECT_GT(At(img, 540 + 240, 960 - 240).r, 240);
    EXPECT_GT(At(img, 540 + 240 + 55, 960 - 240 - 55).r, 240);   // inside only when scaled
    EXPECT_GT(At(img, 540 + 240 + 65, 960 - 240).g, 240);        // white beyond its edge
    EXPECT_EQ(D().HitTest(Root(), C({240 + 55, 240})), sq);
    EXPECT_NE(D().HitTest(Root(), C({240 + 65, 240})), sq);
}

TEST_F(RenderTest, ASlicedPanelAtAnOddScaleHasNoSeams) {
    auto* bg = Add<Image>("bg");
    bg->SetSprite(E().resources().LoadSprite("Test/blue"));
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSizeDelta({0, 0});
    auto* panel = Add<Image>("panel");
    panel->SetSprite(E().resources().LoadSprite("Test/red"));
    panel->SetSlice(20);
    panel->SetSize({301.3f, 301.3f});
    panel->SetAnchoredPosition({0.37f, 0.61f});

    RgbImage img = E().Capture(1000, 1778, {});   // 0.926 pixels a unit: slice edges fall between pixels
    int cx = img.width / 2, cy = img.height / 2, half = 130;
    int seams = 0;
    for (int d = -half; d <= half; ++d) {
        if (At(img, cx + d, cy).b > 100) ++seams;   // the blue background showing through
        if (At(img, cx, cy + d).b > 100) ++seams;
    }
    EXPECT_EQ(seams, 0);
}

TEST_F(RenderTest, WindowFramesShowPicturesAsTheyAreReadyAndEndAsTheScreenshot) {
    // A window frame does not wait for pictures: each shows from the frame its pixels are ready
    // (decoded and averaged on the workers, or, with none, on the spot as far as the frame's
    // budget goes, at least one a frame). Once all show, the frame is the screenshot.
    const int kCount = 40;
    D().Draw(Root(), true);   // the first frame draws everything whatever it costs; later ones spread
    for (bool workers : {true, false}) {
        SCOPED_TRACE(workers ? "workers" : "no workers");
        std::optional<PictureDecoder> none;
        if (!workers) none.emplace(0);
        auto* grid = Add<Node>(workers ? "grid" : "grid0");
        std::vector<Rgb> colour;
        for (int i = 0; i < kCount; ++i) {
            colour.push_back({10 + i * 6, workers ? 150 : 60, 250 - i * 5});
            std::string name = std::string(workers ? "Grid/p" : "Grid0/p") + std::to_string(100 + i);
            platformtest::WriteSolidPng(content_ + "/" + name + ".png", 256, 256, static_cast<uint8_t>(colour.back().r),
                                        static_cast<uint8_t>(colour.back().g), static_cast<uint8_t>(colour.back().b));
            auto* img = Add<Image>("p" + std::to_string(i), grid);
            img->SetSprite(E().resources().LoadSprite(name));
            img->SetSize({100, 100});
            img->SetAnchoredPosition({-420.f + static_cast<float>(i % 8) * 120.f, 600.f - static_cast<float>(i / 8) * 120.f});
        }
        auto shown = [&] {
            RgbImage frame = D().ReadBack();
            int n = 0;
            for (int i = 0; i < kCount; ++i) {
                Rgb got = At(frame, (540 - 420 + (i % 8) * 120) / 2, (960 - 600 + (i / 8) * 120) / 2);
                const Rgb& want = colour[static_cast<size_t>(i)];
                n += std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2;
            }
            return n;
        };
        D().Draw(Root(), true);
        int first = shown();
        if (!workers) {
            EXPECT_GE(first, 1);
        }
        int frames = 1;
        for (; shown() < kCount && frames < 2000; ++frames) {
            SDL_Delay(1);
            D().Draw(Root(), true);
        }
        EXPECT_EQ(shown(), kCount) << "after " << frames << " frames";
        RgbImage last = D().ReadBack();
        EXPECT_EQ(last.pixels, E().Screenshot().pixels);
        grid->SetActive(false);
    }
}

TEST_F(RenderTest, UnseenTexturesGoAfterTenSecondsButTheSmallOnesSeenLastStay) {
    // Each row: pictures of one size shown together, then hidden, and how many of them keep their
    // texture after ten seconds of frames (a couple of megabytes of small ones, the ones seen last).
    struct Case {
        const char* folder;
        int side, count, kept;
    } cases[] = {
        {"Big", 1024, 1, 0},      // four megabytes: goes
        {"Small", 64, 3, 3},      // 16 kB each: all stay
        {"Mid", 256, 12, 8},      // 256 kB each: eight fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        auto* group = Add<Node>(c.folder);
        std::vector<const Sprite*> sprites;
        for (int i = 0; i < c.count; ++i) {
            std::string name = std::string(c.folder) + "/p" + std::to_string(10 + i);
            platformtest::WriteSolidPng(content_ + "/" + name + ".png", c.side, c.side, 200, 40, 40);
            sprites.push_back(E().resources().LoadSprite(name));
            auto* img = Add<Image>(name, group);
            img->SetSprite(sprites.back());
            img->SetSize({static_cast<float>(c.side) * 2, static_cast<float>(c.side) * 2});   // drawn whole
        }
        // One picture a frame, so the later ones are seen last.
        for (auto& img : group->Children()) img->SetActive(false);
        for (auto& img : group->Children()) {
            img->SetActive(true);
            D().Draw(Root());
            img->SetActive(false);
        }
        for (const Sprite* s : sprites) ASSERT_NE(s->texture, nullptr);
        // Shown again while it has its texture: no decode is asked for.
        group->Children()[0]->SetActive(true);
        EXPECT_FALSE(sprites[0]->pending);
        group->Children()[0]->SetActive(false);
        for (int f = 0; f < 11 * 60; ++f) D().Draw(Root());
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(sprites[static_cast<size_t>(i)]->texture != nullptr, i >= c.count - c.kept) << i;
        if (c.kept == c.count) {
            // A kept texture serves its own share again; drawn smaller, the picture is made afresh
            // at that share, as it would be had its texture gone.
            SDL_Texture* kept = sprites[0]->texture;
            auto* same = static_cast<Image*>(group->Children()[0].get());
            same->SetActive(true);
            D().Draw(Root());
            EXPECT_EQ(sprites[0]->texture, kept);
            same->SetActive(false);
            for (int f = 0; f < 11 * 60; ++f) D().Draw(Root());
            ASSERT_NE(sprites[0]->texture, nullptr);
            same->SetSize({static_cast<float>(c.side), static_cast<float>(c.side)});   // half of each side
            same->SetActive(true);
            D().Draw(Root());
            EXPECT_EQ(sprites[0]->textureDetail, 0.5f);
            same->SetActive(false);
        }
        group->SetActive(false);
    }
}

TEST_F(RenderTest, AReplacedScreensLargePicturesGiveBackTheirTexturesWithTheNextFrame) {
    // The old screen's pictures, and whether each keeps its texture after the screen is replaced:
    // a large one the new screen does not show goes at once; one it draws too, one it shows still
    // transparent (a popup fading in), and a small one (icons come back soon), stay.
    enum class After { Gone, Drawn, Transparent };
    struct Case {
        const char* name;
        int side;
        After after;
        bool kept;
    } cases[] = {
        {"Old/large", 512, After::Gone, false},
        {"Old/shared", 512, After::Drawn, true},
        {"Old/small", 64, After::Gone, true},
        {"Old/fading", 512, After::Transparent, true},
    };
    auto* before = Add<Node>("before");
    auto* after = Add<Node>("after");
    std::vector<const Sprite*> sprites;
    for (const Case& c : cases) {
        platformtest::WriteSolidPng(content_ + "/" + c.name + ".png", c.side, c.side, 40, 200, 40);
        sprites.push_back(E().resources().LoadSprite(c.name));
        for (Node* screen : {before, after}) {
            if (screen == after && c.after == After::Gone) continue;
            auto* img = Add<Image>(c.name, screen);
            img->SetSprite(sprites.back());
            img->SetSize({static_cast<float>(c.side) * 2, static_cast<float>(c.side) * 2});   // drawn whole
            if (screen == after && c.after == After::Transparent) img->SetAlpha(0.f);
        }
    }
    after->SetActive(false);
    D().Draw(Root());
    for (const Sprite* s : sprites) ASSERT_NE(s->texture, nullptr);

    // Hidden without a screen change, they wait for their ten seconds.
    before->SetActive(false);
    D().Draw(Root());
    for (const Sprite* s : sprites) EXPECT_NE(s->texture, nullptr);

    before->SetActive(true);
    D().Draw(Root());
    before->SetActive(false);
    after->SetActive(true);
    E().ScreenChanged();
    D().Draw(Root());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sprites[i]->texture != nullptr, cases[i].kept) << cases[i].name;
    // Only that frame: the shared one, hidden later, waits again.
    after->SetActive(false);
    D().Draw(Root());
    EXPECT_NE(sprites[1]->texture, nullptr);

    // The small ones kept past their ten seconds (two megabytes of them) keep their place: a
    // screen change does not hand it to the small pictures it hid.
    auto* kept = Add<Node>("kept");
    std::vector<const Sprite*> old;
    for (int i = 0; i < 8; ++i) {
        std::string name = "Kept/p" + std::to_string(10 + i);
        platformtest::WriteSolidPng(content_ + "/" + name + ".png", 256, 256, 40, 40, 200);
        old.push_back(E().resources().LoadSprite(name));
        auto* img = Add<Image>(name, kept);
        img->SetSprite(old.back());
        img->SetSize({512, 512});
    }
    D().Draw(Root());
    kept->SetActive(false);
    for (int f = 0; f < 11 * 60; ++f) D().Draw(Root());
    for (const Sprite* s : old) ASSERT_NE(s->texture, nullptr);
    before->SetActive(true);
    D().Draw(Root());
    before->SetActive(false);
    E().ScreenChanged();
    D().Draw(Root());
    for (const Sprite* s : old) EXPECT_NE(s->texture, nullptr) << s->name;
    EXPECT_NE(sprites[2]->texture, nullptr);   // the small one just hidden waits its ten seconds
}

TEST_F(RenderTest, PicturesSharingAnAtlasDrawAsFromTexturesOfTheirOwn) {
    // A picture with a gradient of colour and alpha, drawn whole, sliced, at a quarter turn and
    // at 30 degrees, from a texture of its own and from an atlas's page.
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 48, 40, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            static_cast<uint32_t*>(px->pixels)[y * px->pitch / 4 + x] =
                SDL_MapRGBA(px->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 6), 90, static_cast<Uint8>(60 + x * 4));
    IMG_SavePNG(px, (content_ + "/Test/gradient.png").c_str());
    SDL_FreeSurface(px);
    struct Pose {
        Vec2 at, size;
        float degrees;
        int slice;
    };
    const Pose poses[] = {{{-300, 500}, {300, 250}, 0, 0},
                          {{250, 500}, {500, 300}, 0, 12},
                          {{-250, -200}, {300, 200}, 90, 0},
                          {{250, -300}, {320, 260}, 30, 0}};
    for (const Pose& p : poses) {
        auto* pic = Add<Image>("gradient");
        pic->SetSprite(E().resources().LoadSprite("Test/gradient"));
        pic->SetAnchoredPosition(p.at);
        pic->SetSize(p.size);
        pic->SetRotation(p.degrees);
        pic->SetSlice(p.slice);
    }
    SoftwareTarget own(540, 960), shared(540, 960);
    RgbImage want = Renderer(own.renderer, false).RenderToImage(Root(), 540, 960, {1080, 1920}, {});
    Renderer atlas(shared.renderer, false);
    atlas.ShareSmallPictures();
    RgbImage got = atlas.RenderToImage(Root(), 540, 960, {1080, 1920}, {});
    ASSERT_EQ(got.pixels.size(), want.pixels.size());
    EXPECT_GT(InkPixels(want), 20000);
    // SDL's software renderer blends a page's pixel format with other rounding than a picture's
    // own (the window's renderer differs in a few pixels by one); a copy of the wrong pixels, or
    // one that reads past its picture, differs by far more.
    int most = 0;
    for (size_t i = 0; i < want.pixels.size(); ++i)
        most = std::max(most, std::abs(static_cast<int>(got.pixels[i]) - static_cast<int>(want.pixels[i])));
    EXPECT_LE(most, 2);
}

TEST_F(RenderTest, PicturesMovedWhenTheAtlasCompactsDrawAsBefore) {
    // Twenty-four pictures of their own colour fill a page of the atlas and half another. Twelve of
    // the first page's go, so its four left move into the other page's room before the frame after
    // the next screen's first; the screen then draws as it does without an atlas.
    const int side = 120, n = 24;
    std::vector<const Sprite*> sprites;
    std::vector<Image*> images;
    for (int i = 0; i < n; ++i) {
        SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, static_cast<Uint8>(10 * i), static_cast<Uint8>(250 - 10 * i), 120, 230));
        std::string name = "Test/tile" + std::to_string(i);
        IMG_SavePNG(px, (content_ + "/" + name + ".png").c_str());
        SDL_FreeSurface(px);
        sprites.push_back(E().resources().LoadSprite(name));
        auto* img = Add<Image>(name);
        img->SetSprite(sprites.back());
        img->SetSize({side, side});
        img->SetAnchoredPosition({-180.f + 120.f * static_cast<float>(i % 4), 300.f - 120.f * static_cast<float>(i / 4)});
        images.push_back(img);
    }
    SoftwareTarget shared(540, 960), own(540, 960);
    Renderer atlas(shared.renderer, false);
    atlas.ShareSmallPictures();
    atlas.DrawFrame(Root(), 540, 960, {540, 960}, false);
    ASSERT_NE(sprites[0]->texture, sprites[n - 1]->texture);   // two pages
    for (int i = 0; i < 12; ++i) {
        images[static_cast<size_t>(i)]->SetActive(false);
        atlas.ReleaseTexture(*sprites[static_cast<size_t>(i)]);
    }
    atlas.LetGoOfUnshown();
    atlas.DrawFrame(Root(), 540, 960, {540, 960}, false);
    atlas.DrawFrame(Root(), 540, 960, {540, 960}, false);   // compacts before it draws
    for (int i = 12; i < n; ++i) EXPECT_EQ(sprites[static_cast<size_t>(i)]->texture, sprites[n - 1]->texture) << i;
    Renderer(own.renderer, false).DrawFrame(Root(), 540, 960, {540, 960}, false);
    // Within the software renderer's other rounding for a page (as above); a picture drawn from
    // another's cell, or from a page that went, differs by ten or more.
    int most = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540 * 4; ++x)
            most = std::max(most, std::abs(static_cast<const uint8_t*>(shared.surface->pixels)[y * shared.surface->pitch + x] -
                                           static_cast<const uint8_t*>(own.surface->pixels)[y * own.surface->pitch + x]));
    EXPECT_LE(most, 2);
}
