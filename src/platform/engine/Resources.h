// Loading by resource path, from the content folders (authored content copied into the build,
// and the generated art). A resource path has no extension: "Popups/Win" finds Popups/Win.json,
// "ItemData/top/top05" finds ItemData/top/top05.png, "Sounds/button" finds Sounds/button.wav.
// Everything loaded is cached for the run. A missing or malformed file throws ContentError naming
// the file (main turns it into one line and exit code 2); the Try… forms return null instead.
//   const eng::Sprite* s = eng::Resources::Get().LoadSprite("UI/btn_primary");
//   auto tops = eng::Resources::Get().LoadAllSprites("ItemData/top");   // name order
//   const nlohmann::json& j = eng::Resources::Get().LoadJson("Tables/missions");
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Sprite.h"

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace eng {

class PictureDecoder;

struct AudioClip {
    std::string name, path;
    std::string file;                     // the sound file, decoded by Audio when first played
    mutable Mix_Chunk* chunk = nullptr;   // null until then, and in silent (headless) runs
    mutable Mix_Music* music = nullptr;   // the same file as a stream, when played as music
    mutable bool undecodable = false;     // its file could not be decoded: it stays silent
    double seconds = 0;
};

class Resources {
public:
    explicit Resources(std::vector<std::string> roots);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const Sprite* LoadSprite(const std::string& path);
    const Sprite* TryLoadSprite(const std::string& path);
    // Every picture directly in the folder, sorted by name. An absent folder gives an empty list.
    std::vector<const Sprite*> LoadAllSprites(const std::string& folder);
    const nlohmann::json& LoadJson(const std::string& path);
    const nlohmann::json* TryLoadJson(const std::string& path);
    std::string LoadText(const std::string& path, const std::string& extension = ".json");
    const AudioClip* LoadClip(const std::string& path);
    // Absolute file for a resource path with the given extension ("" when absent).
    std::string Locate(const std::string& path, const std::string& extension) const;
    const std::vector<std::string>& Roots() const { return roots_; }
    // Reads a settings file of the data folder as JSON. Throws ContentError for a malformed one and
    // for anything that is not a plain settings file: not a regular file (a FIFO, a device),
    // larger than MAX_JSON_FILE_BYTES, or nested deeper than MAX_JSON_DEPTH.
    static nlohmann::json ParseJsonFile(const std::string& file);
    static constexpr size_t MAX_JSON_FILE_BYTES = 1 << 20;
    static constexpr int MAX_JSON_DEPTH = 64;
    // j[key] as a number within [lo, hi], `def` when absent; throws ContentError otherwise.
    static double NumberIn(const nlohmann::json& j, const std::string& file, const char* key, double def, double lo,
                           double hi);
    static Resources& Get();   // the engine's resources
private:
    std::vector<std::string> roots_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> json_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, std::vector<const Sprite*>> folders_;
    std::unique_ptr<PictureDecoder> decoder_;   // after the sprites: stops before they go
};

}  // namespace eng
