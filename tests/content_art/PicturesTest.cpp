// Checks of the generated pictures in the build's content folder: every fixed name is there at
// its fixed size, sliceable pieces stretch cleanly, the lucky-wheel bar's zones sit where the
// multiplier table reads them, and the generator writes the same bytes on every run.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kPicturesContent = FW_CONTENT_DIR;

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;   // 0xRRGGBBAA
    uint32_t At(int x, int y) const { return rgba[size_t(y) * w + x]; }
};

Pixels Load(const std::string& resource) {
    fs::path file = kPicturesContent / (resource + ".png");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!raw) throw std::runtime_error("cannot load " + file.string());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA8888, 0), SDL_FreeSurface);
    Pixels p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(size_t(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + p.w, p.rgba.begin() + size_t(y) * p.w);
    }
    return p;
}

const std::vector<std::string> kSliceable = {
    "panel", "panel_dark", "frame", "btn_primary", "btn_secondary", "btn_green", "btn_close",
    "btn_back", "btn_round", "tab", "tab_selected", "item_slot", "item_slot_selected", "toast_bg",
    "comment_bubble", "progress_bg", "progress_fill", "input_bg", "daily_slot",
    "daily_slot_claimed"};

const std::vector<std::string> kIcons = {
    "icon_heart", "icon_gem", "icon_ad", "icon_lock", "icon_tick", "star_on", "star_off",
    "icon_settings", "icon_profile", "icon_shop", "icon_mission", "icon_daily", "icon_photo",
    "icon_battle", "icon_dressup", "icon_random", "icon_reset", "icon_save", "icon_preview",
    "icon_send", "icon_music", "icon_sound", "icon_language", "icon_camera", "icon_download",
    "icon_pose", "cat_skin", "cat_hair", "cat_eyes", "cat_dress", "cat_top", "cat_coat",
    "cat_bottom", "cat_socks", "cat_shoes", "cat_headaccessory", "cat_accessory", "cat_hand"};

const std::vector<std::string> kOtherUi = {
    "mask", "flash", "red_dot", "curtain", "curtain_emblem", "ads_logo", "stamp", "light_rays",
    "wheel_bar", "wheel_indicator", "score_bar_bg", "score_bar_fill", "toggle_bg", "toggle_knob",
    "app_icon", "title_logo", "play_button", "vs_badge", "avatar_frame", "gem_pack", "gem_free",
    "offer_frame", "tutorial_hand", "glow"};

size_t CountPng(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".png") ++n;
    return n;
}

