/*
 * Queues buffer saves and loads, then runs them by hand to check what happens at queuing, during
 * the work and at completion. The fixture replaces the submitter with Capture, which stores the
 * work and returns its id; Step later calls Process and Complete on what was stored and reports
 * the outcome. A call outside a group submits at once, while calls between GroupBegin and GroupEnd
 * are submitted together at the end. Ungrouped files live in the folder `default` of the save
 * area, grouped ones in a folder with the group's name.
 */
#include "engine/io/buffers/buffer_async.h"

#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/load_save.h"
#include "tests/engine/io/runtime_error_trap.h"
#include "tests/engine/io/temp_save_root.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vornak {
namespace {

/// Stands in for the request queue: keeps what is submitted and runs it on Step.
class BufferAsyncTest : public test::TempSaveRoot {
  protected:
    // What a test sees of one finished request: status 1 means success and 0 failure, and error is
    // 0 or an errno value such as EISDIR.
    struct Completed {
        int32_t id, status, error;
    };

    // Buffers and captured work live in static storage and outlast a single test, so they are
    // emptied before the submitter is swapped.
    void SetUp() override {
        TempSaveRoot::SetUp();
        Buffer_FreeAll();
        Submitted().clear();
        previousSubmitter = BufferAsync_SetSubmitter(&Capture);
    }
    void TearDown() override {
        BufferAsync_SetSubmitter(previousSubmitter);
        Buffer_FreeAll();
        TempSaveRoot::TearDown();
    }

    /// One step of the queue: every submitted group does its work and completes, in order.
    std::vector<Completed> Step() {
        // Process does the file work and Complete releases the buffers, so the order matters.
        // Status and error are read after both.
        std::vector<Completed> done;
        for (auto& [id, work] : Submitted()) {
            work->Process();
            work->Complete();
            done.push_back({id, work->Status(), work->Error()});
        }
        Submitted().clear();
        return done;
    }

    // The counter is not reset between tests, so they compare with the id they were given and not
    // with a fixed number.
    static int32_t Capture(std::unique_ptr<BufferAsyncWork> work) {
        static int32_t nextId = 0;
        Submitted().emplace_back(nextId, std::move(work));
        return nextId++;
    }
    // Capture is static and has no fixture object to reach, so the list has to be static as well.
    static std::vector<std::pair<int32_t, std::unique_ptr<BufferAsyncWork>>>& Submitted() {
        static std::vector<std::pair<int32_t, std::unique_ptr<BufferAsyncWork>>> submitted;
        return submitted;
    }

    // The buffer is exactly as large as the text. A buffer_text write adds no closing zero, so the
    // text fits and saving its full size gives the same bytes back.
    static int32_t TextBuffer(const std::string& text) {
        int32_t index = Buffer_Create(static_cast<int32_t>(text.size()), buffer_fixed, 1);
        Buffer_Get(index)->Write(buffer_text, BufferValue::FromText(text));
        return index;
    }
    // Takes the whole size of the buffer, written or not, so zero bytes before loaded data show up
    // too.
    static std::string Contents(int32_t index) {
        IBuffer* buffer = Buffer_Get(index);
        return std::string(buffer->Data(), buffer->Data() + buffer->Size());
    }

    BufferAsyncSubmitter previousSubmitter = nullptr;
};

TEST_F(BufferAsyncTest, SaveTakesItsBytesWhenQueuedAndWritesInALaterStep) {
    int32_t buffer = TextBuffer("first");
    int32_t id = BufferAsync_Save(buffer, "slot.sav", 0, 5);
    ASSERT_GE(id, 0);
    // The buffer changes after queuing, yet the file must hold `first`: the save works on bytes
    // taken at the call.
    Buffer_Get(buffer)->Poke(0, buffer_u8, BufferValue::FromInt32('F'));
    EXPECT_FALSE(std::filesystem::exists(save + "default/slot.sav")) << "nothing is written before the step";

    std::vector<Completed> done = Step();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].id, id);
    EXPECT_EQ(done[0].status, 1);
    EXPECT_EQ(done[0].error, 0);
    EXPECT_EQ(ReadText(save + "default/slot.sav"), "first");

    // A range starting at -3 with 1000 bytes is cut down to the five bytes that exist. The poked
    // `F` appears now because this save was queued after the change.
    ASSERT_GE(BufferAsync_Save(buffer, "clipped.sav", -3, 1000), 0);
    Step();
    EXPECT_EQ(ReadText(save + "default/clipped.sav"), "First") << "only bytes inside the buffer";
}

