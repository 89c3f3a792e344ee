#include "engine/net/async/async_save_load.h"

#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer_async.h"
#include "engine/io/buffers/buffer_operations.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/io/temp_save_root.h"
#include "tests/engine/net/async_events_fake.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vornak {
namespace {

using SavedPairs = std::map<std::string, std::string>;

class AsyncSaveLoadTest : public test::TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        Buffer_FreeAll();
        previous = BufferAsync_SetSubmitter(nullptr);
        AsyncSaveLoad_Install();
    }
    void TearDown() override {
        Async_ClearQueue();
        BufferAsync_SetSubmitter(previous);
        Buffer_FreeAll();
        TempSaveRoot::TearDown();
    }
    static int32_t TextBuffer(const std::string& text) {
        int32_t index = Buffer_Create(static_cast<int32_t>(text.size()), buffer_grow, 1);
        Buffer_Get(index)->Write(buffer_text, BufferValue::FromText(text));
        return index;
    }
    static SavedPairs EventMap(int32_t id, int32_t status) {
        return {{"id", std::to_string(id)},
                {"status", std::to_string(status)},
                {"error", "0"},
                {"error_message", ""}};
    }

    test::AsyncEventsFake events;
    BufferAsyncSubmitter previous = nullptr;
};

TEST_F(AsyncSaveLoadTest, ASaveIsWrittenInTheNextStepAndReportedWithItsIdAndStatus) {
    const int32_t id = BufferAsync_Save(TextBuffer("progress"), "slot.sav", 0, 8);
    ASSERT_GE(id, 0);
    EXPECT_FALSE(std::filesystem::exists(save + "default/slot.sav"));
    EXPECT_EQ(Async_QueueLength(), 1);
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].subtype, ev_save_load);
    EXPECT_EQ(events.seen[0].map, EventMap(id, 1));
    EXPECT_EQ(DS_GetMap(events.seen[0].mapIndex), nullptr) << "the map lives only for its event";
    EXPECT_EQ(ReadText(save + "default/slot.sav"), "progress");
    EXPECT_EQ(Async_QueueLength(), 0);
}

TEST_F(AsyncSaveLoadTest, ASaveThatCannotBeWrittenSaysWhyAndTheNextSaveTriesAgain) {
    // A file where the group's folder would be: no write lands below it, for root neither.
    WriteText(save + "blocked", "a file");
    BufferAsync_GroupBegin("blocked");
    BufferAsync_Save(TextBuffer("progress"), "slot.sav", 0, 8);
    const int32_t failed = BufferAsync_GroupEnd();
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].map, (SavedPairs{{"id", std::to_string(failed)},
                                              {"status", "0"},
                                              {"error", std::to_string(ENOTDIR)},
                                              {"error_message", std::strerror(ENOTDIR)}}));

    std::filesystem::remove(save + "blocked");
    BufferAsync_GroupBegin("blocked");
    BufferAsync_Save(TextBuffer("progress"), "slot.sav", 0, 8);
    const int32_t next = BufferAsync_GroupEnd();
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[1].map, EventMap(next, 1));
    EXPECT_EQ(ReadText(save + "blocked/slot.sav"), "progress");
}

TEST_F(AsyncSaveLoadTest, ALoadHoldsItsBufferUntilTheEventAndFailuresShowOnlyInTheStatus) {
    WriteText(save + "chapter/a.dat", "alpha");
    const int32_t into = Buffer_Create(0, buffer_grow, 1), missing = Buffer_Create(0, buffer_grow, 1);
    BufferAsync_GroupBegin("chapter");
    BufferAsync_Load(into, "a.dat", 0, -1);
    BufferAsync_Load(missing, "none.dat", 0, -1);
    const int32_t id = BufferAsync_GroupEnd();
    ASSERT_GE(id, 0);
    {
        const SoftErrorScope soft;
        BufferOp_Delete(into);
        EXPECT_TRUE(Code_ErrorFlag());
        Code_ClearErrorFlag();
    }
    ASSERT_NE(Buffer_Get(into), nullptr) << "a buffer with a load pending is not deleted";

    int32_t inUseDuringEvent = -1;
    events.onEvent = [&](const test::SeenEvent&) { inUseDuringEvent = Buffer_Get(into)->InUseCount(); };
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].map, EventMap(id, 0));
    EXPECT_EQ(inUseDuringEvent, 0) << "the loads let go of their buffers before the event";
    IBuffer* loaded = Buffer_Get(into);
    EXPECT_EQ(std::string(loaded->Data(), loaded->Data() + loaded->Size()), "alpha");
    BufferOp_Delete(into);
    EXPECT_EQ(Buffer_Get(into), nullptr);
}

TEST_F(AsyncSaveLoadTest, GroupsAreOneRequestEachAndFireInTheOrderTheQueueHoldsThem) {
    BufferAsync_GroupBegin("one");
    BufferAsync_Save(TextBuffer("1"), "a.sav", 0, 1);
    BufferAsync_Save(TextBuffer("2"), "b.sav", 0, 1);
    const int32_t first = BufferAsync_GroupEnd();
    const int32_t second = BufferAsync_Save(TextBuffer("3"), "c.sav", 0, 1);
    EXPECT_EQ(Async_QueueLength(), 2);
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 2u);
    // Submitted requests go to the head of the queue, so the newer fires first.
    EXPECT_EQ(events.seen[0].map, EventMap(second, 1));
    EXPECT_EQ(events.seen[1].map, EventMap(first, 1));
    EXPECT_EQ(ReadText(save + "one/a.sav") + ReadText(save + "one/b.sav") + ReadText(save + "default/c.sav"),
              "123");
}

} // namespace
} // namespace vornak
