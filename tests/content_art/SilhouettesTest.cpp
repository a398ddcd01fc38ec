// The silhouette measure (tools/silhouettes) on a small made-up wardrobe, and the line the real
// wardrobe holds: in every garment category at least three quarters of the items have a shape of
// their own, not a recolour of another item's.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Output {
    int status = -1;
    std::string out;
};

Output Measure(const fs::path& content) {
    std::string cmd = "'" + (fs::path(FW_BINARY_DIR) / "silhouettes").string() + "' '" + content.string() + "' 2>&1";
    Output r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    r.status = ::pclose(p);
    return r;
}

struct Figure {
    int distinct = 0, items = 0;
};
std::map<std::string, Figure> Parse(const std::string& out) {
    std::map<std::string, Figure> f;
    std::istringstream in(out);
    std::string name;
    Figure x;
    double pct;
    while (in >> name >> x.distinct >> x.items >> pct) f[name] = x;
    return f;
}

// A 160 x 160 picture: a filled rectangle in `rgb`, everything else transparent.
void WritePicture(const fs::path& file, SDL_Rect r, uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(s, nullptr, 0);
    SDL_FillRect(s, &r, (rgb << 8) | 0xff);
    fs::create_directories(file.parent_path());
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

class SilhouetteFixture : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("fw_silhouettes_" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); fs::create_directories(dir / "Tables"); }
    void TearDown() override { fs::remove_all(dir); }
    void Previews(const std::string& json) { std::ofstream(dir / "Tables/previews.json") << json; }
};

}  // namespace

// Two recolours of one shape share it; a shape moved far enough, or another shape, is its own.
// A shape a pixel wider still overlaps its original by more than 0.95.
TEST_F(SilhouetteFixture, CountsAnItemOnlyWhenNoOtherCoversItsShape) {
    Previews(R"({"bag":["b00","b01","b02","b03","b04"],"hat":["h00"]})");
    WritePicture(dir / "ItemData/bag/b00.png", {20, 20, 100, 100}, 0xff0000);
    WritePicture(dir / "ItemData/bag/b01.png", {20, 20, 100, 100}, 0x00ff00);   // recolour of b00
    WritePicture(dir / "ItemData/bag/b02.png", {20, 20, 101, 101}, 0x0000ff);   // near copy
    WritePicture(dir / "ItemData/bag/b03.png", {40, 10, 60, 140}, 0xff0000);    // tall
    WritePicture(dir / "ItemData/bag/b04.png", {10, 60, 140, 40}, 0xff0000);    // wide
    WritePicture(dir / "ItemData/hat/h00.png", {0, 0, 160, 160}, 0xffffff);     // alone in its category
    Output r = Measure(dir);
    ASSERT_EQ(r.status, 0) << r.out;
    auto f = Parse(r.out);
    EXPECT_EQ(f["bag"].distinct, 2) << r.out;
    EXPECT_EQ(f["bag"].items, 5);
    EXPECT_EQ(f["hat"].distinct, 1);
    EXPECT_EQ(f["total"].distinct, 3);
    EXPECT_EQ(f["total"].items, 6);
}

TEST_F(SilhouetteFixture, AMissingPictureFailsWithItsName) {
    Previews(R"({"bag":["b00"]})");
    Output r = Measure(dir);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("b00.png"), std::string::npos) << r.out;
}
TEST(Silhouettes, EveryGarmentCategoryHasThreeQuartersShapesOfItsOwn) {
    Output r = Measure(FW_CONTENT_DIR);
    ASSERT_EQ(r.status, 0) << r.out;
    auto f = Parse(r.out);
    for (const char* cat : {"hair", "dress", "top", "coat", "bottom", "socks", "shoes", "headaccessory",
                            "accessory", "hand"}) {
        ASSERT_TRUE(f.count(cat)) << cat << " missing from\n" << r.out;
        EXPECT_GE(4 * f[cat].distinct, 3 * f[cat].items)
            << cat << ": " << f[cat].distinct << " of " << f[cat].items << " have a silhouette of their own";
    }
}
