/*
 * Gathers the distinct characters of a folder's JSON texts as one UTF-8 string. SubsetText seeds a
 * set with ASCII, Collect walks each parsed file and feeds its strings to Decode, and Encode
 * writes the set back out. The ordered set makes the result independent of the directory's listing
 * order.
 */
#include "FontsText.h"

#include <fstream>
#include <set>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentgen::fonts {

namespace {

// Decodes UTF-8 into code points; malformed bytes are skipped.
void Decode(const std::string& s, std::set<char32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9, C3 & 1F = 3, and the loop makes it E9.
        char32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char d = s[i + k];
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3f);
        }
        if (ok) out.insert(cp);
        // After a bad sequence only one byte is skipped, so in E2 41 42 both letters are still
        // found.
        i += ok ? n : 1;
    }
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

void Collect(const nlohmann::json& j, std::set<char32_t>& out) {
    if (j.is_string()) {
        Decode(j.get<std::string>(), out);
    } else if (j.is_array() || j.is_object()) {
        // Iterating an object visits its values, so keys add no characters.
        for (const auto& v : j) Collect(v, out);
    }
}

}  // namespace

std::string SubsetText(const std::filesystem::path& dir) {
    std::set<char32_t> cps;
    for (char32_t c = 0x20; c < 0x7f; ++c) cps.insert(c);
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // A folder that does not exist yields just the ASCII set.
    if (std::filesystem::is_directory(dir, ec))
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
    for (const auto& f : files) {
        std::ifstream in(f);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) throw std::runtime_error("malformed localization file " + f.string());
        Collect(j, cps);
    }
    std::string out;
    // Control characters such as line breaks inside texts are left out.
    for (char32_t c : cps)
        if (c >= 0x20) Encode(c, out);
    return out;
}

}  // namespace contentgen::fonts
