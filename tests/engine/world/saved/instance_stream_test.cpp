/*
 * Checks that CInstance_SaveState writes an instance into a buffer and that CInstance_LoadState
 * rebuilds it from there, and that both report a record they cannot handle. Most tests take the
 * same path: MakeSource fills an instance, Saved writes it, the test rewinds the buffer and loads
 * it into an instance made with other values. The damage tests cut or patch a good record and then
 * look for changes in the target. All of them depend on the global variable count, which the
 * fixture sets before an instance is made.
 */
#include "engine/world/saved/instance_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/values/shared_array.h"
#include "engine/core/values/value.h"
#include "engine/io/buffers/buffer_value_stream.h"
#include "engine/world/instances/instance.h"
#include "engine/world/variables/variable_access.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

// Tests may change g_instanceVariableCount freely, since the constructor sets it to 2 for each
// test and the destructor returns it to 0.
class InstanceStreamTest : public ::testing::Test {
  protected:
    InstanceStreamTest() {
        g_instanceVariableCount = 2;
        m_room.AddObject(2);
        // Targets are often made as object 3 and loaded from a record of object 2, so the load has
        // to change the object as well as the fields.
        m_room.AddObject(3).flags = kObjectSolid | kObjectVisible;
    }
    ~InstanceStreamTest() override { g_instanceVariableCount = 0; }

    /// An instance of object 2 whose every saved field differs from a fresh instance's.
    std::unique_ptr<CInstance> MakeSource() {
        auto source = std::make_unique<CInstance>(10.5f, -4, 100007, 2, false);
        source->SetSpriteIndex(6);
        source->imageIndex = 2.5f;
        source->SetImageXScale(-2);
        source->SetImageAngle(45);
        source->imageBlend = 0x123456;
        source->SetDepth(-15);
        source->SetSpeed(3);
        source->SetDirection(90);
        source->gravity = 0.25f;
        source->SetAlarm(0, 30);
        source->SetAlarm(11, 7);
        source->SetPathIndex(4);
        source->SetPathPosition(0.5f);
        source->SetTimelineSpeed(2);
        source->layerId = 12;
        source->instanceFlags |= kInstancePersistent;
        SetSlot(source.get(), 0, RValue_MakeReal(8.5));
        RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&text, "saved text");
        SetSlot(source.get(), 1, text);
        // The source is saved after this release, so its slot has to hold a reference of its own
        // to the string.
        RValue_Free(&text);
        return source;
    }
    static void SetSlot(CInstance* instance, std::int32_t slot, RValue value) {
        // kNoArrayIndex replaces the slot's whole value instead of one element of an array in it.
        RValue_SetIndexed(Instance_VariableSlot(instance, slot), &value, kNoArrayIndex);
    }
    static std::unique_ptr<IBuffer> Saved(CInstance* instance) {
        // The record is longer than 64 bytes (its variable count alone sits at byte 180), so the
        // buffer grows while saving. Alignment 1 adds no padding, which the fixed offsets in the
        // tests below rely on. The position is left at the record's end, so callers rewind before
        // loading.
        auto buffer = std::make_unique<IBuffer>(64, buffer_grow, 1);
        EXPECT_TRUE(CInstance_SaveState(instance, *buffer));
        return buffer;
    }
    /// The first `length` bytes of `buffer`, readable from the start.
    static std::unique_ptr<IBuffer> Prefix(IBuffer& buffer, std::int32_t length) {
        // The bytes are copied, so each cut has its own storage and position and the full record
        // can be cut again.
        std::vector<uint8_t> bytes(buffer.Data(), buffer.Data() + length);
        return IBuffer::OnData(std::move(bytes), buffer_grow, 1);
    }

    test::FakeRoom m_room;
};