std::string ReadAll(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(Pictures, EveryFixedNameIsThereAtItsSize) {
    for (const auto& n : kSliceable) {
        Pixels p = Load("UI/" + n);
        EXPECT_EQ(p.w, 128) << n;
        EXPECT_EQ(p.h, 128) << n;
    }
    for (const auto& n : kIcons) {
        Pixels p = Load("UI/" + n);
        EXPECT_EQ(p.w, 128) << n;
        EXPECT_EQ(p.h, 128) << n;
    }
    for (const auto& n : kOtherUi) EXPECT_NO_THROW(Load("UI/" + n)) << n;
    for (int i = 0; i < 6; ++i) {
        char t[8];
        std::snprintf(t, sizeof t, "%02d", i);
        EXPECT_TRUE(fs::exists(kPicturesContent / "Themes" / ("theme" + std::string(t) + ".png"))) << t;
        EXPECT_TRUE(fs::exists(kPicturesContent / "Backgrounds" / ("bg_theme" + std::string(t) + ".png"))) << t;
        EXPECT_TRUE(fs::exists(kPicturesContent / "Recommend" / ("bg" + std::string(t) + ".png"))) << t;
        size_t looks = CountPng(kPicturesContent / "Recommend" / ("theme" + std::string(t)));
        EXPECT_GE(looks, 3u) << t;
        EXPECT_LE(looks, 5u) << t;
    }
    for (const char* bg : {"home", "loading", "dressup"})
        EXPECT_TRUE(fs::exists(kPicturesContent / "Backgrounds" / (std::string(bg) + ".png"))) << bg;
    EXPECT_EQ(CountPng(kPicturesContent / "Themes"), 6u);
    EXPECT_EQ(CountPng(kPicturesContent / "Recommend"), 6u);   // the per-theme folders hold the looks
    EXPECT_GE(CountPng(kPicturesContent / "Avatars"), 8u);
    EXPECT_GE(CountPng(kPicturesContent / "Emoji"), 6u);
}

// A sliced piece stretches its middle band; any change across that band shows as a seam or a
// smear, so the columns 40..88 must be the same in every row.
TEST(Pictures, SliceablePiecesAreUniformAcrossTheirMiddleBand) {
    for (const auto& n : kSliceable) {
        // The round buttons carry a glyph and are drawn whole, never sliced.
        if (n == "btn_close" || n == "btn_back" || n == "btn_round") continue;
        Pixels p = Load("UI/" + n);
        int bad = -1;
        for (int y = 0; y < p.h && bad < 0; ++y)
            for (int x = 41; x <= 88; ++x)
                if (p.At(x, y) != p.At(40, y)) {
                    bad = y;
                    break;
                }
        EXPECT_EQ(bad, -1) << n << " varies across its middle band in row " << bad;
        // The body reaches into the middle: a piece that is transparent there draws nothing.
        EXPECT_GE(p.At(64, 64) & 0xff, 0xe0u) << n << " is see-through in its middle";
    }
}

TEST(Pictures, MaskAndFlashArePlainWhiteForTinting) {
    for (const char* n : {"UI/mask", "UI/flash"}) {
        Pixels p = Load(n);
        for (uint32_t px : p.rgba) ASSERT_EQ(px, 0xffffffffu) << n;
    }
}

// The wheel bar is 400 px for the sweep of -175..175 units: one pixel per unit from the centre.
// Each zone of the multiplier table (|x| < 30 → 5, < 88 → 4, < 148 → 3, else 2) must show one
// colour on both sides, and neighbouring zones must differ.
TEST(Pictures, WheelBarZonesMatchTheMultiplierTable) {
    Pixels p = Load("UI/wheel_bar");
    ASSERT_EQ(p.w, 400);
    int y = p.h / 2, c = p.w / 2;
    auto rgb = [&](int dx) { return p.At(c + dx, y) >> 8; };
    const int inside[4][2] = {{0, 25}, {35, 83}, {93, 143}, {153, 180}};   // x5, x4, x3, x2
    uint32_t zone[4];
    for (int z = 0; z < 4; ++z) {
        zone[z] = rgb(inside[z][0]);
        for (int dx = inside[z][0]; dx <= inside[z][1]; dx += 4) {
            EXPECT_EQ(rgb(dx), zone[z]) << "zone " << z << " at +" << dx;
            EXPECT_EQ(rgb(-dx), zone[z]) << "zone " << z << " at -" << dx;
        }
    }
    for (int z = 1; z < 4; ++z) EXPECT_NE(zone[z], zone[z - 1]) << "zones " << z - 1 << " and " << z;
}

// The generator is deterministic: a fresh run writes the same bytes as the build's content.
TEST(Pictures, GeneratorWritesTheSameBytesEveryRun) {
    fs::path tool = fs::path(FW_BINARY_DIR) / "contentgen";
    ASSERT_TRUE(fs::exists(tool));
    fs::path out = fs::temp_directory_path() / ("fw_contentgen_" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string cmd = "'" + tool.string() + "' '" + out.string() + "' '" + FW_SOURCE_DIR "/content'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    size_t compared = 0;
    for (const char* dir : {"UI", "Avatars", "Emoji", "Themes", "Backgrounds", "Recommend", "Sounds", "Music", "Fonts"}) {
        for (const auto& e : fs::recursive_directory_iterator(out / dir)) {
            if (!e.is_regular_file()) continue;
            fs::path rel = fs::relative(e.path(), out);
            ASSERT_TRUE(fs::exists(kPicturesContent / rel)) << rel;
            EXPECT_TRUE(ReadAll(e.path()) == ReadAll(kPicturesContent / rel)) << rel << " differs between runs";
            ++compared;
        }
    }
    fs::remove_all(out);
    EXPECT_GT(compared, 100u);
}

// The whole game should stay small; everything under the content folder counts, fonts included.
TEST(Pictures, ContentFolderStaysUnderTwelveMegabytes) {
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(kPicturesContent))
        if (e.is_regular_file()) total += e.file_size();
    EXPECT_LT(total, 12000000u) << "content is " << total << " bytes";
}
