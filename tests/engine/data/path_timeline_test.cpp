/*
 * Checks that paths and timelines come back from a packed game, and that damaged records are
 * refused with the exact place of the damage. Record finds a record through its chunk's offset
 * list, and ExpectRecordRefused overwrites one word there and tests the error.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/code_ids.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// The chunk body starts with a count word, then one offset per record: record 2 is found through
// the word at body + 12. The index is not checked against the count.
size_t Record(const std::vector<uint8_t>& bytes, uint32_t tag, size_t index) {
    return Peek32(bytes, ChunkIndex::Build(bytes).Find(tag)->bodyOffset + 4 + 4 * index);
}

// The bytes are taken by value, so each call damages its own copy and the caller can go on with
// the intact file.
void ExpectRecordRefused(std::vector<uint8_t> bytes, uint32_t tag, size_t at, uint32_t value,
                         std::string_view detail) {
    Poke32(bytes, at, value);
    const Loaded loaded = LoadBytes(std::move(bytes));
    ASSERT_FALSE(loaded.status.ok());
    // rfind with position 0 matches only at the start, so the message must open with the chunk and
    // the very offset that was overwritten.
    EXPECT_EQ(loaded.status.error.rfind(ChunkTagText(tag) + " chunk, offset " + std::to_string(at) + ": ", 0),
              0u)
        << loaded.status.error;
    EXPECT_THAT(loaded.status.error, ::testing::HasSubstr(detail));
}

TEST(Paths, KindOneIsSmoothAnyOtherStraight) {
    const Loaded loaded = RoundTrip(SmallGame());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const auto& paths = loaded.data->paths;
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_TRUE(paths[0]->Smooth());
    EXPECT_EQ(paths[0]->points.size(), 3u);
    // An empty slot stays in the list, which keeps the indices of the later paths.
    EXPECT_FALSE(paths[1]);
    EXPECT_EQ(paths[2]->kind, 2);
    EXPECT_FALSE(paths[2]->Smooth());
}

TEST(Paths, APointCountPastTheChunkIsRefused) {
    const std::vector<uint8_t> bytes = pack::PackGame(SmallGame());
    ExpectRecordRefused(bytes, chunk::kPath, Record(bytes, chunk::kPath, 0) + path_layout::kPointCount,
                        0x20000000, "point count of 536870912 does not fit");
}

TEST(Timelines, AnEmptyTimelineKeepsItsName) {
    const Loaded loaded = RoundTrip(SmallGame());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const auto& timelines = loaded.data->timelines;
    ASSERT_EQ(timelines.size(), 3u);
    // Times and code ids; the id of -1 in the last moment must come back unchanged.
    EXPECT_EQ(timelines[0]->moments, (std::vector<TimelineMoment>{{0, 0}, {30, 2}, {60, -1}}));
    EXPECT_FALSE(timelines[1]);
    EXPECT_EQ(timelines[2]->name, "tl_empty");
    EXPECT_TRUE(timelines[2]->moments.empty());
}

TEST(Timelines, DamagedMomentsAreRefused) {
    const std::vector<uint8_t> bytes = pack::PackGame(SmallGame());
    const size_t timeline = Record(bytes, chunk::kTmln, 0);
    // The second moment. From it the chain leads through the action list to the first action,
    // whose code id is damaged last.
    const size_t moment = timeline + timeline_layout::kMoments + timeline_layout::kMomentSize;
    const size_t list = Peek32(bytes, moment + timeline_layout::kMomentActions);
    const size_t action = Peek32(bytes, list + action_layout::kListFirst);
    ExpectRecordRefused(bytes, chunk::kTmln, timeline + timeline_layout::kMomentCount, 0x40000000,
                        "moment count of 1073741824 does not fit");
    ExpectRecordRefused(bytes, chunk::kTmln, moment + timeline_layout::kMomentActions, 0,
                        "moment action list is missing (offset 0)");
    // With three code entries the valid ids are 0 to 2, so 3 is the first one that must fail.
    ExpectRecordRefused(bytes, chunk::kTmln, action + action_layout::kActionCodeId, 3,
                        "code id 3 names no code entry (the file has 3)");
}

} // namespace
} // namespace vornak::test
