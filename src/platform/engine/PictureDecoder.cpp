#include "PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "ContentError.h"
#include "Sprite.h"

namespace eng {

namespace {

PictureDecoder* g_current = nullptr;
constexpr size_t kHoldBytes = 8u << 20;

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
    for (auto& j : all_)
        if (j->state == DecodeJob::State::Done && j->surface) SDL_FreeSurface(j->surface);
}

PictureDecoder* PictureDecoder::Current() { return g_current; }

SDL_Surface* PictureDecoder::Decode(const std::string& file, bool& opaque, bool& white, std::string& error) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        error = std::string("picture cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    // One pixel format for every picture, so drawing and read-back never guess.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!converted) {
        error = std::string("picture cannot be converted: ") + SDL_GetError();
        return nullptr;
    }
    opaque = white = true;
    for (int y = 0; y < converted->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch;
        for (int x = 0; x < converted->w; ++x) {
            const Uint8* px = row + x * 4;
            if (px[3] != 255) { opaque = false; break; }
            if (px[0] != 255 || px[1] != 255 || px[2] != 255) white = false;
        }
    }
    white = white && opaque;
    return converted;
}

void PictureDecoder::Prefetch(const Sprite* s) {
    if (wanted_ == 0 || !s || s->file.empty() || s->surface || s->pending) return;   // no workers: first draw decodes
    auto job = std::make_shared<DecodeJob>();
    job->file = s->file;
    s->pending = job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        all_.push_back(job);
        if (static_cast<int>(threads_.size()) < wanted_) threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void PictureDecoder::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<DecodeJob> job = queue_.front();
        queue_.pop_front();
        job->state = DecodeJob::State::Running;
        lock.unlock();
        bool opaque = false, white = false;
        std::string error;
        SDL_Surface* s = Decode(job->file, opaque, white, error);
        lock.lock();
        job->surface = s;
        job->opaque = opaque;
        job->white = white;
        job->error = error;
        job->state = DecodeJob::State::Done;
        held_ += Bytes(s);
        for (auto& old : all_) {   // oldest first
            if (held_ <= kHoldBytes) break;
            if (old->state != DecodeJob::State::Done || !old->surface || old == job) continue;
            held_ -= Bytes(old->surface);
            SDL_FreeSurface(old->surface);
            old->surface = nullptr;
            old->state = DecodeJob::State::Dropped;
        }
        done_.notify_all();
    }
}

SDL_Surface* PictureDecoder::Take(DecodeJob& job, const std::string& path, bool& opaque, bool& white) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto forget = [&] {
        all_.erase(std::remove_if(all_.begin(), all_.end(), [&](const auto& j) { return j.get() == &job; }), all_.end());
    };
    // A running job may finish and then be dropped by a later one before this thread wakes, so
    // both ends of the wait are answered.
    done_.wait(lock, [&] { return job.state != DecodeJob::State::Running; });
    if (job.state == DecodeJob::State::Queued || job.state == DecodeJob::State::Dropped) {   // the caller decodes it
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.get() == &job; }),
                     queue_.end());
        job.state = DecodeJob::State::Taken;
        forget();
        return nullptr;
    }
    job.state = DecodeJob::State::Taken;
    held_ -= Bytes(job.surface);
    forget();
    if (!job.surface) throw ContentError(path + ".png", job.error);
    opaque = job.opaque;
    white = job.white;
    return job.surface;
}

}  // namespace eng
