/*
 * Damages a packed game that holds many kinds of resource and checks what the loader makes of it.
 * Targeted tests overwrite one field and expect a refusal naming the chunk and offset, or show
 * which damage is tolerated and leaves an empty table or a page with an error. The last two tests
 * sweep the end of the file and ask only that the status, the message and the data agree. Most
 * tests patch a copy of the bytes in WrittenResources, so the original stays usable for the next
 * case.
 */
#include "tests/engine/data/resource_fixture.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/resource_writers.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <zlib.h>

namespace vornak::test {
namespace {

/// The resource game, written, and where its chunks lie.
struct WrittenResources {
    // The order of these three members matters: each is built from the one before it.
    pack::GameDescription game = ResourceGame();
    std::vector<uint8_t> bytes = pack::PackGame(game);
    ChunkIndex index = ChunkIndex::Build(bytes);

    // The chunk must be in the file, since the result of Find is used unchecked.
    size_t Body(uint32_t tag) const { return index.Find(tag)->bodyOffset; }
    /// The file offset of record `i` of the offset list that starts the chunk `tag`.
    size_t Record(uint32_t tag, size_t i) const { return Peek32(bytes, Body(tag) + 4 + 4 * i); }
};

// The sweep over offsets is limited to these chunks; the description also yields others, which are
// passed over.
const uint32_t kResourceTags[] = {chunk::kTpag, chunk::kTxtr, chunk::kTgin, chunk::kEmbi, chunk::kSprt,
                                  chunk::kBgnd, chunk::kFont, chunk::kShdr, chunk::kSond, chunk::kAgrp,
                                  chunk::kAudo, chunk::kLang, chunk::kExtn};

TEST(ResourceCorruption, EveryOffsetPushedPastTheEndIsRefused) {
    const WrittenResources w;
    size_t fields = 0;
    for (const pack::ChunkBuilder& c : pack::DescriptionChunks(w.game)) {
        if (std::find(std::begin(kResourceTags), std::end(kResourceTags), c.Tag()) == std::end(kResourceTags))
            continue;
        // Fixups are the places where the writer puts offsets, so going through them reaches the
        // offset fields without listing them by hand. Their positions count from the chunk's body
        // and are turned into file offsets here.
        for (const pack::ChunkBuilder::Fixup& f : c.Fixups()) {
            const size_t pos = w.Body(c.Tag()) + f.pos;
            SCOPED_TRACE(ChunkTagText(c.Tag()) + " field at " + std::to_string(pos));
            std::vector<uint8_t> bytes = w.bytes;
            // The value lies 16 bytes past the end of the file, so no chunk can contain it.
            Poke32(bytes, pos, static_cast<uint32_t>(bytes.size() + 16));
            ExpectRefusedAt(std::move(bytes), c.Tag(), pos);
            ++fields;
        }
    }
    // Guards against an empty loop: if the tags or fixups stopped matching, the test would
    // otherwise pass without checking anything.
    EXPECT_GT(fields, 100u);
}

TEST(ResourceCorruption, AnOlderSkeletonImageLongerThanItsRecordIsRefused) {
    std::vector<uint8_t> bytes = pack::PackGame(ResourceGameWithOlderSkeleton());
    // version, the two text lengths, the image length, width and height
    const std::vector<uint8_t> words = {1, 0, 0, 0, 2,  0, 0, 0, 3,  0, 0, 0,
                                        4, 0, 0, 0, 64, 0, 0, 0, 32, 0, 0, 0};
    // The record is found by its content, six little-endian words 1, 2, 3, 4, 64, 32. They follow
    // from the values set in ResourceGame and ResourceGameWithOlderSkeleton, so a change there
    // must be made here too.
    const auto found = std::search(bytes.begin(), bytes.end(), words.begin(), words.end());
    ASSERT_NE(found, bytes.end());
    // The image length is the fourth word, 12 bytes in. It is raised from 4 to 64, more than the
    // record holds.
    const size_t lengthAt = static_cast<size_t>(found - bytes.begin()) + 12;
    Poke32(bytes, lengthAt, 64);
    ExpectRefusedAt(std::move(bytes), chunk::kSprt, lengthAt, "skeleton image of 64 bytes runs past");
}

TEST(ResourceCorruption, ReferencesMustNameWhatTheyClaim) {
    const WrittenResources w;
    const size_t entries = w.Body(chunk::kTpag);
    const size_t walk = w.Record(chunk::kSprt, 0);
    // The frame count takes the 4 bytes before the first frame offset. The sprite has three
    // frames, so the mask count follows them at firstFrame + 12.
    const size_t firstFrame = walk + sprite_layout::ExtendedKindData(true) + 4;
    // pos is both the place that is overwritten and the offset the error must report, so a check
    // that fires later, at another field, does not count.
    struct Case {
        const char* what;
        uint32_t tag;
        size_t pos;
        uint32_t value;
        const char* detail;
    } cases[] = {
        {"a frame inside TPAG but not at an entry", chunk::kSprt, firstFrame,
         static_cast<uint32_t>(entries + 6), "not at a texture-page entry"},
        {"a frame count larger than the chunk", chunk::kSprt, firstFrame - 4, 0x40000000u, "does not fit"},
        {"a sprite kind that does not exist", chunk::kSprt, walk + sprite_layout::kKind, 5, "sprite kind 5"},
        {"a mask count larger than the chunk", chunk::kSprt, firstFrame + 12, 1000, "mask count"},
        {"a sound naming data the main file lacks", chunk::kSond,
         w.Record(chunk::kSond, 1) + audio_layout::kDataIndex, 2, "names data entry 2"},
        {"sound data longer than the chunk", chunk::kAudo, w.Record(chunk::kAudo, 1), 0xFFFF, "sound data"},
        {"a glyph count larger than the chunk", chunk::kFont,
         w.Record(chunk::kFont, 0) + graphic_layout::FontGlyphCount(17), 0x10000000u, "glyph count"},
        {"a tile count beyond the chunk", chunk::kBgnd,
         w.Record(chunk::kBgnd, 1) + graphic_layout::kBgTileCount, 0x01000000u, "tile id table"},
        {"more languages than the chunk holds", chunk::kLang,
         w.Body(chunk::kLang) + extension_layout::kLangCount, 1000, "languages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = w.bytes;
        Poke32(bytes, c.pos, c.value);
        ExpectRefusedAt(std::move(bytes), c.tag, c.pos, c.detail);
    }
}

TEST(ResourceCorruption, AnImageThatDoesNotDecodeLeavesAnEmptySlot) {
    pack::GameDescription game = ResourceGame();
    std::vector<uint8_t> png;
    ASSERT_EQ(Png_Encode(PatternImage(8, 8, 0, 5), png), "");
    // The last 20 bytes hold the 12-byte IEND chunk and the 8 bytes before it, so the image data
    // is cut as well.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() - 20));
    std::vector<uint8_t> flipped = png;
    flipped[png.size() / 2] ^= 0xFF;
    std::vector<uint8_t> hugeRaw = pack::EncodeRawImage(PatternImage(4, 4, 0, 1), false);
    Poke32(hugeRaw, texture_layout::kRawWidth, 100000);
    std::vector<uint8_t> neither = {'J', 'P', 'E', 'G', 1, 2, 3};
    std::vector<uint8_t> hugePng = png; // a header claiming 16384 x 16384 pixels in a few bytes
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23. Clearing all but one
    // byte of each and setting that one to 0x40 gives 0x00004000, which is 16384.
    for (size_t at : {16, 17, 19, 20, 21, 23})
        hugePng[at] = 0;
    hugePng[18] = hugePng[22] = 0x40;                    // width and height, big-endian
    // The checksum is made to fit the changed header, so the image is refused for the size it
    // claims and not for a bad checksum. It covers 4 bytes of type and 13 of data and is stored at
    // byte 29, highest byte first.
    const uLong crc = crc32(0, hugePng.data() + 12, 17); // the IHDR chunk's type and data
    for (int i = 0; i < 4; ++i)
        hugePng[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    const std::vector<std::vector<uint8_t>*> broken = {&cut, &flipped, &hugeRaw, &neither, &hugePng};
    // The broken pages go after the good ones, so the good pages keep their indices and must load
    // without an error.
    const size_t first = game.resources.texturePages.size();
    for (std::vector<uint8_t>* data : broken)
        game.resources.texturePages.emplace_back().data = game.Keep(*data);
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const std::vector<TexturePage>& pages = loaded.data->resources.texturePages;
    ASSERT_EQ(pages.size(), first + broken.size());
    for (size_t i = 0; i < first; ++i)
        EXPECT_TRUE(pages[i].error.empty()) << "page " << i << ": " << pages[i].error;
    // A cut or damaged image has a sound header: it fails when it decodes. A header that is
    // unreadable or claims too much fails at load, so its page never gets a texture.
    const std::vector<bool> failsAtLoad = {false, false, true, true, true};
    for (size_t i = first; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        // This must come before the decode, which records its own failure in the page's error.
        // Afterwards the two kinds can no longer be told apart.
        EXPECT_EQ(pages[i].error.empty(), !failsAtLoad[i - first]) << pages[i].error;
        RgbaImage image;
        EXPECT_FALSE(TexturePage_Decode(pages[i], image));
        EXPECT_FALSE(pages[i].error.empty());
        EXPECT_TRUE(image.Empty());
    }
    EXPECT_EQ(pages[first].encoding, TextureEncoding::Png);
    EXPECT_THAT(pages[first + 4].error, ::testing::HasSubstr("cannot come from"));
}

TEST(ResourceCorruption, AnImageEndsWhereTheNextBegins) {
    // Two PNG images back to back: cutting the first one's data short makes it fail on its
    // own, without reading into the second.
    pack::GameDescription game = ResourceGame();
    std::vector<uint8_t> png;
    ASSERT_EQ(Png_Encode(PatternImage(8, 8, 0, 5), png), "");
    game.resources.texturePages.emplace_back().data = game.Keep(
        std::vector<uint8_t>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
    game.resources.texturePages.emplace_back().data = game.Keep(png);
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const std::vector<TexturePage>& pages = loaded.data->resources.texturePages;
    RgbaImage image;
    EXPECT_FALSE(TexturePage_Decode(pages[pages.size() - 2], image));
    EXPECT_FALSE(pages[pages.size() - 2].error.empty());
    // The second image must still decode to its full pattern after the first has failed, so the
    // short data did not shift where it begins.
    EXPECT_TRUE(TexturePage_Decode(pages.back(), image));
    EXPECT_EQ(image, PatternImage(8, 8, 0, 5));
}

TEST(ResourceCorruption, EntryNamingAMissingTextureIsKept) {
    pack::GameDescription game = ResourceGame();
    // One past the last page, the smallest index that names no texture. Loading does not refuse
    // it, so code that uses an entry cannot take its texture index as valid.
    game.resources.pageEntries.entries[0].texture = static_cast<int16_t>(game.resources.texturePages.size());
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->resources.pageEntries.entries[0], game.resources.pageEntries.entries[0]);
}

TEST(ResourceCorruption, VersionsTheReaderDoesNotKnowLeaveTablesEmpty) {
    const WrittenResources w;
    std::vector<uint8_t> bytes = w.bytes;
    // An unknown version is not an error: the file loads and only the table in question stays
    // empty.
    Poke32(bytes, w.Body(chunk::kTgin) + texture_layout::kGroupVersion, 2);
    Poke32(bytes, w.Body(chunk::kEmbi) + texture_layout::kEmbeddedVersion, 0);
    const Loaded loaded = LoadBytes(bytes);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_TRUE(loaded.data->resources.textureGroups.empty());
    EXPECT_TRUE(loaded.data->resources.embeddedImages.empty());
}

/// A damaged file is refused with a message or read whole, never read outside its bytes (the
/// address-sanitizer build checks the latter).
void LoadDamagedResource(std::vector<uint8_t> bytes) {
    const Loaded loaded = LoadBytes(std::move(bytes));
    // Either outcome is accepted, but the three signs must agree: success comes with data and no
    // message, failure with a message and no data.
    EXPECT_EQ(loaded.status.ok(), loaded.data != nullptr);
    EXPECT_EQ(loaded.status.ok(), loaded.status.error.empty());
}

TEST(ResourceCorruption, EveryWordSetToItsEdgesStillLoadsCleanly) {
    const WrittenResources w;
    // Starting at the frame and not at the body includes what stands before the chunk's content.
    // From here the sweep runs to the end of the file, across whatever chunks follow.
    const size_t from = w.index.Find(chunk::kLang)->frameOffset;
    for (size_t i = from; i + 4 <= w.bytes.size(); i += 4)
        for (uint32_t value : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, static_cast<uint32_t>(w.bytes.size())}) {
            std::vector<uint8_t> bytes = w.bytes;
            Poke32(bytes, i, value);
            LoadDamagedResource(std::move(bytes));
        }
}

TEST(ResourceCorruption, EveryByteChangedStillLoadsCleanly) {
    const WrittenResources w;
    for (size_t i = w.index.Find(chunk::kLang)->frameOffset; i < w.bytes.size(); ++i)
        for (uint8_t flip : {uint8_t(0xFF), uint8_t(0x01)}) {
            std::vector<uint8_t> bytes = w.bytes;
            bytes[i] ^= flip;
            LoadDamagedResource(std::move(bytes));
        }
}

} // namespace
} // namespace vornak::test
