#include "tests/engine/world/event_fixture.h"

#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_cameras.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"

#include <functional>

namespace vornak::test {
namespace {

/// Logs what rooms ask of the cameras, each request with the event trace at that moment.
/// Stored cameras take ids 0, 1, ...; the copy of camera i has id 100 + i.
class LoggedCameras final : public RoomCameras {
  public:
    std::int32_t CreateFromView(const RoomView& view) override {
        Log("make " + std::to_string(view.viewX));
        return m_next++;
    }
    std::int32_t Clone(std::int32_t id) override {
        Log("clone " + std::to_string(id));
        return 100 + id;
    }
    void SetKeep(std::int32_t id, bool keep) override {
        Log("keep " + std::to_string(id) + (keep ? " yes" : " no"));
    }
    void MakeStoredCamera(std::int32_t id) override { Log("stored " + std::to_string(id)); }
    void FinishRoomLoading() override { Log("finish"); }
    void BeginRoom() override { Log("begin"); }
    void EndRoom() override { Log("end"); }

    std::function<std::string()> events;
    std::vector<std::string> log;

  private:
    void Log(const std::string& what) {
        // An entry without " after" means that no event had been traced yet, which is how the
        // tests show that a request came before the events.
        const std::string seen = events ? events() : std::string();
        log.push_back(what + (seen.empty() ? "" : " after " + seen));
    }
    std::int32_t m_next = 0;
};

RoomRecord Room(std::string_view name, std::vector<std::int32_t> viewXs, bool persistent = false) {
    RoomRecord record;
    record.name = name;
    record.persistent = persistent;
    for (std::int32_t x : viewXs)
        record.views.push_back(RoomView{.visible = true, .viewX = x});
    // The last character of the name must be a digit, since it sets the instance id: "r2" gives
    // 100003. The name must not be empty, because back() is undefined then.
    record.instances.push_back(
        RoomInstance{.objectIndex = 0, .instanceId = 100001 + static_cast<std::int32_t>(name.back() - '0')});
    return record;
}

/// Version-2 rooms: 0 with views at x 10 and 20, 1 persistent with one view at x 30, 2 without
/// views. Object 0 traces Create, Room Start and Room End.
class RoomCamerasTest : public EventTest {
  protected:
    RoomCamerasTest()
        : m_previousServices(Room_SetServices(&m_services)), m_previousEventRoom(Event_SetRoom(&m_services)),
          m_previousCameras(Room_SetCameras(&m_cameras)) {
        m_cameras.events = [this] { return Trace(); };
        // The setting must be on before the rooms load, because the cameras for stored views are
        // made during loading.
        Layer_SetVersion2(true);
        Object(0, -1,
               {{EV_CREATE, On(EV_CREATE, 0)}, {EV_OTHER, On(EV_OTHER, 4)}, {EV_OTHER, On(EV_OTHER, 5)}});
        Load();
    }
    ~RoomCamerasTest() override {
        // The rooms are freed while this test's services and cameras are still installed, and then
        // the previous ones come back in reverse order of installation.
        Room_FreeLiveRooms();
        Room_FreeAll();
        Background_FreeAll();
        Layer_SetVersion2(false);
        Room_SetCameras(m_previousCameras);
        Event_SetRoom(m_previousEventRoom);
        Room_SetServices(m_previousServices);
    }

    void LoadRooms() {
        Room_LoadAll({Room("r0", {10, 20}), Room("r1", {30}, true), Room("r2", {})});
        Room_LoadOrder({0, 1, 2});
    }
    // Taking the log also empties it, so each expectation covers just the requests since the last
    // call.
    std::vector<std::string> TakeLog() { return std::exchange(m_cameras.log, {}); }

