// PictureDecoder: decodes pictures from their files on worker threads ahead of their first draw,
// so the frame that first shows a screen, a tab or a popup only uploads what was decoded while
// the screen was being built (or the curtain was up). A picture is asked for when an image that
// shows it becomes active; its first draw takes the result, waits for a decode under way, or
// decodes on the spot one that has not started (the main thread helps rather than waits).
// Results are the same pixels whichever thread decodes, so screenshots do not change. Decoded
// pixels nobody has taken yet are held up to a budget (a headless run draws only when asked);
// past it the oldest are dropped and decode again on their first draw.
//   decoder.Prefetch(sprite);      // from Image when it is shown
//   SDL_Surface* s = sprite->Surface();   // takes the decoded pixels
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace eng {

struct Sprite;

// One decode: what Sprite::Surface() waits for and takes.
struct DecodeJob {
    std::string file;
    SDL_Surface* surface = nullptr;
    bool opaque = false, white = false;
    std::string error;   // set when the file cannot be decoded
    enum class State { Queued, Running, Done, Dropped, Taken } state = State::Queued;
};

class PictureDecoder {
public:
    explicit PictureDecoder(int threads = 2);   // 0: no workers, every picture decodes on its first draw
    ~PictureDecoder();   // waits for running decodes; frees results nobody took
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the picture's decode unless it has pixels, is queued already or is made in code.
    void Prefetch(const Sprite* s);
    // The decoded pixels of the job (waiting while it runs), or null when it had not started
    // (the caller decodes it now). Throws ContentError for a file that cannot be decoded.
    SDL_Surface* Take(DecodeJob& job, const std::string& path, bool& opaque, bool& white);

    // Decodes a PNG into the one pixel format pictures use, and tells whether every pixel is
    // opaque and whether every one is opaque white. Null with `error` set on failure.
    static SDL_Surface* Decode(const std::string& file, bool& opaque, bool& white, std::string& error);
    // The engine's decoder, or null when no engine runs (pictures then decode on first draw).
    static PictureDecoder* Current();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    std::vector<std::shared_ptr<DecodeJob>> all_;   // every job not yet taken
    std::vector<std::thread> threads_;
    size_t held_ = 0;   // bytes of decoded pixels not yet taken
    int wanted_;
    bool stop_ = false;
};

}  // namespace eng
