/*
 * Saves picture bytes as a new file in an album folder under dir_, without replacing a file
 * already there. SaveImage checks both names, creates the folder and then tries numbered names
 * until WriteNew creates one. WriteNew tells a taken name apart from a real failure, and only the
 * first leads to another try.
 */
#include "Gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// Creates the file only if it does not exist yet (no race with another writer of the same name).
bool WriteNew(const std::string& path, const std::vector<uint8_t>& bytes, bool& existed, int& error) {
    existed = false;
    error = 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        existed = error == EEXIST;
        return false;
    }
    // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by
    // a signal is simply repeated.
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            // Saved before close and unlink, which may change errno. The partial file is removed,
            // so its name is free again.
            error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        done += static_cast<size_t>(w);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        error = errno;
        ::unlink(path.c_str());
    }
    return ok;
}

}  // namespace

bool Gallery::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    // Two dots are refused anywhere, so "a..b" fails too.
    if (name.find('\0') != std::string::npos || name.find("..") != std::string::npos) return false;
    return true;
}

std::string Gallery::SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName) const {
    if (!IsPlainName(fileName) || !IsPlainName(album)) {
        Log::Error("gallery: refused to save '" + fileName + "' in album '" + album + "': not a plain name");
        return "";
    }
    if (png.empty()) {
        Log::Error("gallery: nothing to save for " + fileName);
        return "";
    }
    std::filesystem::path folder = std::filesystem::path(dir_) / album;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("gallery: cannot create " + folder.string() + ": " + ec.message());
        return "";
    }
    std::string stem = fileName, ext;
    // Splits at the last dot: "a.b.png" gives "a.b" and ".png". A name whose only dot comes first
    // stays whole, so ".png" is followed by ".png (1)".
    if (auto dot = fileName.rfind('.'); dot != std::string::npos && dot > 0) {
        stem = fileName.substr(0, dot);
        ext = fileName.substr(dot);
    }
    // Tries "Look.png", then "Look (1).png" up to "Look (9999).png".
    for (int n = 0; n < 10000; ++n) {
        std::string name = n == 0 ? fileName : stem + " (" + std::to_string(n) + ")" + ext;
        std::string path = (folder / name).string();
        bool existed = false;
        int error = 0;
        if (WriteNew(path, png, existed, error)) return path;
        if (!existed) {
            Log::Error("gallery: cannot write " + path + ": " + std::strerror(error));
            return "";
        }
    }
    Log::Error("gallery: too many pictures named " + fileName + " in " + folder.string());
    return "";
}

}  // namespace eng
