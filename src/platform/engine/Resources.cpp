/*
 * Turns resource paths into files under an ordered list of root folders and keeps sprites, clips
 * and parsed JSON in maps by path, so a repeated request returns the same object. Locate checks
 * each path and picks the root. Loading a sprite reads only its PNG header; the pixels follow at
 * the first Sprite::Surface call, from a pending decoder job or decoded on the spot. Failures
 * throw ContentError before the item enters its map, so a later call tries the file again.
 * ParseJsonFile stands apart: it takes a plain file name and caches nothing.
 */
#include "Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "ContentError.h"
#include "Engine.h"
#include "MixerLibrary.h"
#include "PictureDecoder.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// Resource paths name content, never places outside it.
bool SafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string part;
    // Compares whole parts between slashes: "a/../b" is refused, while a name such as "a..b"
    // passes.
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}

// `out` changes only on success. An empty file succeeds with empty text, because inserting nothing
// sets the fail bit on `ss`, not on `in`.
bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

std::string Stem(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Length of a PCM WAV file from its header; 0 when it cannot tell.
double WavSeconds(const std::string& file) {
    std::string data;
    if (!ReadFile(file, data) || data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0)
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(data.data());
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= data.size()) {
        uint32_t size = Le32(b + pos + 4);
        if (data.compare(pos, 4, "fmt ") == 0 && pos + 16 <= data.size()) byteRate = Le32(b + pos + 8 + 8);
        if (data.compare(pos, 4, "data") == 0) {
            // A chunk size larger than the rest of the file is cut to the bytes present. With
            // 176400 bytes available and a byte rate of 88200, the result is 2 seconds.
            uint32_t avail = static_cast<uint32_t>(std::min<size_t>(size, data.size() - pos - 8));
            // The rate is still 0 when no fmt chunk came before the data, and the length is then
            // unknown.
            return byteRate ? static_cast<double>(avail) / byteRate : 0;
        }
        pos += 8 + size + (size & 1);
    }
    return 0;
}

}  // namespace

#ifdef __EMSCRIPTEN__
constexpr int kDecoderThreads = 0;   // the browser build has no threads
#else
constexpr int kDecoderThreads = 2;
#endif

Resources::Resources(std::vector<std::string> roots)
    : roots_(std::move(roots)), decoder_(std::make_unique<PictureDecoder>(kDecoderThreads)) {}

Resources::~Resources() {
    for (auto& [k, s] : sprites_)
        if (s && s->surface) SDL_FreeSurface(s->surface);
    // AudioClip holds its chunk and music as raw pointers and has no destructor, so they are
    // released here, before clips_ is destroyed. A clip that was never played has neither.
    for (auto& [k, c] : clips_)
        if (c && c->chunk) MixerLibrary::Get().FreeChunk(c->chunk);
    for (auto& [k, c] : clips_)
        if (c && c->music) MixerLibrary::Get().FreeMusic(c->music);
}

std::string Resources::Locate(const std::string& path, const std::string& extension) const {
    if (!SafeResourcePath(path)) return "";
    std::error_code ec;
    // Root order is precedence: a file in an earlier root hides the same path in later ones. With
    // `ec`, a failed lookup counts as absent instead of throwing.
    for (const auto& root : roots_) {
        fs::path f = fs::path(root) / (path + extension);
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return "";
}

const Sprite* Resources::TryLoadSprite(const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second.get();
    // Null means that no file was found or the path was refused. This is not cached, so the next
    // call looks on disk again, and a file without a valid PNG header still throws from
    // LoadSprite.
    if (Locate(path, ".png").empty()) return nullptr;
    return LoadSprite(path);
}

namespace {

// Width and height from a PNG's IHDR chunk; false when the file is no PNG.
bool ReadPngSize(const std::string& file, int& w, int& h) {
    // Just enough for the size: 8 signature bytes, 4 of chunk length, 4 of chunk type, then width
    // at 16 and height at 20.
    unsigned char head[24];
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof head || std::memcmp(head, kSig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) {
        // PNG integers are big-endian: the bytes 0, 0, 2, 0 give 512.
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]);
    };
    uint32_t uw = be(16), uh = be(20);
    // The upper limit also keeps both values well inside int for the casts below.
    if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

}  // namespace

SDL_Surface* Sprite::Surface() const {
    // A sprite with neither surface nor file returns null; that is not an error.
    if (surface || file.empty()) return surface;
    // Moving out of `pending` leaves it null, so a job is taken at most once. Without a current
    // decoder, or when Take yields null, control falls through to the synchronous decode, which
    // also supplies the error text.
    if (std::shared_ptr<DecodeJob> job = std::move(pending)) {
        if (PictureDecoder* d = PictureDecoder::Current())
            if ((surface = d->Take(*job, *this))) return surface;
    }
    std::string error;
    surface = PictureDecoder::Decode(file, opaque, white, opaqueInset, error);
    if (!surface) throw ContentError(path + ".png", error);
    return surface;
}

const Sprite* Resources::LoadSprite(const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second.get();
    std::string file = Locate(path, ".png");
    if (file.empty()) throw ContentError(path + ".png", "picture is missing");
    auto s = std::make_unique<Sprite>();
    if (!ReadPngSize(file, s->width, s->height)) throw ContentError(path + ".png", "picture is not a PNG");
    s->name = Stem(path);
    s->path = path;
    s->file = file;
    // The map owns the Sprite through a unique_ptr, so this address stays valid as the map grows,
    // until Resources is destroyed. It is taken first because the move empties `s`.
    const Sprite* out = s.get();
    sprites_[path] = std::move(s);
    return out;
}

