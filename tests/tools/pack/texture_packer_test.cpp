/*
 * Checks how images are laid out on texture pages, both through PackTextures directly and through
 * TextureAtlas, which adds its pages and entries to a game's resources. The tests build images
 * whose pixels tell where they came from, pack them, rebuild frames from entry and page and
 * compare them with the source, so a wrong offset or a swapped image shows. Other checks cover
 * borders, page sizes and which images share a page. With the atlas, images are added first, and
 * Finish comes before entries and pages are read.
 */
#include "tools/pack/chunk_builder.h"
#include "tools/pack/texture_atlas.h"
#include "tools/pack/texture_packer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vornak::pack {
namespace {

/// A w x h image, opaque inside a transparent margin, each pixel telling its image and place.
RgbaImage Frame(uint32_t w, uint32_t h, uint32_t margin, uint8_t id) {
    // Filled with zeros so that the margin is transparent black, which is also what Unpack puts
    // where pixels were cropped away.
    RgbaImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 4, 0)};
    // Adding the margin to y, rather than taking it from h, cannot wrap below zero. With h 7 and
    // margin 4 the loop starts at 4, and 4 + 4 is not below 7, so nothing is drawn.
    for (uint32_t y = margin; y + margin < h; ++y)
        for (uint32_t x = margin; x + margin < w; ++x) {
            uint8_t* p = &image.pixels[(size_t{y} * w + x) * 4];
            p[0] = id;
            p[1] = static_cast<uint8_t>(x);
            p[2] = static_cast<uint8_t>(y);
            p[3] = 255;
        }
    return image;
}

// Undoes the trimming: starts from an empty frame of the original size and copies the cropped part
// from its place on the page (x, y) to its place in the frame (cropX, cropY). For a 12 x 12 frame
// with margin 3, the 6 x 6 centre goes back to (3, 3).
RgbaImage Unpack(const TexturePageEntry& e, const RgbaImage& page) {
    RgbaImage frame{static_cast<uint32_t>(e.frameWidth), static_cast<uint32_t>(e.frameHeight), {}};
    frame.pixels.assign(size_t{frame.width} * frame.height * 4, 0);
    for (int y = 0; y < e.cropHeight; ++y)
        for (int x = 0; x < e.cropWidth; ++x)
            for (int c = 0; c < 4; ++c)
                frame.pixels[(size_t(y + e.cropY) * frame.width + size_t(x + e.cropX)) * 4 + c] =
                    page.pixels[(size_t(y + e.y) * page.width + size_t(x + e.x)) * 4 + c];
    return frame;
}

TEST(TexturePacker, FramesComeBackPixelForPixelWithBordersApart) {
    std::vector<RgbaImage> frames;
    // The remainders have different periods, which mixes widths of 6 to 18, heights of 5 to 17 and
    // margins of 0 to 2.
    for (uint8_t i = 0; i < 14; ++i)
        frames.push_back(Frame(6 + i % 5 * 3, 5 + i % 4 * 4, i % 3, static_cast<uint8_t>(i + 1)));
    frames.push_back(Frame(7, 7, 4, 99)); // wholly transparent: kept as one pixel
    const PackerSettings settings{32, 2, TextureEncoding::Png};
    // The last argument is the number given to the first page, as if five pages existed already.
    // Entries count from it, so 5 is taken off again to index the packed pages.
    const PackedTextures packed = PackTextures(frames, settings, 5);
    ASSERT_EQ(packed.entries.size(), frames.size());
    EXPECT_GT(packed.pages.size(), 1u) << "the frames do not fit on one page of 32 x 32";

    for (size_t i = 0; i < frames.size(); ++i) {
        const TexturePageEntry& e = packed.entries[i];
        ASSERT_GE(e.texture, 5);
        const RgbaImage& page = packed.pages.at(static_cast<size_t>(e.texture - 5)).image;
        EXPECT_LE(page.width, 32u);
        EXPECT_LE(page.height, 32u);
        EXPECT_EQ(Unpack(e, page), frames[i]) << "frame " << i;
        // The border is kept towards the page's edges as well as between images.
        EXPECT_GE(e.x, 2);
        EXPECT_GE(e.y, 2);
        EXPECT_LE(static_cast<uint32_t>(e.x + e.width + 2), page.width);
        // No other image on the page comes within the border.
        for (size_t j = 0; j < i; ++j) {
            const TexturePageEntry& o = packed.entries[j];
            if (o.texture != e.texture) continue;
            // Two rectangles are far enough apart when they clear each other by 2 pixels on at
            // least one axis, however close they are on the other.
            const bool apart = e.x >= o.x + o.width + 2 || o.x >= e.x + e.width + 2 ||
                               e.y >= o.y + o.height + 2 || o.y >= e.y + e.height + 2;
            EXPECT_TRUE(apart) << "frames " << j << " and " << i;
        }
    }
    // An image with nothing opaque shrinks to a single pixel, but frameWidth still says 7, so the
    // frame can be rebuilt at its full size.
    const TexturePageEntry& blank = packed.entries.back();
    EXPECT_EQ(blank.width, 1);
    EXPECT_EQ(blank.frameWidth, 7);
}

