// Places the Noto faces of the five languages into Fonts/: the Latin/Cyrillic/Vietnamese and the
// Devanagari faces are copied as they are, the CJK face is cut down to the characters the game's
// texts use (plus ASCII) with the font tools' subsetter, since the whole face is many megabytes.
// The installed fonts are looked up at run time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FontsText.h"
#include "Generators.h"

extern char** environ;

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

// Runs a program with its arguments (no shell); returns its exit status, or -1 when it cannot
// start. Its output is dropped; quiet drops its error output too (for probes).
int Run(const std::vector<std::string>& args, bool quiet = false) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The subsetter: the pyftsubset command, or the font tools' module under a Python that has it.
std::vector<std::string> FindSubsetter() {
    if (Run({"pyftsubset", "--help"}, true) == 0) return {"pyftsubset"};
    for (const char* py : {"python3", "/usr/bin/python3"})
        if (Run({py, "-c", "import fontTools.subset"}, true) == 0) return {py, "-m", "fontTools.subset"};
    throw std::runtime_error(
        "pyftsubset is missing: install python3-fonttools (it cuts the CJK font down to the "
        "characters of the game's texts)");
}

void Copy(const Face& f, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(f.file, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + f.file + " to " + to.string() + ": " + ec.message());
}

}  // namespace

void PlaceFonts(const std::string& out, const std::string& authoredContent) {
    fs::path dir = fs::path(out) / "Fonts";
    fs::create_directories(dir);
    auto faces = FontconfigFaces();
    Copy(FindFace(faces, "Noto Sans", "Regular", "NotoSans-Regular.ttf", 0), dir / "NotoSans-Regular.ttf");
    Copy(FindFace(faces, "Noto Sans", "Bold", "NotoSans-Bold.ttf", 0), dir / "NotoSans-Bold.ttf");
    Copy(FindFace(faces, "Noto Sans Devanagari", "Regular", "NotoSansDevanagari-Regular.ttf", 0),
         dir / "NotoSansDevanagari-Regular.ttf");
    Copy(FindFace(faces, "Noto Sans Devanagari", "Bold", "NotoSansDevanagari-Bold.ttf", 0),
         dir / "NotoSansDevanagari-Bold.ttf");

    // In the Debian collection the simplified Chinese face is the third one.
    Face cjk = FindFace(faces, "Noto Sans CJK SC", "Regular", "NotoSansCJK-Regular.ttc", 2);
    std::string text = fonts::SubsetText(fs::path(authoredContent) / "Localization");
    fs::path textFile = dir / ".subset-text.txt";
    {
        std::ofstream t(textFile, std::ios::binary);
        t << text;
        if (!t) throw std::runtime_error("cannot write " + textFile.string());
    }
    std::vector<std::string> cmd = FindSubsetter();
    fs::path target = dir / "NotoSansCJK.otf";
    for (const std::string& a :
         {cjk.file, "--font-number=" + std::to_string(cjk.index), "--text-file=" + textFile.string(),
          "--output-file=" + target.string(), std::string("--layout-features=*"),
          std::string("--no-hinting"), std::string("--desubroutinize")})
        cmd.push_back(a);
    int rc = Run(cmd);
    fs::remove(textFile);
    if (rc != 0) throw std::runtime_error("subsetting the CJK font failed (exit " + std::to_string(rc) + ")");
}

}  // namespace contentgen
