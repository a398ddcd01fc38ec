// Gallery: saves a picture into the photo gallery (on the desktop, a folder per album under the
// gallery folder). An existing picture is never overwritten: "Look.png" becomes "Look (1).png".
// Names carrying a path (separators, "..") are refused.
//   eng::Gallery gallery(cfg.galleryDir);
//   std::string where = gallery.SaveImage(png, "Fernwhistle", "Look_1.png");   // "" on failure
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Gallery {
public:
    explicit Gallery(std::string galleryDir) : dir_(std::move(galleryDir)) {}
    // Writes the bytes to <galleryDir>/<album>/<fileName>; returns the file written, or "" (logged).
    std::string SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName) const;
    const std::string& Dir() const { return dir_; }
    // True for a plain file or folder name: not empty, no separators, not "." or "..", no NUL.
    static bool IsPlainName(const std::string& name);
private:
    std::string dir_;
};

}  // namespace eng
