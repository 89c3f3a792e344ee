/*
 * Checks that a render target holds no texture storage until something other than zero is stored
 * in it, and that it still reads and samples as transparent black meanwhile. The small tests
 * snapshot the device's counters, make a 128 x 128 target, act on it, and compare the growth of
 * texels_stored with either 0 or the whole target. Contents are checked by read-back and by
 * drawing the target over the back buffer. The large test instead measures the resident memory of
 * the process around 2048 x 2048 textures that are mostly zero, then compares each texel and a set
 * of sampled strips.
 */
#include "offscreen_fixture.h"
#include "platform/gpu/opengl/zero_pages.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace vornak::gpu::testing {
namespace {

constexpr int kUnstoredSide = 128;
// Widened before multiplying, to match the 64-bit counter it is compared with: 128 * 128 = 16384
// texels.
constexpr int64_t kUnstoredTexels = int64_t{kUnstoredSide} * kUnstoredSide;
// kNothing differs from the back buffer's opaque black only in alpha, so a pixel that was never
// drawn cannot pass for a sampled zero.
constexpr Rgba kNothing{0, 0, 0, 0}, kStored{255, 0, 0, 255};

class OffscreenTargetStorage : public OffscreenGpuTest {
  protected:
    // The counters run on from earlier work on the device, so only the difference from a snapshot
    // says what a test caused.
    DeviceCounters Since(const DeviceCounters& before) { return device().Counters() - before; }

    TextureHandle MakeTarget(bool depth_stencil = false) {
        return MakeTexture({kUnstoredSide, kUnstoredSide, TextureFormat::Rgba8, true, depth_stencil});
    }

