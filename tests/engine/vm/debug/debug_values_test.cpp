#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/vm/debug/debug_instance.h"
#include "engine/vm/debug/debug_values.h"
#include "engine/vm/debug/debug_wire.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/variables/instance_builtin_variables.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

/// Sub-command 13 for one container, read back as words.
class DebugValuesTest : public ::testing::Test {
  protected:
    void TearDown() override { DS_FreeAll(); }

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
    for (const Case& c : {Case{100, 20, 100.0}, Case{-1, 0, 0.0}, Case{0, 50, 0.0}, Case{120, 0, 0.0}}) {
        const std::vector<uint8_t> reply = Reply(0, index, c.start);
        EXPECT_EQ(Packet_Word(reply, 4), 120u) << c.start;
        ASSERT_EQ(Packet_Word(reply, 5), c.sent) << c.start;
        EXPECT_EQ(reply.size(), 24 + c.sent * kNumberValueSize) << c.start;
        if (c.sent == 0) continue;
        double first = 0;
        std::memcpy(&first, reply.data() + 28, 8);
        EXPECT_EQ(first, c.first) << c.start;
    }
}

TEST_F(DebugValuesTest, GridsAreSentWholeOnlyUpTo400Cells) {
    struct Case {
        int32_t width, height, start;
        uint32_t columns;
    };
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
    const std::vector<uint8_t> reply = Reply(1, index, 1);
    EXPECT_EQ(Packet_Word(reply, 4), 3u);
    EXPECT_EQ(Packet_Word(reply, 5), 2u);
    EXPECT_EQ(reply.size(), 24 + 2 * 2 * kNumberValueSize);

    const std::vector<uint8_t> missing = Reply(1, index + 5, 0);
    ASSERT_EQ(missing.size(), 20u);
    EXPECT_EQ(Packet_Word(missing, 4), 0xFFFFFFFFu);
}