    // The services and cameras are declared before the saved pointers because members are
    // initialized in this order: both must exist when the initializers below install them.
    RoomWorldServices m_services;
    LoggedCameras m_cameras;
    RoomServices* m_previousServices;
    EventRoom* m_previousEventRoom;
    RoomCameras* m_previousCameras;
};

using Log = std::vector<std::string>;

TEST_F(RoomCamerasTest, LoadingMakesACameraPerStoredViewThenMarksTheEndOfLoading) {
    LoadRooms();
    EXPECT_EQ(TakeLog(), (Log{"make 10", "make 20", "make 30", "finish"}));
    // Camera ids run on across rooms: room 0 takes 0 and 1, so the first view of room 1 gets 2.
    EXPECT_EQ(Room_Get(0)->views[1].camera, 1);
    EXPECT_EQ(Room_Get(1)->views[0].camera, 2);
    EXPECT_EQ(Room_Get(0)->views[2].camera, -1) << "a slot without a stored view";
    EXPECT_EQ(Room_Get(0)->views[1].xview, 20);
}

TEST_F(RoomCamerasTest, RoomStartPreparesAfterTheCopiesAndRoomEndCleansUpBeforeRoomEnd) {
    LoadRooms();
    TakeLog();
    Room_StartGame();
    EXPECT_EQ(TakeLog(), (Log{"clone 0", "clone 1", "begin"})) << "before any create event";
    EXPECT_EQ(Room_Current()->views[0].camera, 100);
    EXPECT_EQ(Room_Current()->views[1].camera, 101);
    EXPECT_EQ(Room_Get(0)->views[0].camera, 0) << "the stored room keeps its own";

    // The trace is cleared before each switch, so an " after" part names events of that switch
    // alone.
    ClearTrace();
    Room_Switch(1);
    // Room 0 is not persistent, so its copies are not kept. "end" has no suffix and thus precedes
    // the Room End event 7.5, while the clone for room 1 follows it.
    EXPECT_EQ(TakeLog(),
              (Log{"keep 100 no", "keep 101 no", "end", "clone 2 after 1:7.5", "begin after 1:7.5"}))
        << "the cameras end before Room End; the next room's start before its creates";

    ClearTrace();
    Room_Switch(2);
    // Room 2 has no views, so nothing is cloned on entering it.
    EXPECT_EQ(TakeLog(), (Log{"keep 102 yes", "end", "begin after 2:7.5"}))
        << "the persistent room keeps its copy";

    ClearTrace();
    Room_Switch(1);
    // Leaving room 2 sends no keep requests, as it has no view cameras, and room 1 returns with
    // camera 102 still in its view.
    EXPECT_EQ(TakeLog(), (Log{"end", "begin after 3:7.5"})) << "re-entered with no new copy";
    EXPECT_EQ(Room_Current()->views[0].camera, 102);
}

TEST_F(RoomCamerasTest, RoomsMadeAtRunTimeOwnTheirCameraCopiesForTheWholeRun) {
    LoadRooms();
    TakeLog();
    // Duplicating clones the stored cameras and then marks the clones as stored, so both rooms
    // hold cameras of their own.
    const std::int32_t copy = Room_Duplicate(0);
    EXPECT_EQ(TakeLog(), (Log{"clone 0", "clone 1", "stored 100", "stored 101"}));
    EXPECT_EQ(Room_Get(copy)->views[1].camera, 101);
    ASSERT_TRUE(Room_Assign(2, 1));
    EXPECT_EQ(TakeLog(), (Log{"clone 2", "stored 102"}));
    EXPECT_EQ(Room_Get(2)->views[0].camera, 102);
}

TEST_F(RoomCamerasTest, OlderProjectsHaveNoViewCameras) {
    // Turned off before loading: no cameras are made, and start and switch send no begin or end
    // either.
    Layer_SetVersion2(false);
    LoadRooms();
    Room_StartGame();
    Room_Switch(1);
    EXPECT_EQ(TakeLog(), (Log{"finish"}));
    EXPECT_EQ(Room_Current()->views[0].camera, -1);
}

TEST_F(RoomCamerasTest, AStretchedBackgroundSpansTheRoomWhenItsImageExists) {
    auto image = std::make_unique<CBackground>();
    image->width = 64;
    image->height = 32;
    // This is the first background, so it takes index 0, the one that the first entry below refers
    // to.
    Background_Add(std::move(image));
    RoomRecord record = Room("r0", {});
    record.backgrounds = {
        RoomBackground{
            .visible = true, .backgroundIndex = 0, .x = 3, .tileX = false, .speedX = -2, .stretch = true},
        RoomBackground{.backgroundIndex = 5, .stretch = true}};
    Room_LoadAll({record});
    const CRoom& room = *Room_Get(0);
    // The scale is room size over image size: 640 / 64 = 10 across and 480 / 32 = 15 down, with
    // the room at its default size.
    EXPECT_EQ(room.backgrounds[0].xscale, 10.0f);
    EXPECT_EQ(room.backgrounds[0].yscale, 15.0f);
    EXPECT_EQ(room.backgrounds[0].x, 3.0f);
    EXPECT_EQ(room.backgrounds[0].hspeed, -2.0f);
    EXPECT_FALSE(room.backgrounds[0].htiled);
    // The entry turns off just the horizontal tiling; the vertical one keeps its default, which is
    // on.
    EXPECT_TRUE(room.backgrounds[0].vtiled);
    EXPECT_EQ(room.backgrounds[1].xscale, 1.0f) << "a missing background keeps scale 1";
    EXPECT_EQ(room.backgrounds[2].index, -1) << "slots past the stored entries keep their defaults";
}

} // namespace
} // namespace vornak::test