    /// Draws the target over the back buffer (opaque black) unblended, so every covered pixel
    /// takes what was sampled: as a texel-for-texel copy and scaled, tinted and wrapped.
    void ExpectSamplesAsTransparent(TextureHandle target) {
        // The target must stop being current first: the device refuses to draw from the texture it
        // is drawing into.
        ASSERT_TRUE(device().SetRenderTarget({}).Ok());
        device().SetTransforms(PixelTransforms(kSize, kSize));
        // With blending on, a transparent sample could leave the black beneath it in place and the
        // check would see nothing.
        device().SetBlend({.enabled = false});
        ASSERT_TRUE(device()
                        .SetSampler(0, {TextureFilter::Linear, TextureFilter::Linear, TextureAddress::Wrap,
                                        TextureAddress::Wrap})
                        .Ok());
        // The rectangle has the target's own size, so one texel falls on one pixel; it must cover
        // the back buffer entirely, since the count expects every pixel to be replaced.
        std::array<SpriteVertex, 6> copy = TexturedRectangle(0, 0, kUnstoredSide, kUnstoredSide);
        DrawSprite(PrimitiveKind::TriangleList, copy, target);
        EXPECT_EQ(CountPixels(ReadTarget(device(), kSize, kSize), kNothing), kSize * kSize)
            << "copied texel for texel";
        // The copy left the whole back buffer transparent, so it is cleared again for the pixels
        // outside the next rectangle to count as opaque black.
        device().Clear({kClear});
        std::array<SpriteVertex, 6> scaled = TexturedRectangle(8, 8, 40, 24, Pack(255, 128, 0, 200));
        // Takes u from 0..1 to -1..2 and v to 0..2, so both coordinates leave the texture and need
        // the wrap. The tint multiplies zero and must leave it zero.
        for (SpriteVertex& v : scaled) {
            v.u = v.u * 3.0f - 1.0f;
            v.v *= 2.0f;
        }
        DrawSprite(PrimitiveKind::TriangleList, scaled, target);
        const std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
        // The rectangle runs from (8, 8) to (40, 24), which is 32 * 16 = 512 pixels.
        EXPECT_EQ(CountPixels(pixels, kNothing), 32 * 16) << "scaled, tinted and wrapped";
        EXPECT_EQ(CountPixels(pixels, {0, 0, 0, 255}), kSize * kSize - 32 * 16);
    }
};

/// The process's resident bytes, from /proc/self/statm.
int64_t ResidentBytes() {
    FILE* file = std::fopen("/proc/self/statm", "r");
    long long size = 0, resident = 0;
    if (file == nullptr) return 0;
    // The first two fields are the total and resident sizes, counted in pages, hence the
    // multiplication by the page size. A file that cannot be opened or parsed gives 0.
    const int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * ::sysconf(_SC_PAGESIZE) : 0;
}

// Targets made for a room and never drawn into would otherwise hold storage that the driver
// fills with zeros, all of it resident.
TEST_F(OffscreenTargetStorage, ATargetNothingIsStoredInHasNoStorageYetReadsAndSamplesZero) {
    for (const bool elide : {true, false}) {
        device().SetElision(elide);
        const DeviceCounters before = device().Counters();
        TextureHandle target = MakeTarget();
        // Being made current and cleared to zero are both things that must not bring storage into
        // being.
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        device().Clear({0});
        EXPECT_EQ(CountPixels(ReadTarget(device(), kUnstoredSide, kUnstoredSide), kNothing),
                  kUnstoredSide * kUnstoredSide)
            << "read while current, elision " << elide;
        ExpectSamplesAsTransparent(target);
        // Filled with a byte other than zero, so a read that succeeds without writing the buffer
        // fails the check. The target is no longer current here, because the sampling check above
        // switched to the back buffer.
        std::vector<uint8_t> texels(kUnstoredTexels * 4, 0xAB);
        ASSERT_TRUE(device().ReadTexturePixels(target, {0, 0, kUnstoredSide, kUnstoredSide}, texels).Ok());
        EXPECT_TRUE(std::all_of(texels.begin(), texels.end(), [](uint8_t b) { return b == 0; }))
            << "read while not current, elision " << elide;
        // Compared last, so that it covers the clear, both kinds of read and the sampling draws
        // together.
        EXPECT_EQ(Since(before).texels_stored, 0) << "elision " << elide;
        ASSERT_TRUE(device().DestroyTexture(target).Ok());
    }
    // The loop ends with elision off; this turns it on again for whatever uses the device next.
    device().SetElision(true);
}

TEST_F(OffscreenTargetStorage, StorageIsMadeOnceSomethingIsStoredAndHoldsZeroAroundIt) {
    const uint8_t red[] = {255, 0, 0, 255};
    struct Case {
        std::string name;
        bool depth_stencil;
        // Called with the target current and pixel transforms set for its size. Each one must turn
        // exactly the texels from (4, 4) up to but not including (8, 8) red.
        std::function<void(TextureHandle)> store;
    };
    const Case cases[] = {
        {"a draw", false,
         [this](TextureHandle) {
             DrawColour(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 8, 8, Pack(255, 0, 0, 255)));
         }},
        {"a draw testing depth", true,
         [this](TextureHandle) {
             // The square must pass the depth test against whatever depth a new target starts
             // with, so the depth buffer has to be ready along with the colour storage.
             device().SetDepthStencil({.depth_test = true});
             DrawColour(PrimitiveKind::TriangleList, RectangleVertices(4, 4, 8, 8, Pack(255, 0, 0, 255)));
         }},
        {"an update", false,
         [this, &red](TextureHandle target) {
             // Sixteen updates of one texel each: the first makes the storage and the other
             // fifteen must find it there.
             for (int y = 4; y < 8; ++y)
                 for (int x = 4; x < 8; ++x)
                     ASSERT_TRUE(device().UpdateTexture(target, {x, y, 1, 1}, red).Ok());
         }},
    };
    for (const Case& c : cases) {
        // Undoes the state of the case before, such as the depth test, and comes before the
        // snapshot so that its own work is not counted.
        ResetDevice(device(), kClear);
        const DeviceCounters before = device().Counters();
        TextureHandle target = MakeTarget(c.depth_stencil);
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        device().SetTransforms(PixelTransforms(kUnstoredSide, kUnstoredSide));
        c.store(target);
        const std::vector<Rgba> pixels = ReadTarget(device(), kUnstoredSide, kUnstoredSide);
        // Exactly one target's worth, 16384. Storage made a second time would give 32768.
        EXPECT_EQ(Since(before).texels_stored, kUnstoredTexels) << c.name;
        EXPECT_EQ(CountPixels(pixels, kStored), 16) << c.name;
        // The count alone would accept 16 red pixels anywhere; index 5 * 128 + 5 = 645 lies inside
        // the square.
        EXPECT_EQ(pixels[5 * kUnstoredSide + 5], kStored) << c.name;
        // The other 16384 - 16 = 16368 texels were never written, so new storage has to start as
        // zero and not with leftover memory.
        EXPECT_EQ(CountPixels(pixels, kNothing), kUnstoredSide * kUnstoredSide - 16) << c.name;
        ASSERT_TRUE(device().DestroyTexture(target).Ok());
    }
}

