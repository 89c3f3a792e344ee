/*
 * Damages a packed small game in a systematic way and loads each result, for three bytecode
 * versions. The fixture packs the game once per test and collects its code names, so that a
 * registry can bind the code and loads get past that step. Changed bytes and words may still give
 * a readable file, so LoadDamaged accepts either outcome as long as status, message and data
 * agree; plain truncation must fail.
 */
#include "tests/engine/data/game_fixture.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

/// Loads a damaged file: it must be refused with a message or read whole, never crash or read
/// outside the file (the address-sanitizer build checks the latter).
void LoadDamaged(std::vector<uint8_t> bytes, const CompiledFunctionLookup& registry) {
    const Loaded loaded = LoadBytes(std::move(bytes), &registry);
    if (loaded.status.ok()) {
        ASSERT_TRUE(loaded.data);
    } else {
        EXPECT_FALSE(loaded.status.error.empty());
        EXPECT_FALSE(loaded.data);
    }
}

// The parameter is the bytecode version. The names are copied into strings, since the description
// they come from ends with SetUp.
class Mutation : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const pack::GameDescription game = SmallGame(static_cast<uint8_t>(GetParam()));
        original = pack::PackGame(game);
        for (const CodeEntry& e : *game.code)
            names.emplace_back(e.name);
    }
    std::vector<uint8_t> original;
    std::vector<std::string> names;
};

TEST_P(Mutation, EveryByteChangedStillLoadsCleanly) {
    const FakeRegistry registry(names);
    for (size_t i = 0; i < original.size(); ++i)
        for (uint8_t value :
             {uint8_t(original[i] ^ 0xFF), uint8_t(original[i] ^ 0x01), uint8_t(0), uint8_t(0x80)}) {
            // Starts from a fresh copy, so just one byte differs from the original in each load.
            std::vector<uint8_t> bytes = original;
            bytes[i] = value;
            LoadDamaged(std::move(bytes), registry);
        }
}

TEST_P(Mutation, EveryWordSetToItsEdgesStillLoadsCleanly) {
    const FakeRegistry registry(names);
    // Steps by whole words; up to three bytes left at the end are not touched here.
    for (size_t i = 0; i + 4 <= original.size(); i += 4)
        for (uint32_t value :
             {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, static_cast<uint32_t>(original.size())}) {
            std::vector<uint8_t> bytes = original;
            Poke32(bytes, i, value);
            LoadDamaged(std::move(bytes), registry);
        }
}

TEST_P(Mutation, EveryTruncationIsRefused) {
    const FakeRegistry registry(names);
    for (size_t size = 0; size < original.size(); ++size) {
        std::vector<uint8_t> cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(size));
        // Passes a copy, as the cut bytes are used again below.
        EXPECT_FALSE(LoadBytes(cut, &registry).status.ok()) << size;
        // The length word takes bytes 4 to 7, so shorter cuts have none to correct. A cut of 108
        // bytes gets the length 100.
        if (size >= 8) {
            Poke32(cut, 4, static_cast<uint32_t>(size - 8)); // the length word agrees; the chunks do not
            LoadDamaged(std::move(cut), registry);
        }
    }
}

// Version 14 is the last with the older code layout and 17 has the newer one.
INSTANTIATE_TEST_SUITE_P(Layouts, Mutation, ::testing::Values(9, 14, 17));

} // namespace
} // namespace vornak::test