TEST_F(InstanceStreamTest, RoundTripRestoresEveryField) {
    auto source = MakeSource();
    auto buffer = Saved(source.get());
    buffer->Seek(buffer_seek_start, 0);
    // Id 1 and object 3 differ from the record's 100007 and 2, so a match afterwards can only come
    // from the load.
    CInstance restored(0, 0, 1, 3, false);
    restored.instanceFlags |= 0x400;
    ASSERT_TRUE(CInstance_LoadState(&restored, *buffer, true));
    // A byte left unread here would shift everything that follows the instance in a longer stream.
    EXPECT_EQ(buffer->Position(), buffer->UsedSize());

    EXPECT_EQ(restored.id, 100007);
    EXPECT_EQ(restored.GetObjectIndex(), 2);
    // The instance has to be listed once, under the saved object 2 rather than the object 3 it was
    // made with.
    EXPECT_EQ(m_room.objectLists[2], std::vector<CInstance*>{&restored});
    // Bit 0x400 is masked out on both sides because only the target was given it; the other flags
    // must equal the source's.
    EXPECT_EQ(restored.instanceFlags & ~0x400u, source->instanceFlags & ~0x400u);
    EXPECT_NE(restored.instanceFlags & 0x400u, 0u) << "the restoring instance keeps its own 0x400 bit";
    EXPECT_EQ(restored.GetSpriteIndex(), 6);
    EXPECT_EQ(restored.imageIndex, 2.5f);
    EXPECT_EQ(restored.GetImageXScale(), -2);
    EXPECT_EQ(restored.GetImageAngle(), 45);
    EXPECT_EQ(restored.imageBlend, 0x123456u);
    EXPECT_EQ(restored.GetDepth(), -15);
    EXPECT_EQ(restored.GetX(), 10.5f);
    EXPECT_EQ(restored.ystart, -4);
    EXPECT_EQ(restored.GetSpeed(), 3);
    EXPECT_EQ(restored.GetDirection(), 90);
    // This speed is derived from speed 3 and direction 90, so it is compared with the source's own
    // result and with a float tolerance.
    EXPECT_FLOAT_EQ(restored.GetVSpeed(), source->GetVSpeed());
    EXPECT_EQ(restored.gravity, 0.25f);
    EXPECT_EQ(restored.GetBoundingBox(), source->GetBoundingBox());
    EXPECT_EQ(restored.GetAlarm(0), 30);
    EXPECT_EQ(restored.GetAlarm(11), 7);
    // Alarm 5 was never set; -1 is the idle value and must survive between the two that were.
    EXPECT_EQ(restored.GetAlarm(5), -1);
    ASSERT_NE(restored.GetPathState(), nullptr);
    EXPECT_EQ(restored.GetPathState()->pathIndex, 4);
    EXPECT_EQ(restored.GetPathState()->pathPosition, 0.5f);
    EXPECT_EQ(restored.GetPathState()->timelineSpeed, 2);
    EXPECT_EQ(restored.layerId, 12);
    EXPECT_EQ(restored.spriteFrameCountSeen, -1);
    EXPECT_EQ(Instance_VariableSlot(&restored, 0)->real, 8.5);
    EXPECT_STREQ(RValue_GetCString(Instance_VariableSlot(&restored, 1)), "saved text");
}

TEST_F(InstanceStreamTest, WithoutPathStateTheMarkerIsTheOnlyItem) {
    CInstance plain(0, 0, 100001, 2, false);
    auto source = MakeSource();
    auto withPath = Saved(source.get());
    auto withoutPath = Saved(&plain);
    // The marker is at byte 172. Without path state the layer id is at 176 and the variable count
    // at 180, the offset that ImpossibleVariableCountsAreRefused patches. An item added before the
    // marker moves all three.
    constexpr std::int32_t kBeforeMarker = 43 * 4;
    BufferValue marker;
    withoutPath->Peek(kBeforeMarker, buffer_s32, marker);
    EXPECT_EQ(marker.integer, 0);
    withPath->Peek(kBeforeMarker, buffer_s32, marker);
    EXPECT_EQ(marker.integer, 1);
    BufferValue layer;
    withoutPath->Peek(kBeforeMarker + 4, buffer_s32, layer);
    EXPECT_EQ(layer.integer, -1) << "the layer id follows the marker directly";

    withoutPath->Seek(buffer_seek_start, 0);
    CInstance restored(0, 0, 1, 2, false);
    ASSERT_TRUE(CInstance_LoadState(&restored, *withoutPath, false));
    EXPECT_EQ(restored.GetPathState(), nullptr);
}

