#include "PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "ContentError.h"
#include "Sprite.h"
#include "display/AreaAverage.h"

namespace eng {

namespace {

PictureDecoder* g_current = nullptr;
constexpr size_t kHoldBytes = 8u << 20;
// Window frames hold the workers while they take no more than a frame on average and leave them
// at least this long between frames.
constexpr double kFrameMs = 1000.0 / 60;
constexpr double kLeastGapMs = 4;

size_t Bytes(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * s->h : 0; }

}  // namespace

PictureDecoder::PictureDecoder(int threads) : wanted_(std::max(0, threads)) {
    IMG_Init(IMG_INIT_PNG);   // once on this thread: the loader's start-up is not safe to race
    g_current = this;
}

PictureDecoder::~PictureDecoder() {
    if (g_current == this) g_current = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& j : all_)   // done, or queued again to be averaged
        if (j->surface) SDL_FreeSurface(j->surface);
}

PictureDecoder* PictureDecoder::Current() { return g_current; }

SDL_Surface* PictureDecoder::Decode(const std::string& file, bool& opaque, bool& white, int& opaqueInset,
                                    std::string& error) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        error = std::string("picture cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    // One pixel format for every picture, so drawing and read-back never guess. A picture
    // decoded in it already is kept as it is: a copy would double the decode's peak memory.
    SDL_Surface* converted = raw;
    if (raw->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(raw) || (raw->flags & SDL_PREALLOC)) {
        converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    if (!converted) {
        error = std::string("picture cannot be converted: ") + SDL_GetError();
        return nullptr;
    }
    const int w = converted->w, h = converted->h;
    // Only pictures the size of a panel's are read whole for their opaque inset.
    const bool inset = static_cast<int64_t>(w) * h <= 512 * 512;
    opaque = white = true;
    int deepest = 0;   // past this inset every pixel is opaque
    for (int y = 0; y < h && (opaque || inset); ++y) {
        const auto* row = static_cast<const Uint8*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8* px = row + x * 4;
            if (px[3] != 255) {
                opaque = false;
                if (!inset) break;
                deepest = std::max(deepest, std::min({x, y, w - 1 - x, h - 1 - y}) + 1);
            }
            if (px[0] != 255 || px[1] != 255 || px[2] != 255) white = false;
        }
    }
    white = white && opaque;
    opaqueInset = inset && 2 * deepest < std::min(w, h) ? deepest : -1;
    return converted;
}

SDL_Surface* PictureDecoder::Averaged(const SDL_Surface* src, float detail) {
    if (!src || detail >= 1.f) return nullptr;
    int w = std::max(1, static_cast<int>(std::lround(src->w * detail)));
    int h = std::max(1, static_cast<int>(std::lround(src->h * detail)));
    return w < src->w && h < src->h ? AreaAverage(src, w, h) : nullptr;
}

void PictureDecoder::Queue(const std::shared_ptr<DecodeJob>& job) {
    job->state = DecodeJob::State::Queued;
    queue_.push_back(job);
    if (std::find(all_.begin(), all_.end(), job) == all_.end()) all_.push_back(job);
    if (static_cast<int>(threads_.size()) < wanted_) threads_.emplace_back([this] { Work(); });
    if (!holding_) wake_.notify_one();   // held workers are woken when the frame ends
}

void PictureDecoder::Forget(const DecodeJob& job) {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.get() == &job; }),
                 queue_.end());
    all_.erase(std::remove_if(all_.begin(), all_.end(), [&](const auto& j) { return j.get() == &job; }), all_.end());
}

void PictureDecoder::FreePixels(DecodeJob& job) {
    held_ -= Bytes(job.surface);
    SDL_FreeSurface(job.surface);
    job.surface = nullptr;
    job.averagedAt = 1.f;
}

void PictureDecoder::Prefetch(const Sprite* s) {
    // No workers: the first draw decodes. A picture with a texture needs no pixels unless it is
    // drawn larger, which its draw asks for (Ready).
    if (wanted_ == 0 || !s || s->file.empty() || s->surface || s->pending || s->texture) return;
    auto job = std::make_shared<DecodeJob>();
    job->file = s->file;
    s->pending = job;
    std::lock_guard<std::mutex> lock(mutex_);
    Queue(job);
}

void PictureDecoder::Forgo(const Sprite* s) {
    if (!s || !s->pending) return;
    std::lock_guard<std::mutex> lock(mutex_);
    DecodeJob& job = *s->pending;
    if (job.state == DecodeJob::State::Running) return;
    FreePixels(job);   // decoded, perhaps queued again to be averaged
    Forget(job);
    s->pending.reset();
}

bool PictureDecoder::Ready(const Sprite* s, float detail) {
    if (!s || s->file.empty() || s->surface || wanted_ == 0) return true;
    detail = std::min(detail, 1.f);
    if (!s->pending) {   // not shown through an image (a doll's part): asked for at its first draw
        auto job = std::make_shared<DecodeJob>();
        job->file = s->file;
        job->detail = detail;
        s->pending = job;
        std::lock_guard<std::mutex> lock(mutex_);
        Queue(job);
        return false;
    }
    DecodeJob& job = *s->pending;
    std::lock_guard<std::mutex> lock(mutex_);
    job.detail = detail;
    switch (job.state) {
        case DecodeJob::State::Queued:
        case DecodeJob::State::Running: return false;
        case DecodeJob::State::Done:
            if (!job.surface) return true;   // it failed: the draw says why
            if (job.averagedAt == detail) return true;
            if (job.averagedAt >= 1.f) {
                if (detail >= 1.f || job.triedAt == detail) return true;   // whole, or no smaller
                Queue(s->pending);   // decoded whole: a worker averages it
                return false;
            }
            // Averaged to another share: decode it again.
            FreePixels(job);
            break;
        case DecodeJob::State::Dropped: break;
        case DecodeJob::State::Taken: return true;
    }
    job.triedAt = 0.f;
    Queue(s->pending);
    return false;
}

