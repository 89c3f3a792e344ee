/*
 * Packs a description whose code is written as assembly, loads the result, and follows the links
 * between uses of each variable and function through the loaded block. The helpers read raw words
 * at block offsets, so the expected positions are sums of instruction sizes counted from the start
 * of each code entry. A second test covers how a fault in the assembly is reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/data/game_data.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "tools/pack/game_description.h"
#include "tools/pack/json_description.h"

namespace vornak::pack {
namespace {

// The "json" delimiter is needed because the text contains )" after f(0), which would end a plain
// raw string. The two entries use the two accepted forms of "asm": a list of lines and one string
// with line breaks.
constexpr const char* kDescription = R"json({
  "header": { "bytecode_version": 17, "file_name": "asm", "config_name": "Default", "project_name": "Asm" },
  "strings": ["first"],
  "code": [
    { "name": "one", "asm": ["push.v self.hp", "pop.v.v global.score", "call.i f(0)", "push.s \"first\"", "ret.s"] },
    { "name": "two", "asm": "push.v self.hp\ncall.i f(0)\npush.s \"second\"\nret.s" }
  ]
})json";

// Copies the bytes, so the offset needs no alignment; four bytes must exist from there on.
uint32_t WordAt(const GameData& data, size_t at) {
    uint32_t word;
    std::memcpy(&word, data.block.data() + at, 4);
    return word;
}

/// The file offsets of a chain's occurrences, following the distances in the operands.
std::vector<size_t> Chain(const GameData& data, uint32_t first, uint32_t count, uint32_t mask) {
    std::vector<size_t> at;
    int64_t position = first;
    for (uint32_t i = 0; i < count; ++i) {
        at.push_back(static_cast<size_t>(position));
        int64_t distance = WordAt(data, static_cast<size_t>(position) + 4) & mask;
        // Sign-extends a distance narrower than the word. With a mask of 0xFF the sign bit is
        // 0x80, so 0xFC becomes 252 - 256 = -4. The full mask is handled apart, as adding 1 to it
        // would wrap to 0.
        if (mask != ~0u && (distance & ((mask + 1) >> 1)) != 0) distance -= int64_t{mask} + 1;
        position += mask == ~0u ? static_cast<int32_t>(distance) : distance;
    }
    return at;
}

// The span must point into the data's own block, or the subtraction has no meaning.
size_t Offset(const GameData& data, std::span<const uint8_t> bytes) {
    return static_cast<size_t>(bytes.data() - data.block.data());
}

TEST(CodeAssembly, PacksChainsTheLoaderCanFollow) {
    const GameDescription d = ReadJsonDescription(kDescription, ".");
    std::unique_ptr<GameData> data;
    ASSERT_TRUE(GameData_Load(PackGame(d), nullptr, data).ok());
    ASSERT_EQ(data->code.size(), 2u);
    const size_t one = Offset(*data, data->code[0].bytecode);
    const size_t two = Offset(*data, data->code[1].bytecode);

    // Strings: the listed one is reused, a new one added.
    EXPECT_EQ(std::count(data->strings.begin(), data->strings.end(), "first"), 1);
    // Push, pop and call take eight bytes each here. The fourth instruction of "one" starts at 24
    // with its operand at 28, and the third of "two" starts at 16 with its operand at 20.
    EXPECT_EQ(data->strings.at(WordAt(*data, one + 28)), "first");
    EXPECT_EQ(data->strings.at(WordAt(*data, two + 20)), "second");

    ASSERT_EQ(data->variables.entries.size(), 2u);
    const VariableEntry& hp = data->variables.entries[0];
    EXPECT_EQ(hp.name, "hp");
    EXPECT_EQ(hp.kind, -1);
    // Both code entries use self.hp, which gives one variable entry whose chain crosses from the
    // first to the second.
    EXPECT_EQ(Chain(*data, hp.firstOccurrence, hp.occurrences, vm_var::kIdMask),
              (std::vector<size_t>{one, two}));
    const VariableEntry& score = data->variables.entries[1];
    EXPECT_EQ(score.kind, -5);
    EXPECT_EQ(data->variables.globalCount, 1);
    EXPECT_EQ(Chain(*data, score.firstOccurrence, score.occurrences, vm_var::kIdMask),
              (std::vector<size_t>{one + 8}));
    // The instance code and flags stay in the operand's top bits.
    EXPECT_EQ(WordAt(*data, one + 12) & ~vm_var::kIdMask, vm_var::kNoIndex | vm_var::kCodeInWord);

    ASSERT_EQ(data->functions.entries.size(), 1u);
    const FunctionEntry& f = data->functions.entries[0];
    // A function operand is a distance over its whole width, with no flag bits to mask off.
    EXPECT_EQ(Chain(*data, f.firstOccurrence, f.occurrences, ~0u), (std::vector<size_t>{one + 16, two + 8}));
}

TEST(CodeAssembly, FaultsNameThePathAndLine) {
    const char* bad =
        R"json({"header": {"bytecode_version": 17, "config_name": "c", "project_name": "p"}, "code": [{"name": "x", "asm": ["push.i 1", "b nowhere"]}]})json";
    try {
        (void)ReadJsonDescription(bad, ".");
        FAIL() << "the description was accepted";
    } catch (const PackError& error) {
        EXPECT_STREQ(error.what(), "description.code[0].asm line 2: undefined label nowhere");
    }
}

} // namespace
} // namespace vornak::pack