TEST_F(InstanceStreamTest, DeactivatedInstanceIsNotAddedToItsObjectsLists) {
    auto source = MakeSource();
    // The flag is set before saving so that it travels in the record; it must keep the instance
    // out of the lists even though the load is called with true, as in the round trip.
    source->instanceFlags |= kInstanceDeactivated;
    auto buffer = Saved(source.get());
    buffer->Seek(buffer_seek_start, 0);
    CInstance restored(0, 0, 1, 3, false);
    ASSERT_TRUE(CInstance_LoadState(&restored, *buffer, true));
    EXPECT_TRUE(m_room.objectLists[2].empty());
    EXPECT_NE(restored.instanceFlags & kInstanceDeactivated, 0u);
}

TEST_F(InstanceStreamTest, LargerSavedVariableCountIsReadIntoTheVariableMap) {
    // The count is 3 while the source is made and saved, and 2 again for the load, so slot 2 is in
    // the record but past the loader's own count.
    g_instanceVariableCount = 3;
    auto source = MakeSource();
    SetSlot(source.get(), 2, RValue_MakeReal(-1));
    auto buffer = Saved(source.get());
    g_instanceVariableCount = 2;
    buffer->Seek(buffer_seek_start, 0);
    CInstance restored(0, 0, 1, 2, false);
    ASSERT_TRUE(CInstance_LoadState(&restored, *buffer, false));
    EXPECT_EQ(Instance_VariableSlot(&restored, 2)->real, -1);
    EXPECT_EQ(buffer->Position(), buffer->UsedSize());
}

TEST_F(InstanceStreamTest, TruncatedRecordChangesNothing) {
    auto source = MakeSource();
    auto full = Saved(source.get());
    // Each shorter length is tried, so a cut falls inside every item in turn. To pass, the loader
    // must not touch the target until the whole record has been read.
    for (std::int32_t length = 0; length < full->UsedSize(); ++length) {
        auto cut = Prefix(*full, length);
        CInstance restored(1, 2, 5, 3, true);
        ASSERT_FALSE(CInstance_LoadState(&restored, *cut, true)) << length;
        EXPECT_EQ(cut->Position(), 0) << length;
        EXPECT_EQ(restored.id, 5) << length;
        EXPECT_EQ(restored.GetObjectIndex(), 3) << length;
        EXPECT_EQ(restored.GetX(), 1) << length;
        EXPECT_EQ(restored.GetPathState(), nullptr) << length;
        EXPECT_EQ(RValue_Kind(Instance_VariableSlot(&restored, 0)), KIND_UNSET) << length;
    }
}

TEST_F(InstanceStreamTest, ImpossibleVariableCountsAreRefused) {
    CInstance plain(0, 0, 100001, 2, false);
    auto buffer = Saved(&plain);
    const std::int32_t countOffset = 45 * 4;
    // A negative count, one that would overflow when multiplied by an item size, and a believable
    // one that needs more bytes than the record has left.
    for (std::int32_t count : {-1, INT32_MAX, 1000}) {
        buffer->Poke(countOffset, buffer_s32, BufferValue::FromInt32(count));
        buffer->Seek(buffer_seek_start, 0);
        CInstance restored(0, 0, 9, 3, false);
        EXPECT_FALSE(CInstance_LoadState(&restored, *buffer, false)) << count;
        EXPECT_EQ(restored.id, 9) << count;
    }
}

TEST_F(InstanceStreamTest, ValueTheFormCannotHoldFailsTheSaveAndRewinds) {
    auto source = MakeSource();
    RValue* slot = Instance_VariableSlot(source.get(), 1);
    RValue number = RValue_MakeReal(1);
    // MakeSource left a string in this slot; it is released before the slot is overwritten.
    RValue_Free(slot);
    *slot = RValue_MakeEmpty(KIND_UNDEFINED);
    Array_AssignElement(slot, &number, 0);
    Array_AssignElement(slot, slot, 1); // an array that contains itself
    IBuffer buffer(16, buffer_grow, 1);
    // One byte ahead of the record tells a rewind to where the save began (1) from a reset to the
    // start (0).
    buffer.Write(buffer_u8, BufferValue::FromInt32(9));
    EXPECT_FALSE(CInstance_SaveState(source.get(), buffer));
    EXPECT_EQ(buffer.Position(), 1);
    Array_AssignElement(slot, &number, 1); // break the cycle so the array can go
}

} // namespace
} // namespace vornak
