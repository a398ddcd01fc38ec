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
