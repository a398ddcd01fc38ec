// Places the Noto faces of the five languages into Fonts/, cut down with the font tools'
// subsetter to keep the game small: the Latin/Vietnamese/Cyrillic and the Devanagari faces keep
// their whole scripts (players type names), the CJK face only the characters the game's texts use
// (the localization files and the tables)
// plus ASCII, since the whole face is many megabytes. The installed fonts are looked up at run
// time.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "AudioGenProcess.h"
#include "FontsText.h"
#include "Generators.h"

namespace contentgen {

namespace fs = std::filesystem;

namespace {

struct Face {
    std::string file;
    int index = 0;
};

// Lists installed faces as "file|index|family|style" lines through fontconfig.
std::vector<std::string> FontconfigFaces() {
    std::vector<std::string> lines;
    FILE* p = popen("fc-list -f '%{file}|%{index}|%{family[0]}|%{style[0]}\\n' 2>/dev/null", "r");
    if (!p) return lines;
    char buf[2048];
    while (fgets(buf, sizeof buf, p)) {
        std::string l(buf);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        lines.push_back(l);
    }
    pclose(p);
    return lines;
}

// Finds the face by family and style; falls back to the file name under the usual font folders.
Face FindFace(const std::vector<std::string>& faces, const std::string& family,
              const std::string& style, const std::string& fileName, int fallbackIndex) {
    for (const auto& l : faces) {
        std::vector<std::string> parts;
        std::stringstream ss(l);
        for (std::string part; std::getline(ss, part, '|');) parts.push_back(part);
        if (parts.size() < 4 || parts[2] != family || parts[3] != style) continue;
        if (fs::path(parts[0]).filename() != fileName) continue;
        return {parts[0], std::atoi(parts[1].c_str())};
    }
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == fileName) return {it->path().string(), fallbackIndex};
        }
    }
    throw std::runtime_error("font " + fileName + " (" + family + " " + style +
                             ") is not installed; install fonts-noto-core and fonts-noto-cjk");
}

// The subsetter: the pyftsubset command, or the font tools' module under a Python that has it.
std::vector<std::string> FindSubsetter() {
    if (RunProgram({"pyftsubset", "--help"}, true) == 0) return {"pyftsubset"};
    for (const char* py : {"python3", "/usr/bin/python3"})
        if (RunProgram({py, "-c", "import fontTools.subset"}, true) == 0) return {py, "-m", "fontTools.subset"};
    throw std::runtime_error(
        "pyftsubset is missing: install python3-fonttools (it cuts the CJK font down to the "
        "characters of the game's texts)");
}

// Latin with its extensions (Vietnamese included), Greek, Cyrillic, the general punctuation,
// currency, arrows and common symbols: what the texts and typed player names can hold.
const char* kLatinRanges =
    "U+0000-024F,U+0250-02FF,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,"
    "U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+FEFF,U+FFFD";
// Devanagari with its extensions and the joiners and dotted circle its shaping uses.
const char* kDevanagariRanges = "U+0000-007F,U+0900-097F,U+A8E0-A8FF,U+1CD0-1CFF,U+200B-200D,U+25CC";

// Writes the subset of face f into target; `what` is "--unicodes=..." or "--text-file=...".
void Subset(const std::vector<std::string>& subsetter, const Face& f, const std::string& what,
            const fs::path& target) {
    std::vector<std::string> cmd = subsetter;
    for (const std::string& a :
         {f.file, "--font-number=" + std::to_string(f.index), what, "--output-file=" + target.string(),
          std::string("--layout-features=*"), std::string("--no-hinting"), std::string("--desubroutinize")})
        cmd.push_back(a);
    int rc = RunProgram(cmd);
    if (rc != 0)
        throw std::runtime_error("subsetting " + f.file + " into " + target.filename().string() +
                                 " failed (exit " + std::to_string(rc) + ")");
}

}  // namespace

void PlaceFonts(const std::string& out, const std::string& authoredContent) {
    fs::path dir = fs::path(out) / "Fonts";
    fs::create_directories(dir);
    auto faces = FontconfigFaces();
    std::vector<std::string> subsetter = FindSubsetter();
    // Hinting is dropped everywhere: the renderer hints on its own and the files halve in size.
    const std::string latin = std::string("--unicodes=") + kLatinRanges;
    const std::string deva = std::string("--unicodes=") + kDevanagariRanges;
    struct Job {
        Face face;
        std::string what;
        fs::path target;
    };
    std::vector<Job> jobs = {
        {FindFace(faces, "Noto Sans", "Regular", "NotoSans-Regular.ttf", 0), latin, dir / "NotoSans-Regular.ttf"},
        {FindFace(faces, "Noto Sans", "Bold", "NotoSans-Bold.ttf", 0), latin, dir / "NotoSans-Bold.ttf"},
        {FindFace(faces, "Noto Sans Devanagari", "Regular", "NotoSansDevanagari-Regular.ttf", 0), deva,
         dir / "NotoSansDevanagari-Regular.ttf"},
        {FindFace(faces, "Noto Sans Devanagari", "Bold", "NotoSansDevanagari-Bold.ttf", 0), deva,
         dir / "NotoSansDevanagari-Bold.ttf"},
    };
    // In the Debian collection the simplified Chinese face is the third one.
    Face cjk = FindFace(faces, "Noto Sans CJK SC", "Regular", "NotoSansCJK-Regular.ttc", 2);
    fs::path textFile = dir / ".subset-text.txt";
    {
        std::ofstream t(textFile, std::ios::binary);
        // The tables hold texts too: the audience comments and the opponents' names.
        t << fonts::SubsetText(fs::path(authoredContent) / "Localization")
          << fonts::SubsetText(fs::path(authoredContent) / "Tables");
        if (!t) throw std::runtime_error("cannot write " + textFile.string());
    }
    jobs.push_back({cjk, "--text-file=" + textFile.string(), dir / "NotoSansCJK.otf"});

    // The subsetter is a slow start-up each time: run the five side by side.
    std::vector<std::string> errors(jobs.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < jobs.size(); ++i)
        threads.emplace_back([&, i] {
            try {
                Subset(subsetter, jobs[i].face, jobs[i].what, jobs[i].target);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    for (auto& t : threads) t.join();
    fs::remove(textFile);
    for (const auto& e : errors)
        if (!e.empty()) throw std::runtime_error(e);
}

}  // namespace contentgen
