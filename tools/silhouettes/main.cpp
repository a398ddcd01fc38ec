// silhouettes CONTENT_DIR [--pairs]: how many wardrobe items of each category have a silhouette of their own.
// Each item picture (ItemData/<folder>/<stem>.png, listed in Tables/previews.json) becomes an alpha
// mask at 96 x 96; an item counts as distinct when no other item of its category overlaps its mask
// by an intersection over union of 0.95 or more. Prints one line a category:
//   <folder> <distinct> <items> <percent>
// and the total last; --pairs also lists every pair of items that share a silhouette, with their
// overlap. Exits 1 when the content cannot be read.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr int kMask = 96;
constexpr double kSame = 0.95;

using Mask = std::vector<unsigned char>;

// The picture's alpha averaged over the cells of a 96 x 96 grid, kept where it is at least half.
Mask LoadMask(const std::string& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot read " + file);
    }
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    std::vector<double> sum(kMask * kMask, 0), area(kMask * kMask, 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(d + y * stride);
        int my = y * kMask / h;
        for (int x = 0; x < w; ++x) {
            int m = my * kMask + x * kMask / w;
            sum[m] += (row[x] >> 24) / 255.0;
            area[m] += 1;
        }
    }
    cairo_surface_destroy(s);
    Mask mask(kMask * kMask, 0);
    for (int i = 0; i < kMask * kMask; ++i) mask[i] = area[i] > 0 && sum[i] / area[i] >= 0.5;
    return mask;
}

double Iou(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] & b[i];
        either += a[i] | b[i];
    }
    return either ? double(both) / either : 1.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: silhouettes CONTENT_DIR [--pairs]\n";
        return 2;
    }
    std::string content = argv[1];
    bool pairs = argc > 2 && std::string(argv[2]) == "--pairs";
    try {
        std::ifstream in(content + "/Tables/previews.json");
        if (!in) throw std::runtime_error("cannot read " + content + "/Tables/previews.json");
        nlohmann::json previews = nlohmann::json::parse(in);
        int allDistinct = 0, allItems = 0;
        for (const auto& [folder, stems] : previews.items()) {
            std::vector<Mask> masks;
            std::vector<std::string> names;
            for (const auto& stem : stems) {
                names.push_back(stem.get<std::string>());
                masks.push_back(LoadMask(content + "/ItemData/" + folder + "/" + stem.get<std::string>() + ".png"));
            }
            int distinct = 0;
            for (size_t i = 0; i < masks.size(); ++i) {
                bool own = true;
                for (size_t j = 0; j < masks.size() && own; ++j)
                    if (j != i && Iou(masks[i], masks[j]) >= kSame) own = false;
                distinct += own;
            }
            if (pairs)
                for (size_t i = 0; i < masks.size(); ++i)
                    for (size_t j = i + 1; j < masks.size(); ++j)
                        if (double o = Iou(masks[i], masks[j]); o >= kSame)
                            std::printf("  %s %s %.3f\n", names[i].c_str(), names[j].c_str(), o);
            int n = static_cast<int>(masks.size());
            std::printf("%s %d %d %.0f\n", folder.c_str(), distinct, n, n ? 100.0 * distinct / n : 0.0);
            allDistinct += distinct;
            allItems += n;
        }
        std::printf("total %d %d %.0f\n", allDistinct, allItems, allItems ? 100.0 * allDistinct / allItems : 0.0);
    } catch (const std::exception& e) {
        std::cerr << "silhouettes: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