TEST_F(BufferAsyncTest, LoadHoldsItsBufferUntilTheCompletion) {
    WriteText(save + "default/level.dat", "abcdef");
    // Six bytes loaded at offset 2 need a size of 8, so the 4-byte buffer grows, and the two bytes
    // in front stay zero.
    int32_t buffer = Buffer_Create(4, buffer_grow, 1);
    int32_t id = BufferAsync_Load(buffer, "level.dat", 2, -1);
    ASSERT_GE(id, 0);
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 1);
    // Process and Complete are called separately here because Step runs both and would hide the
    // count in between.
    Submitted()[0].second->Process();
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 1) << "still held until the event";
    EXPECT_EQ(Contents(buffer), std::string("\0\0abcdef", 8));
    Submitted()[0].second->Complete();
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 0);
    EXPECT_EQ(Submitted()[0].second->Status(), 1);
}

TEST_F(BufferAsyncTest, LoadFallsBackToTheBareNameAndTheGameFolder) {
    WriteText(save + "bare.dat", "from save");
    WriteText(game + "default/shipped.dat", "in game");
    WriteText(game + "plain.dat", "plain game");
    // Each name exists in a single place, so the cases show that every place is tried, but not
    // which one wins when a name exists in several.
    struct Case {
        std::string name, contents;
    } cases[] = {{"bare.dat", "from save"}, {"shipped.dat", "in game"}, {"plain.dat", "plain game"}};
    for (const Case& c : cases) {
        int32_t buffer = Buffer_Create(0, buffer_grow, 1);
        ASSERT_GE(BufferAsync_Load(buffer, c.name, 0, -1), 0);
        std::vector<Completed> done = Step();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].status, 1) << c.name;
        EXPECT_EQ(Contents(buffer), c.contents);
    }
    int32_t buffer = Buffer_Create(0, buffer_grow, 1);
    BufferAsync_Load(buffer, "missing.dat", 0, -1);
    // A missing file is not an error at the call: it appears as status 0, and the buffer is still
    // let go.
    EXPECT_EQ(Step()[0].status, 0);
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 0);
}

TEST_F(BufferAsyncTest, AGroupWithOneFailedSaveCompletesOnceWithStatusZero) {
    std::filesystem::create_directories(save + "slots/second.sav"); // a folder where the file should go
    BufferAsync_GroupBegin("slots");
    // Inside a group the calls return -1 even when accepted, because the id belongs to the whole
    // group and comes from GroupEnd.
    EXPECT_EQ(BufferAsync_Save(TextBuffer("1"), "first.sav", 0, 1), -1);
    EXPECT_EQ(BufferAsync_Save(TextBuffer("2"), "second.sav", 0, 1), -1);
    EXPECT_EQ(BufferAsync_Save(TextBuffer("3"), "third.sav", 0, 1), -1);
    EXPECT_TRUE(Submitted().empty()) << "a group waits for its end";
    int32_t id = -1;
    // RuntimeErrorOf returns the error text, empty when there was none, so the id has to leave the
    // lambda through a captured variable.
    EXPECT_EQ(test::RuntimeErrorOf([&] { id = BufferAsync_GroupEnd(); }), "");
    ASSERT_GE(id, 0);
    std::vector<Completed> done = Step();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].id, id);
    // One failure sets the status of the group, but the files before and after it are still
    // written.
    EXPECT_EQ(done[0].status, 0);
    EXPECT_EQ(done[0].error, EISDIR) << "why the failed file failed";
    EXPECT_EQ(ReadText(save + "slots/first.sav"), "1");
    EXPECT_EQ(ReadText(save + "slots/third.sav"), "3");
}

