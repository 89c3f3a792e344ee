#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/code_chunks.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

/// The small game, written, and where its chunks and offset fields lie.
struct Written {
    std::vector<uint8_t> bytes;
    ChunkIndex index;

    Written() : bytes(pack::PackGame(SmallGame())), index(ChunkIndex::Build(bytes)) {}

    size_t Body(uint32_t tag) const { return index.Find(tag)->bodyOffset; }

    /// Every field the writer filled with a string or record offset, as file positions.
    std::vector<std::pair<uint32_t, size_t>> OffsetFields() const {
        std::vector<std::pair<uint32_t, size_t>> fields;
        for (const pack::ChunkBuilder& c : pack::DescriptionChunks(SmallGame()))
            for (const pack::ChunkBuilder::Fixup& f : c.Fixups())
                fields.emplace_back(c.Tag(), Body(c.Tag()) + f.pos);
        const uint32_t strings = Peek32(bytes, Body(chunk::kStrg));
        for (uint32_t i = 0; i < strings; ++i)
            fields.emplace_back(chunk::kStrg, Body(chunk::kStrg) + 4 + 4 * i);
        return fields;
    }
};

TEST(Corruption, EveryOffsetPushedPastTheEndIsRefused) {
    const Written w;
    const std::vector<std::pair<uint32_t, size_t>> fields = w.OffsetFields();
    ASSERT_GT(fields.size(), 40u);
    for (const auto& [tag, pos] : fields) {
        SCOPED_TRACE(ChunkTagText(tag) + " field at " + std::to_string(pos));
        std::vector<uint8_t> bytes = w.bytes;
        Poke32(bytes, pos, static_cast<uint32_t>(bytes.size() + 16));
        ExpectRefusedAt(std::move(bytes), tag, pos);
    }
}

TEST(Corruption, BytecodeOffsetPastTheEndIsRefused) {
    const Written w;
    const size_t entry = Peek32(w.bytes, w.Body(chunk::kCode) + 4);
    std::vector<uint8_t> bytes = w.bytes;
    Poke32(bytes, entry + code_layout::kEntryBytecodeOffset, 0x7FFFFFF0);
    ExpectRefusedAt(std::move(bytes), chunk::kCode, entry + code_layout::kEntryBytecodeOffset, "bytecode");
}

TEST(Corruption, CountsTooLargeAreRefused) {
    const Written w;
    const GameHeader& h = SmallGame().header;
    const std::pair<uint32_t, size_t> counts[] = {
        {chunk::kStrg, w.Body(chunk::kStrg)},
        {chunk::kCode, w.Body(chunk::kCode)},
        {chunk::kScpt, w.Body(chunk::kScpt)},
        {chunk::kGlob, w.Body(chunk::kGlob)},
        {chunk::kTxen, w.Body(chunk::kTxen)},
        {chunk::kFunc, w.Body(chunk::kFunc)},
        {chunk::kOptn, w.Body(chunk::kOptn) + options_layout::kConstantCount},
        {chunk::kGen8, w.Body(chunk::kGen8) + header_layout::RoomCountOffset(h.bytecodeVersion)},
    };
    for (const auto& [tag, pos] : counts) {
        SCOPED_TRACE(ChunkTagText(tag));
        std::vector<uint8_t> bytes = w.bytes;
        Poke32(bytes, pos, 0x40000000);
        ExpectRefusedAt(std::move(bytes), tag, pos, "does not fit");
    }
    // The code-locals list follows the function entries; its counts are checked the same way.
    const size_t localsCount = w.Body(chunk::kFunc) + 4 + 12 * SmallGame().functions->entries.size();
    std::vector<uint8_t> bytes = w.bytes;
    Poke32(bytes, localsCount, 0x40000000);
    ExpectRefusedAt(bytes, chunk::kFunc, localsCount, "does not fit");
    bytes = w.bytes;
    Poke32(bytes, localsCount + 4, 0x40000000);
    ExpectRefusedAt(std::move(bytes), chunk::kFunc, localsCount + 4, "local count");
}