TEST(TexturePacker, RefusesWhatCannotFit) {
    const std::vector<RgbaImage> big = {Frame(30, 4, 0, 1)};
    // The border counts on both sides: 2 + 30 + 2 = 34, so a page of 32 refuses the image and one
    // of 34 takes it exactly.
    EXPECT_THROW(PackTextures(big, {32, 2, TextureEncoding::Png}, 0), PackError);
    EXPECT_NO_THROW(PackTextures(big, {34, 2, TextureEncoding::Png}, 0));
    // A 4 x 4 image needs 4 * 4 * 4 = 64 bytes, so one with 10 must be refused rather than read
    // past its end.
    const std::vector<RgbaImage> broken = {RgbaImage{4, 4, std::vector<uint8_t>(10)}};
    EXPECT_THROW(PackTextures(broken, {}, 0), PackError);
}

TEST(TexturePacker, SmallImagesShareSmallPagesAndALargeOneHasAPageOfItsOwn) {
    std::vector<RgbaImage> frames;
    for (uint8_t i = 0; i < 8; ++i)
        frames.push_back(Frame(8, 8, 0, static_cast<uint8_t>(i + 1)));
    frames.push_back(Frame(40, 30, 0, 50)); // too large for a shared page of 24
    // The fourth setting limits shared pages to 24, while 64 remains the limit for an image too
    // large for those. Two 8 x 8 images in a row take 2 + 8 + 2 + 8 + 2 = 22 and a third would
    // take 32, so a page holds two rows of two.
    const PackedTextures packed = PackTextures(frames, {64, 2, TextureEncoding::Png, 24}, 0);
    ASSERT_EQ(packed.entries.size(), frames.size());
    const TexturePageEntry& large = packed.entries.back();
    const RgbaImage& own = packed.pages.at(static_cast<size_t>(large.texture)).image;
    // The page is cut to its image plus the border on both sides: 40 + 4 and 30 + 4.
    EXPECT_EQ(own.width, 44u);
    EXPECT_EQ(own.height, 34u);
    EXPECT_EQ(Unpack(large, own), frames.back());
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const TexturePageEntry& e = packed.entries[i];
        EXPECT_NE(e.texture, large.texture) << "frame " << i;
        const RgbaImage& page = packed.pages.at(static_cast<size_t>(e.texture)).image;
        EXPECT_LE(page.width, 24u);
        EXPECT_LE(page.height, 24u);
        EXPECT_EQ(Unpack(e, page), frames[i]) << "frame " << i;
    }
    EXPECT_EQ(packed.pages.size(), 3u) << "four 8 x 8 frames to a page of 24, and the large one";
}

// A texture group's pages are loaded as a whole: an image of another group on them would be
// loaded too, so groups keep to pages of their own even where one page would hold them all.
TEST(TexturePacker, PageGroupsKeepToTheirOwnPagesAndEachPageIsAsLargeAsItsImages) {
    GameResources resources;
    resources.texturePages.resize(3); // pages of earlier resources stay where they are
    TextureAtlas atlas(resources, {256, 2, TextureEncoding::Png});
    // The groups are interleaved, so merely filling pages in the order of adding would not
    // separate them.
    const uint32_t groupOf[] = {2, 0, 2, 1, 0, 2, 1};
    std::vector<RgbaImage> frames;
    for (uint8_t i = 0; i < std::size(groupOf); ++i) {
        frames.push_back(Frame(9 + i * 3, 7 + i % 3 * 5, i % 2, static_cast<uint8_t>(i + 1)));
        // Add hands out entry indices in the order of the calls, so a caller can store them in its
        // records before Finish.
        EXPECT_EQ(atlas.Add(frames.back(), true, groupOf[i]), i);
    }
    atlas.Finish();
    const std::vector<TexturePageEntry>& entries = resources.pageEntries.entries;
    ASSERT_EQ(entries.size(), frames.size());
    EXPECT_EQ(resources.texturePages.size(), 6u) << "one page for each of the three groups";
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_GE(entries[i].texture, 3);
        const RgbaImage& page = resources.texturePages.at(static_cast<size_t>(entries[i].texture)).image;
        EXPECT_EQ(Unpack(entries[i], page), frames[i]) << "frame " << i;
        EXPECT_LE(static_cast<uint32_t>(entries[i].x + entries[i].width), page.width);
        EXPECT_LE(static_cast<uint32_t>(entries[i].y + entries[i].height), page.height);
        // Has to hold both ways: the same group means the same page, and different groups mean
        // different pages.
        for (size_t j = 0; j < i; ++j)
            EXPECT_EQ(entries[i].texture == entries[j].texture, groupOf[i] == groupOf[j]) << i << ", " << j;
    }
    for (size_t p = 3; p < resources.texturePages.size(); ++p) {
        // The page ends two border pixels past its furthest image, right and bottom.
        uint32_t right = 0, bottom = 0;
        for (const TexturePageEntry& e : entries)
            if (static_cast<size_t>(e.texture) == p) {
                right = std::max(right, static_cast<uint32_t>(e.x + e.width + 2));
                bottom = std::max(bottom, static_cast<uint32_t>(e.y + e.height + 2));
            }
        EXPECT_EQ(resources.texturePages[p].image.width, right) << "page " << p;
        EXPECT_EQ(resources.texturePages[p].image.height, bottom) << "page " << p;
    }
}

