// The characters the CJK face must keep: every character of the localization files plus
// printable ASCII.
#pragma once
#include <filesystem>
#include <string>

namespace contentgen::fonts {

// UTF-8 string of the distinct characters (in code point order) of every string in the
// localization files (*.json) under dir, plus printable ASCII. Throws naming a malformed file.
std::string SubsetText(const std::filesystem::path& dir);

}  // namespace contentgen::fonts
