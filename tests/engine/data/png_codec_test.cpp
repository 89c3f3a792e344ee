/*
 * Checks the PNG encoder and decoder against each other: generated pictures must come back with
 * the same size and pixels. Both report success as an empty string.
 */
#include "engine/data/png_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace vornak {
namespace {

/// A flat picture compresses to almost nothing; noise does not compress at all and so needs the
/// encoder's worst-case output size.
RgbaImage Picture(uint32_t width, uint32_t height, bool noise) {
    RgbaImage image{width, height, std::vector<uint8_t>(size_t{width} * height * 4, 0x5A)};
    // Seeding from the size makes each run produce the same noise: 257 x 3 gives 7970 and 3 x 257
    // gives 350.
    std::mt19937 random(width * 31 + height);
    if (noise)
        for (uint8_t& byte : image.pixels)
            byte = static_cast<uint8_t>(random());
    return image;
}

TEST(PngCodec, EncodedPicturesDecodeToTheirPixels) {
    struct Case {
        uint32_t width, height;
        bool noise;
    };
    // Covers a single pixel, long thin shapes both ways, a flat wide picture and 4 MiB of noise.
    for (const Case c : {Case{1, 1, false}, Case{1, 1, true}, Case{257, 3, true}, Case{3, 257, true},
                         Case{2048, 64, false}, Case{1024, 1024, true}}) {
        const RgbaImage source = Picture(c.width, c.height, c.noise);
        std::vector<uint8_t> png;
        ASSERT_EQ(Png_Encode(source, png), "") << c.width << " x " << c.height;
        RgbaImage decoded;
        ASSERT_EQ(Png_Decode(png, decoded), "") << c.width << " x " << c.height;
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.pixels, source.pixels) << c.width << " x " << c.height << (c.noise ? " noise" : "");
    }
}

TEST(PngCodec, PixelsThatDoNotMatchTheSizeAreRefused) {
    // The output starts filled to show that a refusal empties it. A 2 x 2 image needs 16 bytes, so
    // 15 is one short.
    std::vector<uint8_t> png{1, 2, 3};
    EXPECT_EQ(Png_EncodePixels(std::vector<uint8_t>(15), 2, 2, png),
              "the image's pixels do not match its size");
    EXPECT_TRUE(png.empty());
}

} // namespace
} // namespace vornak