void PictureDecoder::Work() {
#ifdef __linux__
    // Decodes yield the processor to the frame (and to a software renderer's drawing threads):
    // a picture shows a frame later rather than a frame running late. As batch threads they do
    // not take the processor from the frame on waking either (woken as a frame ended, they cost
    // its last steps milliseconds).
    sched_param batch{};
    sched_setscheduler(0, SCHED_BATCH, &batch);
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && !holding_); });
        if (stop_) return;
        std::shared_ptr<DecodeJob> job = queue_.front();
        queue_.pop_front();
        job->state = DecodeJob::State::Running;
        if (!job->surface) {   // a decoded job comes back only to be averaged
            std::string file = job->file;
            lock.unlock();
            bool opaque = false, white = false;
            int opaqueInset = -1;
            std::string error;
            SDL_Surface* s = Decode(file, opaque, white, opaqueInset, error);
            lock.lock();
            job->surface = s;
            job->opaque = opaque;
            job->white = white;
            job->opaqueInset = opaqueInset;
            job->error = error;
            job->averagedAt = 1.f;
            held_ += Bytes(s);
        }
        float detail = job->detail;
        if (job->surface && detail < 1.f && job->averagedAt >= 1.f) {
            SDL_Surface* whole = job->surface;
            lock.unlock();
            SDL_Surface* small = Averaged(whole, detail);
            lock.lock();
            job->triedAt = detail;
            if (small) {   // the whole picture is not kept: drawn larger later, it decodes again
                held_ += Bytes(small);
                held_ -= Bytes(whole);
                SDL_FreeSurface(whole);
                job->surface = small;
                job->averagedAt = detail;
            }
        }
        job->state = DecodeJob::State::Done;
        for (auto& old : all_) {   // oldest first
            if (held_ <= kHoldBytes) break;
            if (old->state != DecodeJob::State::Done || !old->surface || old == job) continue;
            FreePixels(*old);
            old->state = DecodeJob::State::Dropped;
        }
        done_.notify_all();
    }
}

void PictureDecoder::Hold(bool held) {
    using Ms = std::chrono::duration<double, std::milli>;
    const auto now = std::chrono::steady_clock::now();
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (held) {
            // The first frame never holds: it draws every picture, decoding on the spot what the
            // workers have not, and they help rather than wait.
            const double gap = lastRelease_.time_since_epoch().count() == 0 ? 0 : Ms(now - lastRelease_).count();
            gapMs_ += (std::min(gap, kFrameMs) - gapMs_) / 4;
            lastFrame_ = now;
            // Only frames that leave the workers time between them hold them: when frames run
            // back to back, or take longer than a frame, holding would only show pictures later.
            holding_ = gapMs_ >= kLeastGapMs && frameMs_ <= kFrameMs;
        } else {
            frameMs_ += (std::min(Ms(now - lastFrame_).count(), 2 * kFrameMs) - frameMs_) / 8;
            lastRelease_ = now;
            wake = holding_ && !queue_.empty();
            holding_ = false;
        }
    }
    if (wake) wake_.notify_all();
}

SDL_Surface* PictureDecoder::TakeAveraged(const Sprite* s, float detail) {
    if (!s || !s->pending || detail >= 1.f) return nullptr;
    std::unique_lock<std::mutex> lock(mutex_);
    DecodeJob& job = *s->pending;
    // A worker averaging it (asked for while a window opened) is about to have it.
    done_.wait(lock, [&] { return job.state != DecodeJob::State::Running; });
    if (job.state != DecodeJob::State::Done || !job.surface || job.averagedAt != detail) return nullptr;
    SDL_Surface* out = job.surface;
    held_ -= Bytes(out);
    job.state = DecodeJob::State::Taken;
    s->opaque = job.opaque;
    s->white = job.white;
    s->opaqueInset = job.opaqueInset;
    std::shared_ptr<DecodeJob> keep = std::move(s->pending);
    Forget(job);
    return out;
}

SDL_Surface* PictureDecoder::Take(DecodeJob& job, const Sprite& s) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A running job may finish and then be dropped by a later one before this thread wakes, so
    // both ends of the wait are answered.
    done_.wait(lock, [&] { return job.state != DecodeJob::State::Running; });
    bool failed = job.state == DecodeJob::State::Done && !job.surface;
    SDL_Surface* out = job.surface;
    job.surface = nullptr;
    job.state = DecodeJob::State::Taken;
    held_ -= Bytes(out);
    Forget(job);
    if (failed) throw ContentError(s.path + ".png", job.error);
    if (out && job.averagedAt < 1.f) {   // averaged down: the caller decodes the whole picture
        SDL_FreeSurface(out);
        out = nullptr;
    }
    if (!out) return nullptr;   // not started, or dropped: the caller decodes it
    s.opaque = job.opaque;
    s.white = job.white;
    s.opaqueInset = job.opaqueInset;
    return out;
}

}  // namespace eng