TEST_F(BufferAsyncTest, NamesThatLeaveTheSaveAreaFail) {
    // The name `..` has neither whitespace nor a slash, so GroupBegin accepts it. The refusal
    // comes with the completion, as EACCES.
    BufferAsync_GroupBegin("..");
    BufferAsync_Save(TextBuffer("x"), "escape.sav", 0, 1);
    EXPECT_EQ(Step().size(), 0u);
    BufferAsync_GroupEnd();
    const std::vector<Completed> refusedGroup = Step();
    EXPECT_EQ(refusedGroup[0].status, 0);
    EXPECT_EQ(refusedGroup[0].error, EACCES);
    // Starting in the folder `default`, the two `..` steps would climb out of the save area and
    // into `outside`.
    BufferAsync_Save(TextBuffer("x"), "../../outside/escape.sav", 0, 1);
    const std::vector<Completed> refusedName = Step();
    EXPECT_EQ(refusedName[0].status, 0);
    EXPECT_EQ(refusedName[0].error, EACCES);
    EXPECT_FALSE(std::filesystem::exists(top + "/escape.sav"));
    EXPECT_FALSE(std::filesystem::exists(outside + "escape.sav"));
}

TEST_F(BufferAsyncTest, LoadsFromTheBundleAndTheSaveAreaDoNotMix) {
    // The first file exists just in the game folder and the second just in the save area, which
    // gives the logged counts of two files and one from the bundle.
    WriteText(game + "a.dat", "a");
    WriteText(save + "mixed/b.dat", "b");
    int32_t first = Buffer_Create(0, buffer_grow, 1), second = Buffer_Create(0, buffer_grow, 1);
    BufferAsync_GroupBegin("mixed");
    BufferAsync_Load(first, "a.dat", 0, -1);
    BufferAsync_Load(second, "b.dat", 0, -1);
    EXPECT_EQ(test::RuntimeErrorOf([] { BufferAsync_GroupEnd(); }),
              "Do not mix buffer loads from bundle and savedata in one group.");
    EXPECT_TRUE(Submitted().empty());
    // A load holds its buffer from the moment it is queued, so refusing the group must undo both
    // holds; no completion will come to do it.
    EXPECT_EQ(Buffer_Get(first)->InUseCount(), 0) << "refused loads let go of their buffers";
    EXPECT_EQ(Buffer_Get(second)->InUseCount(), 0);
    std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines.back(), "LOAD: numFiles 2, numBundleFiles 1\n");

    // Two files from the game folder may share a group, although no folder `shipped` exists: they
    // are found by their bare names.
    WriteText(game + "c.dat", "c");
    BufferAsync_GroupBegin("shipped");
    BufferAsync_Load(first, "a.dat", 0, -1);
    BufferAsync_Load(second, "c.dat", 0, -1);
    ASSERT_GE(BufferAsync_GroupEnd(), 0);
    EXPECT_EQ(Step()[0].status, 1);
    EXPECT_EQ(Contents(first) + Contents(second), "ac");
}

