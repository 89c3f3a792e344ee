/*
 * Runs a packed room of three listeners through a headless program pass, starts an asynchronous
 * buffer save and checks what the save/load event delivers during the next step. The compiled
 * listener is tied in through the link filler and appends to g_heard, which the test then reads.
 * SetUp points the save root into the fixture's folder and sets the process-wide runner state
 * before the pass, and TearDown puts the exit handler and the environment back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/step.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/runner.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/ds/ds_map.h"
#include "engine/io/buffers/buffer_async.h"
#include "engine/io/buffers/buffer_operations.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/async/async_request.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room_table.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/program_pass.h"
#include "tests/engine/net/async_events_fake.h"

namespace vornak {
namespace {

/// What one listener saw in its save/load event.
struct Heard {
    // The instance id less 100000, so the room's 100001 to 100003 are noted as 1 to 3.
    int32_t instance;
    int32_t map;
    std::map<std::string, std::string> pairs;
    bool operator==(const Heard&) const = default;
};

// Global because the listener is a plain function that can't reach the fixture; SetUp clears it.
std::vector<Heard> g_heard;

// The pairs are copied while the event runs, since the map no longer exists when the test compares
// them.
void ListenerSaveLoad(CInstance* self, CInstance*) {
    const int32_t map = Async_Load();
    g_heard.push_back({self->id - 100000, map, test::AsyncEventsFake::MapPairs(map)});
}

// The name is the same as the code entry in ListenerGame, which the event refers to by index 0.
const CompiledFunction kAsyncEventFunctions[] = {
    {"wzl_Object_obj_listener_Other_72", nullptr, ListenerSaveLoad},
};

void FillAsyncEventLink(CompiledGameLink* link) {
    link->compiledFunctionCount = static_cast<int32_t>(std::size(kAsyncEventFunctions));
    link->compiledFunctions = kAsyncEventFunctions;
}

/// A room of three listeners, whose save/load event (other, 72) is code 0.
std::string ListenerGame() {
    // The position in the outer list is the event type: seven empty lists put the subtype 72 entry
    // at index 7, other.
    const std::string events = R"([[], [], [], [], [], [], [], [{"subtype": 72, "code": 0}]])";
    return R"(, "code": [{"name": "wzl_Object_obj_listener_Other_72"}],
        "objects": [{"name": "obj_listener", "events": )" +
           events + R"(}],
        "rooms": [{"name": "room_first",
                   "instances": [{"x": 0, "y": 0, "object": 0, "id": 100001},
                                 {"x": 0, "y": 0, "object": 0, "id": 100002},
                                 {"x": 0, "y": 0, "object": 0, "id": 100003}]}])";
}

class AsyncEventRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_heard.clear();
        // The asynchronous save writes below the save root, which the fixture's folder holds.
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        // Kept as an optional so that TearDown can tell an unset variable from an empty one.
        m_previousDataHome = dataHome != nullptr ? std::optional<std::string>(dataHome) : std::nullopt;
        setenv("XDG_DATA_HOME", m_files.Path("data").c_str(), 1);
        m_previousExit = Process_SetExitHandler(ThrowOnExit);
        Runner_SetWorld(&m_world);
        Runner_SetLinkFiller(FillAsyncEventLink);
        Runner_Settings() = RunnerSettings{};
        Runner_SetExitCode(0);
    }
    void TearDown() override {
        Async_ClearQueue();
        Buffer_FreeAll();
        EndProgramPass(m_world);
        Process_SetExitHandler(m_previousExit);
        if (m_previousDataHome)
            setenv("XDG_DATA_HOME", m_previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    PackedFixture m_files;
    RoomPassWorld m_world;
    ExitHandler m_previousExit = nullptr;
    std::optional<std::string> m_previousDataHome;
};

TEST_F(AsyncEventRunTest, AnAsynchronousSaveReachesTheActiveListenersWithItsMapWhichIsGoneAfter) {
    ASSERT_EQ(
        RunProgramPass({"vornak", "-headless", "-game", m_files.Write("listeners", false, ListenerGame())}),
        0);
    CInstance* second = Instance_FindById(100002);
    ASSERT_NE(second, nullptr);
    CInstance_SetDeactivated(second, true);

    // "progress" has 8 characters, matching the 8 bytes created here and the size of 8 saved
    // below.
    const int32_t buffer = Buffer_Create(8, buffer_grow, 1);
    Buffer_Get(buffer)->Write(buffer_text, BufferValue::FromText("progress"));
    const int32_t id = BufferAsync_Save(buffer, "slot.sav", 0, 8);
    ASSERT_GE(id, 0);
    DoAStep();

    const std::map<std::string, std::string> pairs{
        {"id", std::to_string(id)}, {"status", "1"}, {"error", "0"}, {"error_message", ""}};
    ASSERT_EQ(g_heard.size(), 2u) << "the deactivated listener hears nothing";
    // The map's id isn't known beforehand, so the first entry is compared with its own id and the
    // second with the first's.
    EXPECT_EQ(g_heard[0], (Heard{1, g_heard[0].map, pairs}));
    EXPECT_EQ(g_heard[1], (Heard{3, g_heard[0].map, pairs})) << "one map for every listener of the event";
    EXPECT_GE(g_heard[0].map, 0);
    EXPECT_EQ(DS_GetMap(g_heard[0].map), nullptr) << "the map lives only for its event";
    EXPECT_EQ(Async_Load(), -1);
}

} // namespace
} // namespace vornak
