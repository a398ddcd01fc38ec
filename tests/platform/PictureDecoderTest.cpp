#include <SDL.h>

#include <cstring>
#include <fstream>

#include "PlatformFixture.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/PictureDecoder.h"
#include "platform/engine/Resources.h"

using namespace eng;
using platformtest::PlatformTest;

using PictureDecoderTest = PlatformTest;

TEST_F(PictureDecoderTest, PicturesShownAheadDecodeToTheSamePixelsAsOnTheirFirstDraw) {
    // More pictures than the decoder holds undrawn (48 MB of pixels), so some are dropped and
    // decoded again on their first draw; each ends as a direct decode of its file.
    const int kCount = 48;
    for (int i = 0; i < kCount; ++i)
        platformtest::WriteSolidPng(content_ + "/Many/p" + std::to_string(100 + i) + ".png", 512, 512,
                                    static_cast<uint8_t>(i * 5), 255, static_cast<uint8_t>(255 - i), i % 3 ? 255 : 128);
    std::vector<const Sprite*> sprites = E().resources().LoadAllSprites("Many");
    ASSERT_EQ(static_cast<int>(sprites.size()), kCount);
    for (const Sprite* s : sprites) {
        auto* img = Add<Image>(s->name);
        img->SetSprite(s);   // shown: queued for a worker
        EXPECT_TRUE(s->pending) << s->name;
    }
    for (int i = 0; i < kCount; ++i) {
        const Sprite* s = sprites[static_cast<size_t>(i)];
        SDL_Surface* got = s->Surface();
        ASSERT_NE(got, nullptr);
        bool opaque = false, white = false;
        int opaqueInset = 0;
        std::string error;
        SDL_Surface* direct = PictureDecoder::Decode(s->file, opaque, white, opaqueInset, error);
        ASSERT_NE(direct, nullptr) << error;
        EXPECT_EQ(s->opaque, opaque) << s->name;
        EXPECT_EQ(s->opaque, i % 3 != 0) << s->name;
        EXPECT_FALSE(s->white);
        ASSERT_EQ(got->h * got->pitch, direct->h * direct->pitch);
        EXPECT_EQ(std::memcmp(got->pixels, direct->pixels, static_cast<size_t>(got->h) * got->pitch), 0) << s->name;
        SDL_FreeSurface(direct);
    }
}

TEST_F(PictureDecoderTest, AFileThatCannotBeDecodedSaysWhichWhenItIsDrawn) {
    // A PNG header over garbage: its size reads, its pixels do not.
    std::string good = content_ + "/Test/red.png";
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(40);
    bytes += std::string(200, 'x');
    std::ofstream(content_ + "/Test/broken.png", std::ios::binary) << bytes;
    const Sprite* s = E().resources().LoadSprite("Test/broken");
    Add<Image>("broken")->SetSprite(s);   // decoding starts on a worker
    EXPECT_TRUE(s->pending);
    try {
        s->Surface();
        FAIL() << "a broken picture decoded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "Test/broken.png");
    }
}

TEST_F(PictureDecoderTest, APictureAskedForAtAShareIsAveragedOnAWorkerToThePixelsOfTheFirstDraw) {
    // Each row: a picture, the shares a frame asks for it at one after another, and whether the
    // last share leaves fewer pixels (a one-pixel picture stays whole).
    struct Case {
        int w, h;
        std::vector<float> shares;
        bool smaller;
    } cases[] = {
        {300, 200, {0.5f}, true},
        {64, 64, {0.25f}, true},
        {1, 1, {0.5f}, false},
        {256, 128, {0.5f, 0.75f}, true},   // asked larger after averaging: decoded again
        {128, 128, {0.25f, 1.f}, false},   // then wanted whole
    };
    PictureDecoder* d = PictureDecoder::Current();
    ASSERT_NE(d, nullptr);
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "Share/p" + std::to_string(n++);
        SCOPED_TRACE(name);
        platformtest::WriteSolidPng(content_ + "/" + name + ".png", c.w, c.h, 40, 90, 200, 180);
        const Sprite* s = E().resources().LoadSprite(name);
        float share = 1.f;
        for (float want : c.shares) {
            share = want;
            bool ready = false;
            for (int i = 0; i < 2000 && !(ready = d->Ready(s, share)); ++i) SDL_Delay(1);
            ASSERT_TRUE(ready);
        }
        SDL_Surface* got = d->TakeAveraged(s, share);
        EXPECT_EQ(got != nullptr, c.smaller);
        bool opaque = true, white = true;
        int opaqueInset = 0;
        std::string error;
        SDL_Surface* whole = PictureDecoder::Decode(s->file, opaque, white, opaqueInset, error);
        ASSERT_NE(whole, nullptr) << error;
        SDL_Surface* direct = PictureDecoder::Averaged(whole, share);
        if (got) {
            ASSERT_NE(direct, nullptr);
            ASSERT_EQ(got->w, direct->w);
            ASSERT_EQ(got->h, direct->h);
            EXPECT_EQ(std::memcmp(got->pixels, direct->pixels, static_cast<size_t>(got->h) * got->pitch), 0);
            EXPECT_FALSE(s->opaque);
            EXPECT_FALSE(s->pending);
        } else {
            EXPECT_EQ(direct, nullptr);
            SDL_Surface* all = s->Surface();   // the whole picture, as decoded
            ASSERT_NE(all, nullptr);
            EXPECT_EQ(std::memcmp(all->pixels, whole->pixels, static_cast<size_t>(all->h) * all->pitch), 0);
        }
        SDL_FreeSurface(got);
        SDL_FreeSurface(direct);
        SDL_FreeSurface(whole);
    }
}