std::vector<const Sprite*> Resources::LoadAllSprites(const std::string& folder) {
    auto it = folders_.find(folder);
    if (it != folders_.end()) return it->second;
    std::vector<const Sprite*> out;
    if (!SafeResourcePath(folder)) return out;
    std::set<std::string> names;   // sorted; the first root that has a name wins
    std::error_code ec;
    for (const auto& root : roots_) {
        fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
            // Only names are gathered here; LoadSprite chooses the root. A top05.png present in
            // two roots gives one entry.
            names.insert(entry.path().stem().string());
        }
    }
    // The order is by character, so "top10" comes before "top2". One bad picture throws out of the
    // whole call, and the folder is then not cached.
    for (const auto& n : names) out.push_back(LoadSprite(folder + "/" + n));
    // An absent folder is cached as an empty list too, so pictures added to it later in the run
    // are not seen.
    folders_[folder] = out;
    return out;
}

const nlohmann::json* Resources::TryLoadJson(const std::string& path) {
    auto it = json_.find(path);
    if (it != json_.end()) return it->second.get();
    if (Locate(path, ".json").empty()) return nullptr;
    return &LoadJson(path);   // present but malformed still stops the program
}

const nlohmann::json& Resources::LoadJson(const std::string& path) {
    auto it = json_.find(path);
    if (it != json_.end()) return *it->second;
    std::string text = LoadText(path, ".json");
    auto j = std::make_unique<nlohmann::json>();
    try {
        *j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(path + ".json", std::string("malformed JSON: ") + e.what());
    }
    // Refers to the heap object, not to `j`, so it outlives the move into the map.
    const nlohmann::json& out = *j;
    json_[path] = std::move(j);
    return out;
}

// Not cached: each call reads the file again.
std::string Resources::LoadText(const std::string& path, const std::string& extension) {
    std::string file = Locate(path, extension);
    if (file.empty()) throw ContentError(path + extension, "file is missing");
    std::string text;
    if (!ReadFile(file, text)) throw ContentError(path + extension, "file cannot be read");
    return text;
}

const AudioClip* Resources::LoadClip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second.get();
    std::string file;
    // The extension outranks the root order: a .wav in the last root is chosen over an .ogg in the
    // first.
    for (const char* ext : {".wav", ".ogg"}) {
        file = Locate(path, ext);
        if (!file.empty()) break;
    }
    if (file.empty()) throw ContentError(path + ".wav", "sound is missing");
    auto c = std::make_unique<AudioClip>();
    c->name = Stem(path);
    c->path = path;
    // Only RIFF/WAVE data yields a length, so an .ogg clip keeps 0 seconds.
    c->seconds = WavSeconds(file);
    c->file = file;
    const AudioClip* out = c.get();
    clips_[path] = std::move(c);
    return out;
}

nlohmann::json Resources::ParseJsonFile(const std::string& file) {
    // Non-blocking, so that opening a FIFO cannot wait for a writer; only regular files are read.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ContentError(file, "file cannot be read");
    struct stat st {};
    std::string text;
    // Refusals are collected here rather than thrown at once, so that the descriptor is closed
    // first.
    std::string refused;
    // Checks the open descriptor rather than the name, so the file examined is the one that gets
    // read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refused = "not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > MAX_JSON_FILE_BYTES) {
        refused = "larger than " + std::to_string(MAX_JSON_FILE_BYTES) + " bytes";
    } else {
        // The size is checked again while reading, since the file may grow after fstat. The loop
        // stops once the text passes the limit, so it overshoots by at most one buffer.
        char buf[65536];
        ssize_t n = 0;
        while ((n = read(fd, buf, sizeof buf)) > 0 && text.size() <= MAX_JSON_FILE_BYTES) text.append(buf, static_cast<size_t>(n));
        if (n < 0) refused = "file cannot be read";
        else if (text.size() > MAX_JSON_FILE_BYTES) refused = "larger than " + std::to_string(MAX_JSON_FILE_BYTES) + " bytes";
    }
    close(fd);
    if (!refused.empty()) throw ContentError(file, refused);
    // Runs during the parse, so deep nesting stops it before the whole document is built.
    // Returning true keeps every value.
    const auto depthLimit = [&file](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MAX_JSON_DEPTH) throw ContentError(file, "nested deeper than " + std::to_string(MAX_JSON_DEPTH));
        return true;
    };
    try {
        return nlohmann::json::parse(text, depthLimit);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file, std::string("malformed JSON: ") + e.what());
    }
}

double Resources::NumberIn(const nlohmann::json& j, const std::string& file, const char* key, double def, double lo,
                           double hi) {
    // find also gives end() when `j` is not an object, so that case yields `def` as well. `def`
    // itself is not checked against the range.
    auto it = j.find(key);
    if (it == j.end()) return def;
    // A value of another type, null included, becomes NaN and fails the range test: with bounds 0
    // and 1, the string "0.5" throws while the number 0.5 passes.
    const double v = it->is_number() ? it->get<double>() : NAN;
    if (!(v >= lo && v <= hi))   // also refuses NaN and a value of another type
        throw ContentError(file, std::string(key) + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

Resources& Resources::Get() { return Engine::Current().resources(); }

}  // namespace eng