TEST(Corruption, BrokenStringsAreRefused) {
    const Written w;
    const Loaded good = LoadBytes(w.bytes);
    ASSERT_TRUE(good.status.ok());
    // "Small" is the project name of the header.
    const auto& strings = good.data->strings;
    const auto small = std::find(strings.begin(), strings.end(), "Small");
    const size_t text =
        static_cast<size_t>(small->data() - reinterpret_cast<const char*>(good.data->block.data()));
    // The string list is read first; its slot is where a broken record is found.
    const size_t slot = w.Body(chunk::kStrg) + 4 + 4 * static_cast<size_t>(small - strings.begin());
    const size_t field = w.Body(chunk::kGen8) + header_layout::kProjectName;

    std::vector<uint8_t> unterminated = w.bytes;
    unterminated[text + 5] = 'x';
    ExpectRefusedAt(unterminated, chunk::kStrg, slot, "no terminating NUL");

    std::vector<uint8_t> tooLong = w.bytes;
    Poke32(tooLong, text - 4, 0x00FFFFFF);
    ExpectRefusedAt(tooLong, chunk::kStrg, slot, "past the end of the strings chunk");

    // A NUL at any place in a text shorter than a word, or in a longer one: in the first and a
    // later eight-byte word, at either end of one, and in the bytes past the last whole word.
    for (size_t at = 0; at < small->size(); ++at) {
        std::vector<uint8_t> innerNul = w.bytes;
        innerNul[text + at] = 0;
        ExpectRefusedAt(innerNul, chunk::kStrg, slot, "holds a NUL");
    }
    const auto longer =
        std::find_if(strings.begin(), strings.end(), [](std::string_view s) { return s.size() > 17; });
    ASSERT_NE(longer, strings.end());
    const size_t longerText =
        static_cast<size_t>(longer->data() - reinterpret_cast<const char*>(good.data->block.data()));
    const size_t longerSlot = w.Body(chunk::kStrg) + 4 + 4 * static_cast<size_t>(longer - strings.begin());
    for (size_t at = 0; at < longer->size(); ++at) {
        std::vector<uint8_t> nul = w.bytes;
        nul[longerText + at] = 0;
        ExpectRefusedAt(nul, chunk::kStrg, longerSlot, "holds a NUL");
    }

    std::vector<uint8_t> outsideStrings = w.bytes;
    Poke32(outsideStrings, field, static_cast<uint32_t>(w.Body(chunk::kCode) + 8));
    ExpectRefusedAt(outsideStrings, chunk::kGen8, field, "outside the strings chunk");

    std::vector<uint8_t> missing = w.bytes;
    Poke32(missing, w.Body(chunk::kGen8) + header_layout::kConfigName, 0);
    ExpectRefusedAt(missing, chunk::kGen8, w.Body(chunk::kGen8) + header_layout::kConfigName,
                    "configuration name is missing");
}

TEST(Corruption, TruncatedChunkBodiesAreRefused) {
    // Each chunk's size word shrunk to cut its last record short, the following bytes left as
    // a chunk of their own would be: the file length still agrees, the chunk does not.
    const Written w;
    for (uint32_t tag :
         {chunk::kGen8, chunk::kScpt, chunk::kGlob, chunk::kCode, chunk::kFunc, chunk::kStrg}) {
        SCOPED_TRACE(ChunkTagText(tag));
        const ChunkEntry& entry = *w.index.Find(tag);
        std::vector<uint8_t> bytes(w.bytes.begin(), w.bytes.begin() + entry.BodyEnd() - 2);
        bytes.insert(bytes.end(), w.bytes.begin() + entry.BodyEnd(), w.bytes.end());
        Poke32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
        Poke32(bytes, entry.frameOffset + 4, entry.bodySize - 2);
        const Loaded loaded = LoadBytes(std::move(bytes));
        EXPECT_FALSE(loaded.status.ok());
    }
}

} // namespace
} // namespace vornak::test
