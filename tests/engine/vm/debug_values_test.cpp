/*
 * Checks the replies the debugger gets when it asks for the contents of a list, grid or map, and
 * the numbers that stand for objects. Each container test fills a container, puts it into its
 * global table and sends the table index with a start position through Reply. The reply is then
 * checked as words: sizes first, then how much was sent, then the values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/rvalue.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffer.h"
#include "engine/net/packet_header.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/debug_wire.h"

namespace vornak {
namespace {

/// Sub-command 13 for one container, read back as words.
class DebugValuesTest : public ::testing::Test {
  protected:
    // The tables own the inserted containers and are shared by all tests, so they are emptied
    // after each one.
    void TearDown() override { DS_FreeAll(); }

    // Kinds used here are 0 for a list, 1 for a map and 5 for a grid. The returned bytes are a
    // copy, since the buffer ends with the call.
    std::vector<uint8_t> Reply(uint32_t kind, int32_t index, int32_t start) {
        const uint32_t words[4] = {1, kind, static_cast<uint32_t>(index), static_cast<uint32_t>(start)};
        DebugReader request({reinterpret_cast<const uint8_t*>(words), sizeof words});
        IBuffer buffer(0, buffer_grow, 1);
        DebugWriter writer(buffer);
        EXPECT_TRUE(Debug_ReplyDataStructures(writer, request));
        return {buffer.Data(), buffer.Data() + buffer.Position()};
    }
};

constexpr size_t kNumberValueSize = 12; // kind word and f64

TEST_F(DebugValuesTest, ListWindows) {
    auto list = std::make_unique<CDS_List>();
    for (int i = 0; i < 120; ++i) {
        const RValue value = RValue_MakeReal(i);
        list->Add(&value);
    }
    const int32_t index = DS_ListTable().Insert(std::move(list));
    struct Case {
        int32_t start;
        uint32_t sent;
        double first;
    };
    // A window holds at most 50 values and ends with the list: from 100 the remaining 20 are sent,
    // from 0 the first 50. A start of -1 or 120 sends none but still reports the size of 120.
    for (const Case& c : {Case{100, 20, 100.0}, Case{-1, 0, 0.0}, Case{0, 50, 0.0}, Case{120, 0, 0.0}}) {
        const std::vector<uint8_t> reply = Reply(0, index, c.start);
        EXPECT_EQ(Packet_Word(reply, 4), 120u) << c.start;
        ASSERT_EQ(Packet_Word(reply, 5), c.sent) << c.start;
        EXPECT_EQ(reply.size(), 24 + c.sent * kNumberValueSize) << c.start;
        if (c.sent == 0) continue;
        double first = 0;
        // Six words (24 bytes) come before the values, and the first value's kind word takes 4
        // more, so its number is at 28.
        std::memcpy(&first, reply.data() + 28, 8);
        EXPECT_EQ(first, c.first) << c.start;
    }
}

TEST_F(DebugValuesTest, GridsAreSentWholeOnlyUpTo400Cells) {
    struct Case {
        int32_t width, height, start;
        uint32_t columns;
    };
    // 20 x 20 is exactly 400 cells and goes out whole for start -1. 21 x 20 is 420, so -1 sends no
    // column and start 3 sends that column alone, 28 + 20 * 12 = 268 bytes. Start 21 lies past the
    // last column, 20.
    for (const Case& c :
         {Case{20, 20, -1, 20}, Case{21, 20, -1, 0}, Case{21, 20, 3, 1}, Case{21, 20, 21, 0}}) {
        const int32_t index = DS_GridTable().Insert(std::make_unique<CDS_Grid>(c.width, c.height));
        const std::vector<uint8_t> reply = Reply(5, index, c.start);
        EXPECT_EQ(Packet_Word(reply, 4), static_cast<uint32_t>(c.width));
        EXPECT_EQ(Packet_Word(reply, 5), static_cast<uint32_t>(c.height));
        EXPECT_EQ(Packet_Word(reply, 6), c.columns) << c.width << " from " << c.start;
        EXPECT_EQ(reply.size(), 28 + c.columns * static_cast<uint32_t>(c.height) * kNumberValueSize);
    }
}

TEST_F(DebugValuesTest, MapsSendKeyValuePairsAndMissingContainersAMarker) {
    auto map = std::make_unique<CDS_Map>();
    for (int i = 0; i < 3; ++i) {
        const RValue key = RValue_MakeReal(i), value = RValue_MakeReal(i * 10);
        map->Add(&key, &value);
    }
    const int32_t index = DS_MapTable().Insert(std::move(map));
    // Starting at 1 skips one of three pairs; the two left take 2 * 2 * 12 = 48 bytes after the 24
    // in front.
    const std::vector<uint8_t> reply = Reply(1, index, 1);
    EXPECT_EQ(Packet_Word(reply, 4), 3u);
    EXPECT_EQ(Packet_Word(reply, 5), 2u);
    EXPECT_EQ(reply.size(), 24 + 2 * 2 * kNumberValueSize);

    const std::vector<uint8_t> missing = Reply(1, index + 5, 0);
    ASSERT_EQ(missing.size(), 20u);
    // The marker stands where the count would be, and the reply ends there.
    EXPECT_EQ(Packet_Word(missing, 4), 0xFFFFFFFFu);
}

TEST(DebugIdentities, AreSmallNumbersForgottenWhenTheGameRuns) {
    int a = 0, b = 0;
    Debug_ForgetIdentities();
    EXPECT_EQ(Debug_IdentityOf(&a), 1u);
    EXPECT_EQ(Debug_IdentityOf(&b), 2u);
    // An address seen before keeps its number.
    EXPECT_EQ(Debug_IdentityOf(&a), 1u);
    Debug_ForgetIdentities();
    EXPECT_EQ(Debug_IdentityOf(&b), 1u);
    // Leaves no addresses of these locals behind for later tests.
    Debug_ForgetIdentities();
}

} // namespace
} // namespace vornak
