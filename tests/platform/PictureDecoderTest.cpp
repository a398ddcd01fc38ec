#include <SDL.h>

#include <cstring>
#include <fstream>

#include "PlatformFixture.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/PictureDecoder.h"
#include "platform/engine/Resources.h"
#include "platform/engine/display/TextureCache.h"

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
        std::string error;
        SDL_Surface* direct = PictureDecoder::Decode(s->file, opaque, white, error);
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

TEST_F(PictureDecoderTest, TexturesUnseenForLongStayUnderTheBudgetAndTheLeastRecentGoOverIt) {
    // 80 pictures of 1 MB of texture each against a 64 MB budget.
    const int kCount = 80;
    for (int i = 0; i < kCount; ++i)
        platformtest::WriteSolidPng(content_ + "/Big/b" + std::to_string(100 + i) + ".png", 512, 512, 10, 20,
                                    static_cast<uint8_t>(i));
    std::vector<const Sprite*> sprites = E().resources().LoadAllSprites("Big");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        TextureCache cache(r);
        for (int i = 0; i < 40; ++i) ASSERT_NE(cache.Get(sprites[static_cast<size_t>(i)], 1.f, static_cast<uint64_t>(i)), nullptr);
        cache.EndFrame(100000, true);   // long unseen, but 40 MB: all stay
        for (int i = 0; i < 40; ++i) EXPECT_NE(sprites[static_cast<size_t>(i)]->texture, nullptr) << i;
        for (int i = 40; i < kCount; ++i) ASSERT_NE(cache.Get(sprites[static_cast<size_t>(i)], 1.f, static_cast<uint64_t>(i)), nullptr);
        cache.Get(sprites[0], 1.f, 100000);   // seen again just now
        cache.EndFrame(100001, true);   // 80 MB: the 16 least recently drawn of those unseen go
        EXPECT_NE(sprites[0]->texture, nullptr);
        for (int i = 1; i <= 16; ++i) EXPECT_EQ(sprites[static_cast<size_t>(i)]->texture, nullptr) << i;
        for (int i = 17; i < kCount; ++i) EXPECT_NE(sprites[static_cast<size_t>(i)]->texture, nullptr) << i;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