// On a page of 32 a 20 x 20 image leaves room for a 5 x 5 one beside it but none for a 10 x 10:
// packed alone, the two frames of one sprite would land on two pages.
TEST(TexturePacker, ASetsImagesShareOnePageWhereOneHoldsThemAll) {
    // The sums with borders are 2 + 20 + 2 + 5 + 2 = 31, which fits, and 2 + 20 + 2 + 10 + 2 = 36,
    // which does not. The two smaller images together take 21.
    const std::vector<RgbaImage> frames = {Frame(20, 20, 0, 1), Frame(10, 10, 0, 2), Frame(5, 5, 0, 3)};
    const PackerSettings settings{32, 2, TextureEncoding::Png};
    struct Case {
        std::vector<uint32_t> sets;
        bool framesTogether;
    };
    // In turn: no sets, a set for each image, the last two in one set, and a list shorter than the
    // images, which leaves the third without a set. The third case alone may bring the small
    // images together.
    const Case cases[] = {{{}, false}, {{0, 1, 2}, false}, {{0, 1, 1}, true}, {{0, 1}, false}};
    for (const Case& c : cases) {
        const PackedTextures packed = PackTextures(frames, settings, 0, {}, c.sets);
        ASSERT_EQ(packed.entries.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(Unpack(packed.entries[i], packed.pages.at(size_t(packed.entries[i].texture)).image),
                      frames[i])
                << "frame " << i;
        EXPECT_EQ(packed.entries[1].texture == packed.entries[2].texture, c.framesTogether) << c.sets.size();
        EXPECT_NE(packed.entries[0].texture, packed.entries[1].texture);
        EXPECT_EQ(packed.pages.size(), 2u);
    }
}

// A set too large for one page still packs, each image where it fits.
TEST(TexturePacker, ASetLargerThanAPageSpreadsOverPages) {
    std::vector<RgbaImage> frames;
    for (uint8_t i = 0; i < 6; ++i)
        frames.push_back(Frame(12, 12, 0, static_cast<uint8_t>(i + 1)));
    // One set holds all six. Two images in a row take 2 + 12 + 2 + 12 + 2 = 30 and a third would
    // take 44, so a page of 32 has room for four.
    const std::vector<uint32_t> sets(frames.size(), 7);
    const PackedTextures packed = PackTextures(frames, {32, 2, TextureEncoding::Png}, 0, {}, sets);
    ASSERT_EQ(packed.entries.size(), frames.size());
    EXPECT_EQ(packed.pages.size(), 2u) << "four 12 x 12 frames to a page of 32";
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(Unpack(packed.entries[i], packed.pages.at(size_t(packed.entries[i].texture)).image),
                  frames[i])
            << "frame " << i;
}

// A sprite's frames are one set: drawing them in turn keeps to one texture.
TEST(TexturePacker, ASpritesFramesShareAPage) {
    GameResources resources;
    GameDescription description;
    TextureAtlas atlas(resources, {32, 2, TextureEncoding::Png});
    const int32_t large = atlas.Add(Frame(20, 20, 0, 1));
    // Trimmed, these are 10 x 10 and 6 x 6. The second would just fit beside the large image (2 +
    // 20 + 2 + 6 + 2 = 32) and the first would not (36), so packed one by one they could end up on
    // different pages.
    const std::vector<RgbaImage> frames = {Frame(12, 12, 1, 2), Frame(12, 12, 3, 3)};
    const SpriteRecord sprite = MakeSprite(description, "spr_growing", frames, atlas, false);
    atlas.Finish();
    const std::vector<TexturePageEntry>& entries = resources.pageEntries.entries;
    ASSERT_EQ(sprite.frames.size(), 2u);
    const TexturePageEntry& first = entries.at(size_t(sprite.frames[0]));
    const TexturePageEntry& second = entries.at(size_t(sprite.frames[1]));
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_NE(first.texture, entries.at(size_t(large)).texture);
    EXPECT_EQ(Unpack(second, resources.texturePages.at(size_t(second.texture)).image), frames[1]);
    // Three images were added and large was the first, so large + 5 names no entry whose set could
    // be joined.
    EXPECT_THROW(atlas.AddToSet(Frame(4, 4, 0, 4), large + 5), PackError);
}

} // namespace
} // namespace vornak::pack
