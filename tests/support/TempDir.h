// MakeTempDir: a fresh folder for one test's stores and files. Tests run as parallel processes, so
// the folder is made atomically under a name no other has: a name built from a clock and a
// per-process counter once let two tests share a store.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fwtest {

inline std::string MakeTempDir(const std::string& tag) {
    std::string name = (std::filesystem::temp_directory_path() / ("fw-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temp folder for " + tag);
    return name;
}

}  // namespace fwtest