TEST_F(PictureDecoderTest, AnImageThatShowsAnotherPictureGivesUpTheDecodeOfTheOneBefore) {
    // A layout's picture replaced by its screen before any draw: its decoded pixels are not held;
    // drawn after all, it decodes again to the same pixels.
    platformtest::WriteSolidPng(content_ + "/Swap/first.png", 96, 64, 10, 200, 30, 255);
    platformtest::WriteSolidPng(content_ + "/Swap/second.png", 64, 96, 200, 10, 30, 255);
    const Sprite* first = E().resources().LoadSprite("Swap/first");
    const Sprite* second = E().resources().LoadSprite("Swap/second");
    PictureDecoder* d = PictureDecoder::Current();
    ASSERT_NE(d, nullptr);
    auto* img = Add<Image>("swap");
    img->SetSprite(first);
    bool ready = false;
    for (int i = 0; i < 2000 && !(ready = d->Ready(first, 1.f)); ++i) SDL_Delay(1);
    ASSERT_TRUE(ready);   // decoded and held, not yet drawn
    img->SetSprite(second);
    EXPECT_FALSE(first->pending);
    EXPECT_TRUE(second->pending);
    img->SetSprite(second);   // the same picture again keeps its decode
    EXPECT_TRUE(second->pending);
    for (const Sprite* s : {first, second}) {
        SDL_Surface* got = s->Surface();
        ASSERT_NE(got, nullptr) << s->name;
        bool opaque = false, white = false;
        int opaqueInset = 0;
        std::string error;
        SDL_Surface* direct = PictureDecoder::Decode(s->file, opaque, white, opaqueInset, error);
        ASSERT_NE(direct, nullptr) << error;
        ASSERT_EQ(got->h * got->pitch, direct->h * direct->pitch);
        EXPECT_EQ(std::memcmp(got->pixels, direct->pixels, static_cast<size_t>(got->h) * got->pitch), 0) << s->name;
        EXPECT_TRUE(s->opaque) << s->name;
        SDL_FreeSurface(direct);
    }
}

TEST_F(PictureDecoderTest, FramesHoldTheWorkersOnlyWhileFramesLeaveThemTimeBetweenFrames) {
    // Each row: how long the frames before took and the time between them, and whether the next
    // frame holds the decode of a picture shown in it until it ends. Frames run back to back, or
    // taking most of their time, never hold it: the picture decodes during the frame.
    struct Case {
        int frameMs, gapMs;
        bool held;
    };
    const Case cases[] = {{0, 8, true}, {0, 0, false}, {25, 8, false}, {0, 8, true}};
    PictureDecoder* d = PictureDecoder::Current();
    ASSERT_NE(d, nullptr);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("frames of " + std::to_string(c.frameMs) + " ms, " + std::to_string(c.gapMs) + " ms apart");
        for (int i = 0; i < 16; ++i) {   // the decoder goes by the last frames
            d->Hold(true);
            SDL_Delay(static_cast<Uint32>(c.frameMs));
            d->Hold(false);
            SDL_Delay(static_cast<Uint32>(c.gapMs));
        }
        std::string name = "Hold/p" + std::to_string(n++);
        platformtest::WriteSolidPng(content_ + "/" + name + ".png", 64, 64, 30, 60, 90, 255);
        const Sprite* s = E().resources().LoadSprite(name);
        d->Hold(true);
        Add<Image>(s->name)->SetSprite(s);   // shown in the frame: queued
        if (c.held) {
            SDL_Delay(30);
            EXPECT_FALSE(d->Ready(s, 1.f));
            d->Hold(false);   // the frame ends: a worker takes it
        }
        bool ready = false;
        for (int i = 0; i < 2000 && !(ready = d->Ready(s, 1.f)); ++i) SDL_Delay(1);
        EXPECT_TRUE(ready);
        if (!c.held) d->Hold(false);
    }
}