double DoubleAt(const std::vector<uint8_t>& bytes, size_t offset) {
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

/// A stack of 0..59 (59 on top), a queue holding 2, 3, 4 after two dequeues and a priority queue
/// of values 10 and 20 with priorities 1.5 and 2.5.
struct Sequences {
    int32_t stack, queue, priority;
};

Sequences MakeSequences() {
    auto stack = std::make_unique<CDS_Stack>();
    for (int i = 0; i < 60; ++i) {
        const RValue value = RValue_MakeReal(i);
        stack->Push(&value);
    }
    auto queue = std::make_unique<CDS_Queue>();
    for (int i = 0; i < 5; ++i) {
        const RValue value = RValue_MakeReal(i);
        queue->Enqueue(&value);
    }
    queue->Dequeue();
    queue->Dequeue();
    auto priority = std::make_unique<CDS_Priority>();
    for (int i = 1; i <= 2; ++i) {
        const RValue value = RValue_MakeReal(i * 10), rank = RValue_MakeReal(i + 0.5);
        priority->Add(&value, &rank);
    }
    return {DS_StackTable().Insert(std::move(stack)), DS_QueueTable().Insert(std::move(queue)),
            DS_PriorityTable().Insert(std::move(priority))};
}

TEST_F(DebugValuesTest, StacksFromTheTopQueuesFromTheHeadPrioritiesWithTheirPriority) {
    const Sequences made = MakeSequences();
    struct Case {
        uint32_t kind;
        int32_t index, start;
        uint32_t count, sent;
        double first;
    };
    const Case cases[] = {{2, made.stack, 0, 60, 50, 59.0}, {2, made.stack, 55, 60, 5, 4.0},
                          {2, made.stack, -1, 60, 0, 0.0},  {3, made.queue, -1, 3, 3, 2.0},
                          {3, made.queue, 2, 3, 1, 4.0},    {3, made.queue, 3, 3, 0, 0.0}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> reply = Reply(c.kind, c.index, c.start);
        EXPECT_EQ(Packet_Word(reply, 4), c.count) << c.kind << " from " << c.start;
        ASSERT_EQ(Packet_Word(reply, 5), c.sent) << c.kind << " from " << c.start;
        EXPECT_EQ(reply.size(), 24 + c.sent * kNumberValueSize);
        if (c.sent > 0) {
            EXPECT_EQ(DoubleAt(reply, 28), c.first) << c.kind << " from " << c.start;
        }
    }

    const std::vector<uint8_t> priority = Reply(4, made.priority, 0);
    ASSERT_EQ(Packet_Word(priority, 5), 2u);
    ASSERT_EQ(priority.size(), 24 + 2 * (kNumberValueSize + 8));
    EXPECT_EQ(DoubleAt(priority, 28), 10.0);
    EXPECT_EQ(DoubleAt(priority, 36), 1.5);
    EXPECT_EQ(DoubleAt(priority, 48), 20.0);
    EXPECT_EQ(DoubleAt(priority, 56), 2.5);
}

/// A value of KIND_PTR pointing at `thing`.
RValue PointerTo(void* thing) {
    RValue value = RValue_MakeEmpty(KIND_PTR);
    value.ptr = thing;
    return value;
}

TEST(DebugIdentities, AreSmallNumbersForgottenWhenTheGameRuns) {
    int a = 0, b = 0;
    const RValue pa = PointerTo(&a), pb = PointerTo(&b);
    Debug_ForgetIdentities();
    EXPECT_EQ(Debug_IdentityOf(&pa), 1u);
    EXPECT_EQ(Debug_IdentityOf(&pb), 2u);
    EXPECT_EQ(Debug_IdentityOf(&pa), 1u);
    EXPECT_EQ(Debug_ValueOfIdentity(2, KIND_PTR)->ptr, &b);
    EXPECT_EQ(Debug_ValueOfIdentity(2, KIND_ARRAY), nullptr) << "an identity names one kind";
    EXPECT_EQ(Debug_ValueOfIdentity(3, KIND_PTR), nullptr) << "never sent";
    Debug_ForgetIdentities();
    EXPECT_EQ(Debug_ValueOfIdentity(1, KIND_PTR), nullptr);
    EXPECT_EQ(Debug_IdentityOf(&pb), 1u);
    Debug_ForgetIdentities();
}

/// An array of `rows` rows, row r holding r + 1 numbers.
RValue MakeArray(int32_t rows) {
    RValue array = RValue_MakeEmpty(KIND_UNDEFINED);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column <= row; ++column) {
            const RValue element = RValue_MakeReal(row * 100 + column);
            Array_AssignElement(&array, &element, row * kArrayRowStride + column);
        }
    return array;
}

/// Sub-command 12 for one identity, as words.
std::vector<uint8_t> ArrayReply(uint64_t identity, int32_t start) {
    const uint32_t words[4] = {1, static_cast<uint32_t>(identity), static_cast<uint32_t>(identity >> 32),
                               static_cast<uint32_t>(start)};
    DebugReader request({reinterpret_cast<const uint8_t*>(words), sizeof words});
    IBuffer buffer(0, buffer_grow, 1);
    DebugWriter writer(buffer);
    EXPECT_TRUE(Debug_ReplyArrays(writer, request));
    return {buffer.Data(), buffer.Data() + buffer.Position()};
}

TEST(DebugArrays, RowsAreSentInWindowsOfTenWhileTheArrayIsHeld) {
    Debug_ForgetIdentities();
    RValue twelve = MakeArray(12), three = MakeArray(3);
    const uint64_t twelveId = Debug_IdentityOf(&twelve), threeId = Debug_IdentityOf(&three);
    RValue_Free(&twelve); // the identity table keeps the array alive until the game runs on
    struct Case {
        uint64_t identity;
        int32_t start;
        uint32_t rows, first, sent;
    };
    const Case cases[] = {{twelveId, 5, 12, 5, 7}, {twelveId, -1, 12, 0, 0}, {twelveId, 12, 12, 12, 0},
                          {threeId, -1, 3, 0, 3},  {999, 0, 0, 0, 0},        {0, -4, 0, 0, 0}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> reply = ArrayReply(c.identity, c.start);
        ASSERT_GE(reply.size(), 24u);
        EXPECT_EQ(Packet_Word(reply, 3), c.rows) << c.identity << " from " << c.start;
        EXPECT_EQ(Packet_Word(reply, 4), c.first) << c.identity << " from " << c.start;
        ASSERT_EQ(Packet_Word(reply, 5), c.sent) << c.identity << " from " << c.start;
        size_t expected = 24;
        for (uint32_t row = c.first; row < c.first + c.sent; ++row)
            expected += 4 + (row + 1) * kNumberValueSize;
        EXPECT_EQ(reply.size(), expected);
        if (c.sent == 0) continue;
        EXPECT_EQ(Packet_Word(reply, 6), c.first + 1) << "the first row's length";
        double first = 0;
        std::memcpy(&first, reply.data() + 32, 8);
        EXPECT_EQ(first, c.first * 100.0);
    }
    RValue_Free(&three);
    Debug_ForgetIdentities();
}