TEST_F(BufferAsyncTest, GroupRulesAndTheirErrors) {
    using test::RuntimeErrorOf;
    EXPECT_EQ(RuntimeErrorOf([] { BufferAsync_GroupEnd(); }), "no matching buffer_group_begin");
    EXPECT_EQ(RuntimeErrorOf([] { BufferAsync_GroupBegin("bad name"); }),
              "Group name should not contain whitespace or slash characters.");
    EXPECT_EQ(RuntimeErrorOf([] { BufferAsync_GroupBegin("bad/name"); }),
              "Group name should not contain whitespace or slash characters.");
    BufferAsync_GroupBegin("empty");
    // The refused second begin leaves the first group open, so the next GroupEnd finds that group
    // and reports it as empty.
    EXPECT_EQ(RuntimeErrorOf([] { BufferAsync_GroupBegin("again"); }), "only one buffer group at a time");
    EXPECT_EQ(RuntimeErrorOf([] { BufferAsync_GroupEnd(); }), "no content in group to save");
    BufferAsync_GroupBegin("closed"); // the empty group was closed all the same
    int32_t buffer = TextBuffer("data");
    // The first entry makes this a group of loads. A save is refused afterwards, but the group
    // stays open and keeps its load.
    BufferAsync_Load(buffer, "x.dat", 0, -1);
    EXPECT_EQ(RuntimeErrorOf([&] { BufferAsync_Save(buffer, "y.dat", 0, 4); }),
              "mixing async save and loads in the same group");
    EXPECT_EQ(RuntimeErrorOf([] { BufferAsync_Load(-1, "x.dat", 0, -1); }), "Illegal Buffer Index -1");
    {
        // With soft errors the same two mistakes return -1 and the code carries on, again without
        // touching the group.
        const SoftErrorScope soft;
        EXPECT_EQ(BufferAsync_Save(buffer, "y.dat", 0, 4), -1);
        EXPECT_EQ(BufferAsync_Load(-1, "x.dat", 0, -1), -1);
    }
    ASSERT_GE(BufferAsync_GroupEnd(), 0);
    ASSERT_EQ(Submitted().size(), 1u);
    EXPECT_FALSE(Submitted()[0].second->IsSave()) << "the refused save was not queued";
    EXPECT_TRUE(Submitted()[0].second->Grouped());
    Step();
}

TEST_F(BufferAsyncTest, ALoadIntoAFreedBufferIsSkipped) {
    WriteText(save + "default/x.dat", "x");
    int32_t buffer = Buffer_Create(0, buffer_grow, 1);
    BufferAsync_Load(buffer, "x.dat", 0, -1);
    // The hold does not prevent freeing. The file is still read, so the status stays 1, and the
    // completion merely logs that the buffer is gone.
    Buffer_Free(buffer);
    ClearLines();
    std::vector<Completed> done = Step();
    EXPECT_EQ(done[0].status, 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{
                           "Attempting to dec buffer ref count on buffer that doesn't exist index: 0\n"});
}

TEST_F(BufferAsyncTest, GroupOptions) {
    EXPECT_EQ(BufferAsync_GroupOption("subtitle", BufferValue::FromText("Saving")), 1);
    EXPECT_EQ(BufferAsync_GroupOption("showdialog", BufferValue::FromReal(1)), 1);
    // This option returns 0 without a message, unlike the unknown name below, which is logged.
    EXPECT_EQ(BufferAsync_GroupOption("accountindex", BufferValue::FromReal(2)), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(BufferAsync_GroupOption("colour", BufferValue::FromReal(2)), 0);
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"unknown option colour passed to F_BUFFER_Async_Group_Option\n"});

    // An empty path means refused. Once `temprloc` names the folder, the same path is accepted
    // unchanged.
    EXPECT_EQ(LoadSave_MakeSavePath(outside + "temp/a.sav"), "");
    BufferAsync_GroupOption("temprloc", BufferValue::FromText(outside + "temp/"));
    EXPECT_EQ(LoadSave_MakeSavePath(outside + "temp/a.sav"), outside + "temp/a.sav");
}

TEST_F(BufferAsyncTest, WithoutAQueueNothingIsSubmitted) {
    // Without a submitter the load returns -1 and must give back its hold at once, since no
    // completion will follow.
    BufferAsync_SetSubmitter(nullptr);
    int32_t buffer = Buffer_Create(4, buffer_grow, 1);
    EXPECT_EQ(BufferAsync_Load(buffer, "x.dat", 0, -1), -1);
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 0);
}

} // namespace
} // namespace vornak