TEST_F(OffscreenTargetStorage, AClearToAColourMakesStorageAndAClearToZeroDoesNot) {
    const DeviceCounters before = device().Counters();
    TextureHandle target = MakeTarget();
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    device().Clear({0});
    // The colour alone decides: 0.5 and 3 beside a zero colour must not make storage for it.
    device().Clear({Pack(0, 0, 0, 0), 0.5f, 3});
    EXPECT_EQ(CountPixels(ReadTarget(device(), kUnstoredSide, kUnstoredSide), kNothing),
              kUnstoredSide * kUnstoredSide);
    EXPECT_EQ(Since(before).texels_stored, 0);
    // White with zero alpha is invisible yet not zero, so a device that judged the colour by its
    // alpha alone would wrongly skip the storage.
    device().Clear({Pack(255, 255, 255, 0)});
    EXPECT_EQ(CountPixels(ReadTarget(device(), kUnstoredSide, kUnstoredSide), {255, 255, 255, 0}),
              kUnstoredSide * kUnstoredSide);
    EXPECT_EQ(Since(before).texels_stored, kUnstoredTexels);
}

// The driver fills large storage with zeros or the pixels, all of it resident; its pages left
// zero are handed back, and must still read and sample as zero wherever they lie.
TEST_F(OffscreenTargetStorage, TheZeroPagesOfLargeStorageTakeNoMemoryAndReadAndSampleAsBefore) {
    // A row takes 2048 * 4 = 8192 bytes, so the 24 rows of the band fill 196608 bytes out of
    // 16777216 and nearly all the rest is zero.
    constexpr int kSide = 2048, kBandTop = 1000, kBandRows = 24;
    constexpr int64_t kStorageBytes = int64_t{kSide} * kSide * 4;
    // The alpha must not be zero: the expected image below tells band texels from empty ones by
    // that byte.
    constexpr Rgba kBand{10, 20, 30, 40};
    std::vector<uint8_t> pixels(static_cast<size_t>(kStorageBytes), 0);
    for (size_t i = size_t{kBandTop} * kSide * 4; i < size_t{kBandTop + kBandRows} * kSide * 4; i += 4)
        std::copy(kBand.begin(), kBand.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i));
    // Holds pixels by reference, so refilling that vector further down changes what the second
    // call expects.
    auto expect = [&](TextureHandle texture, const std::string& what) {
        std::vector<uint8_t> stored(pixels.size(), 0xAB);
        ASSERT_TRUE(device().ReadTexturePixels(texture, {0, 0, kSide, kSide}, stored).Ok());
        EXPECT_TRUE(stored == pixels) << what << ": read back";
        // Nearest and linear, texel for texel over the band's edges and the zero rows about it;
        // below that the same one texture height further on, which wraps to the same texels or
        // clamps to the zero last row.
        for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Linear}) {
            for (const TextureAddress address : {TextureAddress::Wrap, TextureAddress::Clamp}) {
                ResetDevice(device(), kClear);
                device().SetBlend({.enabled = false});
                ASSERT_TRUE(device().SetSampler(0, {filter, filter, address, address}).Ok());
                // Two strips of 32 rows each: the upper samples inside the texture, the lower one
                // whole texture height further down.
                for (const int copy : {0, 1}) {
                    std::array<SpriteVertex, 6> rows =
                        TexturedRectangle(0, copy * 32.0f, kSize, copy * 32.0f + 32);
                    for (SpriteVertex& v : rows) {
                        // Shrinks u so that one pixel steps by one texel across the leftmost kSize
                        // columns. Samples then fall on texel centres, where linear filtering
                        // gives the texel unmixed and an exact comparison holds.
                        v.u = v.u * kSize / kSide;
                        // v runs from 992 / 2048 to 1024 / 2048, which is 8 zero rows followed by
                        // the band's 24. The second copy adds 1.
                        v.v = (kBandTop - 8 + v.v * 32.0f) / kSide + static_cast<float>(copy);
                    }
                    DrawSprite(PrimitiveKind::TriangleList, rows, texture);
                }
                const std::vector<Rgba> drawn = ReadTarget(device(), kSize, kSize);
                std::vector<Rgba> want(drawn.size(), kNothing);
                for (int y = 0; y < kSize; ++y) {
                    // In the lower strip v is above 1. Wrapping brings back the same rows, while
                    // clamping stays on row 2047, which is zero.
                    const bool wrapped = y < 32 || address == TextureAddress::Wrap;
                    // Screen rows 8 and 40 both give texture row 1000, the first of the band.
                    const int row = y % 32 + kBandTop - 8;
                    for (int x = 0; x < kSize; ++x)
                        if (wrapped && pixels[(static_cast<size_t>(row) * kSide + x) * 4 + 3] != 0)
                            want[static_cast<size_t>(y) * kSize + x] = kBand;
                }
                EXPECT_TRUE(drawn == want) << what << ": sampled, filter " << static_cast<int>(filter)
                                           << " address " << static_cast<int>(address);
            }
        }
    };
    // The process's growth also holds what the driver makes for the draws (its compiled programs,
    // its bins), a megabyte or two; storage kept whole would add all of its 16 MB.
    constexpr int64_t kMostGrowth = kStorageBytes / 3;
    // Taken after pixels was allocated and filled, so that its 16 MB is not part of the growth.
    const int64_t before_texture = ResidentBytes();
    TextureHandle texture = MakeTexture({kSide, kSide}, pixels.data());
    // Where a sanitizer's allocator packs blocks together the pages are kept, and only the
    // read-backs are checked.
    const bool released = AnonymousMemory_BlocksMappedApart();
    if (released) {
        // Must come before expect, whose read-back buffer and draws take memory of their own.
        EXPECT_LT(ResidentBytes() - before_texture, kMostGrowth) << "a texture of mostly zero pixels";
    }
    expect(texture, "texture");

    // For the target the band is only 10 texels wide, so a row holds 40 bytes of colour and a draw
    // touches just the left edge.
    std::fill(pixels.begin(), pixels.end(), 0);
    for (int y = kBandTop; y < kBandTop + kBandRows; ++y)
        for (int x = 0; x < 10; ++x)
            std::copy(kBand.begin(), kBand.end(),
                      pixels.begin() + (static_cast<std::ptrdiff_t>(y) * kSide + x) * 4);
    const int64_t before_target = ResidentBytes();
    TextureHandle target = MakeTexture({kSide, kSide, TextureFormat::Rgba8, true});
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    device().SetTransforms(PixelTransforms(kSide, kSide));
    // Unblended, so that the colour with alpha 40 is stored as given and matches kBand exactly.
    device().SetBlend({.enabled = false});
    DrawColour(PrimitiveKind::TriangleList,
               RectangleVertices(0, kBandTop, 10, kBandTop + kBandRows, Pack(10, 20, 30, 40)));
    (void)ReadPixel(device(), 0, kBandTop); // waits for the draw
    if (released) {
        EXPECT_LT(ResidentBytes() - before_target, kMostGrowth) << "a target drawn into at one edge";
    }
    expect(target, "target");
}

