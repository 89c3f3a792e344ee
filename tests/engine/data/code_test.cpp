/*
 * Checks how variables, functions, bytecode and script ids survive a load. Most tests change one
 * thing in the small game, pack it and load it back; others patch the packed bytes or assemble the
 * chunks by hand to get input the writer would not give. The outcome is read from the error text
 * or from the loaded tables.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/chunk_writers.h"
#include "tools/pack/file_builder.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// The chunk must be in the file, because the result of `Find` is dereferenced unchecked.
size_t Body(const std::vector<uint8_t>& bytes, uint32_t tag) {
    return ChunkIndex::Build(bytes).Find(tag)->bodyOffset;
}

TEST(Variables, ABodyTooSmallForOneEntryIsIgnored) {
    pack::GameDescription game = SmallGame();
    game.variables->entries.clear();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->variables, VariableTable{});
}

TEST(Variables, AnInstanceCountOf0ReadsAs2) {
    pack::GameDescription game = SmallGame();
    game.variables->instanceCount = 0;
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->variables.instanceCount, 2);
}

TEST(Variables, ANullNameEndsTheEntries) {
    std::vector<uint8_t> bytes = pack::PackGame(SmallGame());
    // Skips the counts and one whole entry, which lands on the name field of entry 1. Entry 0 is
    // therefore the only one kept, though more bytes follow.
    Poke32(bytes, Body(bytes, chunk::kVari) + code_layout::kVariCounts + code_layout::kNewVariableSize, 0);
    const Loaded loaded = LoadBytes(bytes);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    ASSERT_EQ(loaded.data->variables.entries.size(), 1u);
    EXPECT_EQ(loaded.data->variables.entries[0].name, "score_total");
}

TEST(Variables, LegacyEntriesMustFillTheChunk) {
    pack::GameDescription game = SmallGame(14);
    pack::ChunkBuilder variables = pack::WriteVariables(*game.variables, false);
    // One byte past the last entry leaves a remainder when the body is divided into entries.
    variables.U8(0);
    // Dropped only after the chunk was built from it, so that the description does not yield a
    // second variables chunk.
    game.variables.reset();
    pack::FileBuilder file;
    for (pack::ChunkBuilder& c : pack::DescriptionChunks(game))
        file.Add(std::move(c));
    file.Add(std::move(variables));
    const Loaded loaded = LoadBytes(file.Build());
    EXPECT_THAT(loaded.status.error, ::testing::HasSubstr("not a whole number of entries"));
}

/// The small game with a variable and a function named by two instructions each in the last
/// code entry's bytecode (which the writer puts at the end of the CODE chunk).
class OccurrenceChains : public ::testing::Test {
  protected:
    // Packs and loads the game once to learn where the bytecode lies in the file. The tests then
    // change only occurrence fields, which have a fixed size, so `start` stays right for the later
    // packs.
    void SetUp() override {
        game = SmallGame();
        // Two instructions with operands; each operand's low bits give the distance onward.
        bytecode = {0, 0, 0, 0x45, 16, 0, 0, 0xF0, 0, 0, 0, 0x45, 0, 0, 0, 0, 0, 0, 0, 0x45, 8, 0, 0, 0};
        (*game.code)[2].bytecode = bytecode;
        const std::vector<uint8_t> probe = pack::PackGame(game);
        const Loaded loaded = LoadBytes(probe);
        ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
        start = static_cast<uint32_t>(loaded.data->code[2].bytecode.data() - loaded.data->block.data());
    }
    Loaded WithVariableChain(uint32_t first, uint32_t count) {
        game.variables->entries[1].firstOccurrence = first;
        game.variables->entries[1].occurrences = count;
        return RoundTrip(game);
    }

    pack::GameDescription game;
    // A member and not a local of `SetUp`, because the code entry refers to these bytes when a
    // test packs the game again.
    std::vector<uint8_t> bytecode;
    uint32_t start = 0;
};

TEST_F(OccurrenceChains, ChainsInsideTheCodeAreAccepted) {
    // 16 in the low 28 bits; the top 4 bits (0xF) belong to the instruction and are not distance.
    const Loaded loaded = WithVariableChain(start, 2);
    // The operand at start + 4 is 0xF0000010. Its low 28 bits give 16, so the second occurrence is
    // the instruction at start + 16, still inside the code.
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_EQ(loaded.data->variables.entries[1].firstOccurrence, start);
}

// The operand at start + 20 is 8, so a third occurrence would be at start + 24, just past the 24
// bytes; counted from 0 it is occurrence 2. A chain that begins at start + 20 fails at once, as
// its operand would lie past the end. The huge count has a message of its own.
TEST_F(OccurrenceChains, ALinkLeavingTheCodeIsRefused) {
    EXPECT_THAT(WithVariableChain(start, 3).status.error, ::testing::HasSubstr("occurrence 2"));
    EXPECT_THAT(WithVariableChain(start + 20, 1).status.error,
                ::testing::HasSubstr("outside the CODE chunk"));
    EXPECT_THAT(WithVariableChain(start, 1u << 30).status.error, ::testing::HasSubstr("cannot fit"));
}

TEST_F(OccurrenceChains, FunctionChainsUseTheWholeOperand) {
    // As a function chain the first operand is 0xF0000010: a large negative step.
    game.functions->entries[0].firstOccurrence = start;
    game.functions->entries[0].occurrences = 2;
    const Loaded refused = RoundTrip(game);
    EXPECT_THAT(refused.status.error, ::testing::HasSubstr("FUNC chunk"));
    // The operand at start + 12 is 0, so both occurrences are the instruction at start + 8. A
    // chain that stays in place is accepted.
    game.functions->entries[0].firstOccurrence = start + 8;
    const Loaded accepted = RoundTrip(game); // the operand 0 names the same place again
    EXPECT_TRUE(accepted.status.ok()) << accepted.status.error;
}

// The conversion must step over operands by their size, or it would take operand bytes for
// instructions. The three instructions take 4, 12 and 8 bytes. Comparison 20 becomes 0x15 with its
// kind in the second byte, opcode 3 becomes 0x07, and 31 is 0x1F before and after.
TEST(Code, LegacyOpcodesAreRenumberedInPlace) {
    pack::GameDescription game = SmallGame(14);
    const std::vector<uint8_t> legacy = {
        0x00, 0x00, 0x00, 20,                                // old comparison 20
        0x00, 0x00, 0x00, 0x40 | 3,  1, 2, 3, 4, 5, 6, 7, 8, // opcode 3 with an 8-byte operand (type 0)
        0x00, 0x00, 0x02, 0x40 | 31, 9, 9, 9, 9,             // opcode 31 with a 4-byte operand (type 2)
    };
    (*game.code)[0].bytecode = legacy;
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const std::vector<uint8_t> converted(loaded.data->code[0].bytecode.begin(),
                                         loaded.data->code[0].bytecode.end());
    const std::vector<uint8_t> expected = {
        0x00, 0x04, 0x00, 0x15,                                // comparison kind 4
        0x00, 0x00, 0x00, 0x40 | 0x07, 1, 2, 3, 4, 5, 6, 7, 8, // operands are not touched
        0x00, 0x00, 0x02, 0x40 | 0x1F, 9, 9, 9, 9,
    };
    EXPECT_EQ(converted, expected);
}

TEST(Code, ALegacyOperandPastItsBytecodeIsRefused) {
    pack::GameDescription game = SmallGame(14);
    (*game.code)[0].bytecode = game.Keep(std::vector<uint8_t>{0, 0, 0, 0x40, 1, 2, 3});
    // Type 0 asks for an 8-byte operand, but only 3 bytes follow the instruction word.
    const Loaded loaded = RoundTrip(game);
    EXPECT_THAT(loaded.status.error, ::testing::HasSubstr("operand runs past"));
}

TEST(Code, EveryEntryWithoutACompiledFunctionIsListedInOneError) {
    const pack::GameDescription game = SmallGame();
    // One of the three code names is known, so both others must appear in the same message, in
    // file order.
    const FakeRegistry registry({"wzl_Object_player_Step_0"});
    const Loaded loaded = LoadBytes(pack::PackGame(game), &registry);
    EXPECT_EQ(loaded.status.error,
              "CODE chunk: no compiled game function for 2 code entries: wzl_Script_init, "
              "wzl_Script_end");
    EXPECT_FALSE(loaded.data);
}

TEST(Code, EmptyCodeSlotsStayUnbound) {
    pack::GameDescription game = SmallGame();
    (*game.code)[1] = CodeEntry{};
    game.functions->codeLocals.clear();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    // The empty entry keeps its slot, so `compiledCode` has the same indices as the code list.
    EXPECT_EQ(loaded.data->compiledCode[1], nullptr);
    EXPECT_NE(loaded.data->compiledCode[0], nullptr);
}

TEST(Scripts, CodeIdsMustNameCodeEntries) {
    pack::GameDescription game = SmallGame();
    (*game.scripts)[0]->codeId = -1; // a script without code is allowed
    EXPECT_TRUE(RoundTrip(game).status.ok());
    (*game.scripts)[0]->codeId = 3;
    EXPECT_THAT(RoundTrip(game).status.error, ::testing::HasSubstr("SCPT chunk"));
    // Starts again from a good game, as the bad script id would otherwise still be there. Unlike a
    // script, a global init entry may not be -1.
    game = SmallGame();
    (*game.globalInitCode)[0] = -1;
    EXPECT_THAT(RoundTrip(game).status.error, ::testing::HasSubstr("GLOB chunk"));
    game = SmallGame();
    (*game.gameEndCode)[1] = 99;
    const Loaded loaded = RoundTrip(game);
    EXPECT_THAT(loaded.status.error, ::testing::HasSubstr("code id 99 names no code entry (the file has 3)"));
}

TEST(Scripts, EmptyListsAndAbsentChunksRunNothing) {
    pack::GameDescription game = SmallGame();
    // `clear` leaves the list present but empty, while `reset` takes it out of the description
    // altogether.
    game.globalInitCode->clear();
    game.gameEndCode.reset();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    EXPECT_TRUE(loaded.data->globalInitCode.empty());
    EXPECT_TRUE(loaded.data->gameEndCode.empty());
}

} // namespace
} // namespace vornak::test
