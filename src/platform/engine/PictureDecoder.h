// PictureDecoder: decodes pictures from their files on worker threads ahead of their first draw,
// so the frame that first shows a screen, a tab or a popup does not wait for them. A picture is
// asked for when an image that shows it becomes active, or by the renderer when it first meets
// one; a window frame draws a picture from the frame its pixels are ready (the renderer asks
// whether they are), and a screenshot takes the result, waits for a decode under way, or decodes
// on the spot one that has not started (the main thread helps rather than waits). The renderer
// may ask for the pixels averaged down to the share it draws; the worker does that too.
// Results are the same pixels whichever thread decodes, so screenshots do not change. Decoded
// pixels nobody has taken yet are held up to a budget (a headless run draws only when asked);
// past it the oldest are dropped and decode again on their first draw. The workers run at a lower
// priority than the frame, and take no job while a window frame is drawn and presented (Hold), so
// a burst of decodes (a tab's pictures) runs between frames rather than beside a software
// renderer's drawing threads.
//   decoder.Prefetch(sprite);      // from Image when it is shown
//   if (decoder.Ready(sprite, 0.5f)) ...   // from a window frame: draw it now or later
//   SDL_Surface* s = sprite->Surface();   // takes the decoded pixels
#pragma once
#include <chrono>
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
    int opaqueInset = -1;
    std::string error;   // set when the file cannot be decoded
    float detail = 1.f;        // the share per side the renderer draws it at
    float averagedAt = 1.f;    // the share `surface` holds (1: the whole picture)
    float triedAt = 0.f;       // the share last averaged to (a picture too small to shrink stays whole)
    enum class State { Queued, Running, Done, Dropped, Taken } state = State::Queued;
};

class PictureDecoder {
public:
    explicit PictureDecoder(int threads = 2);   // 0: no workers, every picture decodes on its first draw
    ~PictureDecoder();   // waits for running decodes; frees results nobody took
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the picture's decode unless it has pixels or a texture, is queued already or is made
    // in code.
    void Prefetch(const Sprite* s);
    // The image that asked for the picture shows another: a decode not yet started is given up,
    // and decoded pixels nobody took are freed (a layout's default picture that its screen
    // replaces at once would otherwise sit in the hold). One under way is left to finish. Another
    // image showing the picture decodes it again at its first draw.
    void Forgo(const Sprite* s);
    // Whether the picture's pixels can be had now without waiting, averaged down to `detail` of
    // each side where that is smaller: made in code, decoded, or with no workers to wait for
    // (the caller decodes). Otherwise queues what is missing (the decode, or the averaging of a
    // decoded picture) and says no.
    bool Ready(const Sprite* s, float detail);
    // The picture's decoded pixels averaged down to `detail`, when a worker made exactly those
    // (waiting while it runs); takes the job (sets the sprite's opaque and white). Null otherwise
    // (the caller averages).
    SDL_Surface* TakeAveraged(const Sprite* s, float detail);
    // The decoded pixels of the job (waiting while it runs), or null when it had not started
    // (the caller decodes it now); sets what the pixels tell of `s`. Throws ContentError for a
    // file that cannot be decoded.
    SDL_Surface* Take(DecodeJob& job, const Sprite& s);

    // A window frame holds the workers from its start until it is presented: they start no job
    // (one under way finishes) and decode between frames instead. It holds only while frames
    // leave them time between frames and take no longer than a frame, on average: frames run
    // back to back, or long, would only show pictures later. Nothing waits for a queued decode
    // (a draw or screenshot that needs one decodes it on the spot), and each frame ends its
    // hold, so no picture is held longer than a frame.
    void Hold(bool held);

    // Decodes a PNG into the one pixel format pictures use, and tells whether every pixel is
    // opaque, whether every one is opaque white, and (small pictures) past which inset from the
    // edges every one is opaque (Sprite::opaqueInset). Null with `error` set on failure.
    static SDL_Surface* Decode(const std::string& file, bool& opaque, bool& white, int& opaqueInset,
                               std::string& error);
    // `src` averaged down to `detail` of each side (rounded, at least one pixel), or null when
    // that is not smaller than it on both sides. The caller frees the result.
    static SDL_Surface* Averaged(const SDL_Surface* src, float detail);
    // The engine's decoder, or null when no engine runs (pictures then decode on first draw).
    static PictureDecoder* Current();

private:
    void Work();
    void Queue(const std::shared_ptr<DecodeJob>& job);   // with the lock held
    void Forget(const DecodeJob& job);                   // with the lock held
    void FreePixels(DecodeJob& job);                     // with the lock held: held pixels go

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    std::vector<std::shared_ptr<DecodeJob>> all_;   // every job not yet taken
    std::vector<std::thread> threads_;
    size_t held_ = 0;   // bytes of decoded pixels not yet taken
    bool holding_ = false;
    std::chrono::steady_clock::time_point lastFrame_{}, lastRelease_{};   // when the last frame began, ended
    double frameMs_ = 0, gapMs_ = 0;   // window frames' lengths and the time between them, averaged
    int wanted_;
    bool stop_ = false;
};

}  // namespace eng
