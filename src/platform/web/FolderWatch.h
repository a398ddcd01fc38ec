// FolderWatch: tells which files under a folder were added or changed (size or modification
// time) since the last look. The browser build uses it to copy the store to persistent storage
// after each write and to hand new photos to the browser as downloads, without the writers
// knowing about either.
//   eng::FolderWatch store("/data");
//   if (!store.Changed().empty()) ...sync...;   // each frame
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class FolderWatch {
public:
    explicit FolderWatch(std::string folder) : folder_(std::move(folder)) {}
    // Files (full paths, sorted) new or changed since the previous call; every file the first time.
    // A missing folder has no files.
    std::vector<std::string> Changed();
    const std::string& Folder() const { return folder_; }
private:
    struct Stamp {
        uintmax_t size;
        int64_t time;
        bool operator==(const Stamp&) const = default;
    };
    std::string folder_;
    std::map<std::string, Stamp> seen_;
};

}  // namespace eng