/// Sub-command 17: writes the number `number` at (a, b) of container `kind` `index`.
uint32_t WriteNumber(uint32_t kind, int32_t index, uint32_t a, uint32_t b, double number) {
    std::vector<uint8_t> bytes(28);
    const uint32_t words[5] = {kind, static_cast<uint32_t>(index), a, b, 0};
    std::memcpy(bytes.data(), words, 20);
    std::memcpy(bytes.data() + 20, &number, 8);
    DebugReader request(bytes);
    IBuffer buffer(0, buffer_grow, 1);
    DebugWriter writer(buffer);
    EXPECT_TRUE(Debug_ReplyWriteValue(writer, request));
    return Packet_Word(std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.Position()), 0);
}

TEST_F(DebugValuesTest, WritesIntoContainersCheckTheirBounds) {
    auto list = std::make_unique<CDS_List>();
    auto map = std::make_unique<CDS_Map>();
    for (int i = 0; i < 3; ++i) {
        const RValue value = RValue_MakeReal(i);
        list->Add(&value);
        map->Add(&value, &value);
    }
    const int32_t listIndex = DS_ListTable().Insert(std::move(list));
    const int32_t mapIndex = DS_MapTable().Insert(std::move(map));
    const int32_t gridIndex = DS_GridTable().Insert(std::make_unique<CDS_Grid>(4, 2));
    const int32_t stackIndex = DS_StackTable().Insert(std::make_unique<CDS_Stack>());
    struct Case {
        uint32_t kind;
        int32_t index;
        uint32_t a, b, written;
    };
    const Case cases[] = {{0, listIndex, 2, 0, 1}, {0, listIndex, 3, 0, 0}, {0, listIndex + 9, 0, 0, 0},
                          {1, mapIndex, 1, 0, 1},  {1, mapIndex, 3, 0, 0},  {5, gridIndex, 3, 1, 1},
                          {5, gridIndex, 4, 0, 0}, {5, gridIndex, 0, 2, 0}, {2, stackIndex, 0, 0, 0},
                          {9, listIndex, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(WriteNumber(c.kind, c.index, c.a, c.b, 77), c.written)
            << c.kind << " " << c.a << "," << c.b;
    EXPECT_EQ(DS_ListTable().Get(listIndex)->GetItem(2)->real, 77.0);
    EXPECT_EQ(DS_GridTable().Get(gridIndex)->Cell(3, 1)->real, 77.0);
    int32_t position = 0;
    double second = 0;
    DS_MapTable().Get(mapIndex)->ForEach([&](const DsMapEntry& entry) {
        if (position++ == 1) second = entry.value.real;
    });
    EXPECT_EQ(second, 77.0) << "the second entry in iteration order";
    EXPECT_EQ(DS_MapTable().Get(mapIndex)->Size(), 3);
}

TEST_F(DebugValuesTest, WritesIntoStacksQueuesAndPrioritiesCountFromTheirFront) {
    const Sequences made = MakeSequences();
    struct Case {
        uint32_t kind;
        int32_t index;
        uint32_t a, written;
    };
    const Case cases[] = {{2, made.stack, 1, 1},    {2, made.stack, 60, 0},   {2, made.stack, 0xFFFFFFFF, 0},
                          {3, made.queue, 2, 1},    {3, made.queue, 3, 0},    {4, made.priority, 1, 1},
                          {4, made.priority, 2, 0}, {3, made.queue + 7, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(WriteNumber(c.kind, c.index, c.a, 0, 77), c.written) << c.kind << " at " << c.a;
    const CDS_Stack* stack = DS_StackTable().Get(made.stack);
    EXPECT_EQ(stack->FromTop(1)->real, 77.0) << "one below the top";
    EXPECT_EQ(stack->FromTop(0)->real, 59.0);
    EXPECT_EQ(stack->Size(), 60);
    EXPECT_EQ(DS_QueueTable().Get(made.queue)->Tail()->real, 77.0) << "two behind the head";
    const CDS_Priority* priority = DS_PriorityTable().Get(made.priority);
    EXPECT_EQ(priority->ValueAt(1)->real, 77.0);
    EXPECT_EQ(priority->PriorityAt(1)->real, 2.5) << "the priority stays";
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t word) {
    float value;
    std::memcpy(&value, bytes.data() + word * 4, 4);
    return value;
}

TEST(DebugInstances, RecordsFollowTheBuiltInVariablesAndMissingIdsAreMarked) {
    Variable_BuiltIn_Init();
    InstanceVariables_RegisterMotion();
    InstanceVariables_RegisterIdentity();
    InstanceVariables_RegisterImage();
    InstanceVariables_RegisterPathAndTimeline();
    auto instance = std::make_unique<CInstance>(10.0f, 20.0f, 100001, -1, false);
    InstanceIdMap_Insert(instance->id, instance.get());
    instance->SetAlarm(3, 7);
    *instance->GetSlotById(2) = RValue_MakeReal(5);

    const uint32_t words[3] = {2, 100001, 5};
    DebugReader request({reinterpret_cast<const uint8_t*>(words), sizeof words});
    IBuffer buffer(0, buffer_grow, 1);
    DebugWriter writer(buffer);
    ASSERT_TRUE(Debug_ReplyInstances(writer, request));
    const std::vector<uint8_t> reply(buffer.Data(), buffer.Data() + buffer.Position());

    // The count, the id and the found mark, then the record from word 3.
    EXPECT_EQ(Packet_Word(reply, 0), 2u);
    EXPECT_EQ(Packet_Word(reply, 1), 100001u);
    ASSERT_EQ(Packet_Word(reply, 2), 1u);
    constexpr size_t kRecord = 3, kMotion = kRecord + 2;
    EXPECT_EQ(Packet_Word(reply, kRecord), 100001u);
    EXPECT_EQ(FloatAt(reply, kMotion + 0), 10.0f) << "x";
    EXPECT_EQ(FloatAt(reply, kMotion + 1), 20.0f) << "y";
    EXPECT_EQ(FloatAt(reply, kMotion + 5), 270.0f) << "gravity_direction";
    EXPECT_EQ(Packet_Word(reply, kMotion + 20), 0xFFFFFFFFu) << "an unset alarm";
    EXPECT_EQ(Packet_Word(reply, kMotion + 23), 7u) << "alarm[3]";
    EXPECT_EQ(Packet_Word(reply, kMotion + 32), 0xFFFFFFFFu) << "no path";
    // Physics, the time line, and for version-2 games the layer come before the variables.
    constexpr size_t kPhysics = kMotion + 54;
    const size_t kVariables = kPhysics + 18 + 5 + (ShellVariables().HeaderVersion2() ? 1 : 0);
    for (size_t word = kPhysics; word < kPhysics + 18; ++word)
        EXPECT_EQ(Packet_Word(reply, word), 0u) << "no physics body: word " << word;
    ASSERT_EQ(Packet_Word(reply, kVariables), 1u) << "one variable of its own";
    EXPECT_EQ(Packet_Word(reply, kVariables + 1), 100002u);
    EXPECT_EQ(Packet_Word(reply, kVariables + 2), static_cast<uint32_t>(KIND_NUMBER));
    EXPECT_EQ(Packet_Word(reply, kVariables + 5), 5u) << "the id naming no instance";
    EXPECT_EQ(Packet_Word(reply, kVariables + 6), 0u);
    EXPECT_EQ(reply.size(), (kVariables + 7) * 4);

    InstanceIdMap_Remove(instance->id);
    instance.reset();
    Variable_BuiltIn_Free();
}

} // namespace
} // namespace vornak