// A game's shader could ask the texture for its size, which a stand-in texel would not give.
TEST_F(OffscreenTargetStorage, AGameShaderSamplesTheTargetsOwnStorage) {
    // The red output is the texture's width over 255, so a width of 128 comes back as the byte
    // 128. The sampled texel is added to it and must be zero, which checks size and contents in
    // one pixel.
    const char* vertex = "#version 330 core\nin vec3 a_position;\nin vec2 a_uv;\nout vec2 v_uv;\n"
                         "uniform mat4 u_world_view_projection;\n"
                         "void main() { v_uv = a_uv; gl_Position = u_world_view_projection * "
                         "vec4(a_position, 1.0); }\n";
    const char* fragment =
        "#version 330 core\nin vec2 v_uv;\nout vec4 o;\nuniform sampler2D u_texture;\n"
        "void main() { o = vec4(float(textureSize(u_texture, 0).x) / 255.0, 0.0, 0.0, 1.0) "
        "+ texture(u_texture, v_uv); }\n";
    PlatformResult<ShaderHandle> shader = device().CreateShader({vertex, fragment});
    ASSERT_TRUE(shader.Ok()) << shader.Message();
    // The target is never made current or written after this; being sampled by a user's shader is
    // the only thing that can make its storage.
    const DeviceCounters before = device().Counters();
    TextureHandle target = MakeTarget();
    ASSERT_TRUE(device().SetShader(shader.Value()).Ok());
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 8, 8), target);
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{kUnstoredSide, 0, 0, 255}));
    EXPECT_EQ(Since(before).texels_stored, kUnstoredTexels);
    ASSERT_TRUE(device().SetShader({}).Ok());
    ASSERT_TRUE(device().DestroyShader(shader.Value()).Ok());
}

} // namespace
} // namespace vornak::gpu::testing
