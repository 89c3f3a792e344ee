/*
 * Builds small files chunk by chunk and checks the outer frame: magic, length word, chunk tags,
 * duplicates and order. Bodies are mostly zero bytes, since these tests are about the frame and
 * not the content. Each refusal must leave no game and name its cause, often with the file offset.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/chunk_writers.h"
#include "tools/pack/file_builder.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// The default body has 4 bytes because an empty chunk is skipped and would test nothing; pass 0 to
// get one.
pack::ChunkBuilder Raw(uint32_t tag, size_t bytes = 4) {
    pack::ChunkBuilder c(tag);
    c.ZeroFillTo(bytes);
    return c;
}

/// The small game's header without its room order: the files below hold no rooms.
GameHeader RoomlessHeader() {
    GameHeader header = SmallGame().header;
    header.roomOrder.clear();
    return header;
}

/// A file of that header followed by `chunks`.
std::vector<uint8_t> FileOf(std::vector<pack::ChunkBuilder> chunks, bool headerFirst = true) {
    pack::FileBuilder file;
    if (headerFirst) file.Add(pack::WriteHeader(RoomlessHeader()));
    for (pack::ChunkBuilder& c : chunks)
        file.Add(std::move(c));
    // The header is moved to the end and not left out, so a refusal is about order and not about a
    // missing header.
    if (!headerFirst) file.Add(pack::WriteHeader(RoomlessHeader()));
    return file.Build();
}

void ExpectRefused(std::vector<uint8_t> bytes, const std::vector<std::string>& parts) {
    const Loaded loaded = LoadBytes(std::move(bytes));
    ASSERT_FALSE(loaded.status.ok());
    EXPECT_FALSE(loaded.data) << "a refused file gives no game";
    for (const std::string& part : parts)
        EXPECT_THAT(loaded.status.error, ::testing::HasSubstr(part));
}

TEST(Container, AcceptsTheMagicInEitherByteOrder) {
    std::vector<uint8_t> bytes = FileOf({});
    ASSERT_TRUE(LoadBytes(bytes).status.ok());
    // Only the four magic bytes are turned round; the length word and the tags stay as they were.
    std::reverse(bytes.begin(), bytes.begin() + 4);
    EXPECT_TRUE(LoadBytes(bytes).status.ok()) << LoadBytes(bytes).status.error;
}

TEST(Container, RefusesBrokenFrames) {
    const std::vector<uint8_t> good = FileOf({Raw(chunk::kStat)});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> message;
    };
    std::vector<Case> cases;
    cases.push_back({"too short", {'F', 'O', 'R', 'M'}, {"too short"}});
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    cases.push_back({"magic", magic, {"FORM", "offset 0"}});
    std::vector<uint8_t> length = good;
    Poke32(length, 4, Peek32(good, 4) + 1);
    cases.push_back({"length word too large", length, {"length word", "offset 4"}});
    // Computed from `good` again, so the word is 4 below the true value and not 4 below the
    // enlarged one.
    Poke32(length, 4, Peek32(good, 4) - 4);
    cases.push_back({"length word too small", length, {"length word"}});
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    // The length word is made to agree with the shorter file, so that the chunk's own size is what
    // fails.
    Poke32(cut, 4, static_cast<uint32_t>(cut.size() - 8));
    cases.push_back({"last body cut", cut, {"past the end of the file"}});
    std::vector<uint8_t> trailing = good;
    // Four bytes are too few for the 8 bytes of tag and size that begin a chunk. The error must
    // give the old file size, which is where they start.
    trailing.insert(trailing.end(), {0, 0, 0, 0});
    Poke32(trailing, 4, static_cast<uint32_t>(trailing.size() - 8));
    cases.push_back({"trailing bytes", trailing, {"cut off", std::to_string(good.size())}});
    std::vector<uint8_t> reversedTags = good;
    // Bytes 8 to 11 are the tag of the first chunk, so GEN8 reads as 8NEG while the magic is still
    // in the usual order.
    std::reverse(reversedTags.begin() + 8, reversedTags.begin() + 12);
    cases.push_back({"tag in the other byte order", reversedTags, {"unknown Chunk 8NEG:", "offset 8"}});
    cases.push_back({"unknown tag",
                     FileOf({Raw(chunk::Tag("ABCD"))}),
                     {"unknown Chunk ABCD:" + std::to_string(static_cast<int32_t>(chunk::Tag("ABCD")))}});
    // Assembled by hand because `FileOf` puts a header into every file.
    pack::FileBuilder noHeader;
    noHeader.Add(Raw(chunk::kStat));
    cases.push_back({"no header", noHeader.Build(), {"no header"}});
    cases.push_back({"duplicate chunk", FileOf({Raw(chunk::kStat), Raw(chunk::kStat)}), {"second STAT"}});
    pack::ChunkBuilder secondHeader = pack::WriteHeader(SmallGame().header);
    cases.push_back({"two headers", FileOf({std::move(secondHeader)}), {"second GEN8"}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(std::move(c.bytes), c.message);
    }
}

TEST(Container, EmptyChunksAreSkippedWhateverTheirTag) {
    const Loaded loaded = LoadBytes(FileOf({Raw(chunk::Tag("ABCD"), 0), Raw(chunk::kStrg, 0)}));
    EXPECT_TRUE(loaded.status.ok()) << loaded.status.error;
}

TEST(Container, IgnoredTagsAreAccepted) {
    for (uint32_t tag : {chunk::kDafl, chunk::kHelp, chunk::kRasp, chunk::kPsps, chunk::kStat})
        EXPECT_TRUE(LoadBytes(FileOf({Raw(tag)})).status.ok()) << ChunkTagText(tag);
}

TEST(Container, EnforcesTheChunkOrder) {
    // The rules come from the engine's own table, so a rule added there is tested here without a
    // change. Each pair is written in the wrong order.
    for (const chunk::OrderRule& rule : chunk::OrderRules()) {
        SCOPED_TRACE(ChunkTagText(rule.first) + " before " + ChunkTagText(rule.then));
        ExpectRefused(FileOf({Raw(rule.then), Raw(rule.first)}),
                      {ChunkTagText(rule.then) + " chunk", "comes before " + ChunkTagText(rule.first)});
    }
    for (uint32_t tag : chunk::NeedsHeaderFirst()) {
        SCOPED_TRACE(ChunkTagText(tag));
        // The chunk comes first in the file, right after the 8 bytes of magic and length, hence
        // offset 8.
        ExpectRefused(FileOf({Raw(tag)}, false), {ChunkTagText(tag) + " chunk, offset 8", "header"});
    }
}

} // namespace
} // namespace vornak::test
