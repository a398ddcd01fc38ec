/*
 * Compares a fresh recursive listing of the folder with the size and time stamps kept from the
 * previous call.
 */
#include "FolderWatch.h"

#include <algorithm>
#include <filesystem>

namespace eng {

std::vector<std::string> FolderWatch::Changed() {
    namespace fs = std::filesystem;
    std::vector<std::string> changed;
    std::map<std::string, Stamp> now;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        Stamp s{it->file_size(fe), static_cast<int64_t>(it->last_write_time(fe).time_since_epoch().count())};
        if (fe) continue;   // gone between listing and looking
        std::string path = it->path().string();
        auto old = seen_.find(path);
        if (old == seen_.end() || !(old->second == s)) changed.push_back(path);
        now.emplace(std::move(path), s);
    }
    // The new listing replaces the old one whole, so a deleted file is forgotten and counts as new
    // if it comes back.
    seen_ = std::move(now);
    std::sort(changed.begin(), changed.end());
    return changed;
}

}  // namespace eng
