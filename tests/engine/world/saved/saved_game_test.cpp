/*
 * Checks that a saved game comes back as it was, and that a stream which cannot be read leaves the
 * running game alone. Loads take two paths: Game_LoadBuffer and Game_LoadFile only queue a request
 * that Game_ApplyPendingLoad carries out, while Game_ReadState reads at once from the buffer's
 * position, so its callers rewind first. The damage tests copy the saved bytes, cut or patch the
 * copy, and compare the world with its earlier state. The layer tests repeat this with the
 * version-2 layer mode switched on.
 */
#include "tests/engine/world/saved/saved_game_fixture.h"

#include <filesystem>
#include <tuple>
#include <unistd.h>

namespace vornak::test {
namespace {

TEST_F(SavedGameTest, ALoadBringsBackTheRoomsInstancesAndHeaderValuesAtTheNextStep) {
    Legacy_State().score = 12;
    Instance_FindById(100002)->SetPosition(44, 0);
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    const std::string saved = State();
    // The literal also pins the text format: score 12, instance 1 still at 10 and instance 2 moved
    // from 40 to 44, both in the id map and the collision tree.
    EXPECT_EQ(saved, "room 0 pending -1 score 12 1@10mt 2@44mt");

    Legacy_State().score = 99;
    Instance_FindById(100001)->SetPosition(300, 0);
    // The game is in another room when the load is requested, so applying it also has to bring
    // room 0 back as the current one.
    Room_Switch(1);
    // The save left the position at the end of the stream and nothing rewinds it here; a queued
    // load reads from the buffer's start.
    ASSERT_TRUE(Game_LoadBuffer(m_buffer));
    EXPECT_EQ(Room_CurrentIndex(), 1) << "nothing changes before the step applies the load";
    ASSERT_TRUE(Game_ApplyPendingLoad());
    EXPECT_EQ(State(), saved);
    EXPECT_EQ(Indexed(), 2) << "the index holds the current room's instances only";
    EXPECT_NE(Buffer_Get(m_buffer), nullptr) << "a game's own buffer is not freed";
    EXPECT_FALSE(Game_ApplyPendingLoad()) << "one load per request";

    // The persistent room left earlier came back parked: re-entering it finds its instance.
    Room_Switch(1);
    EXPECT_EQ(State(), "room 1 pending -1 score 12 3@70mt");
}

TEST_F(SavedGameTest, TheRoomsSettingsViewAndBackgroundSlotsComeBackWhole) {
    CRoom& room = *Room_Current();
    room.speed = 45;
    room.colour = 0x123456;
    room.enableViews = true;
    // No two numbers in this slot are equal, so two fields swapped between writing and reading
    // cannot pass unnoticed.
    room.views[2] = RoomViewSlot{.visible = true,
                                 .xview = 12,
                                 .yview = 34,
                                 .wview = 320,
                                 .hview = 200,
                                 .xport = 5,
                                 .yport = 6,
                                 .wport = 640,
                                 .hport = 400,
                                 .angle = 30.5f,
                                 .hborder = 8,
                                 .vborder = 9,
                                 .hspeed = 3,
                                 .vspeed = 4,
                                 .object = 0,
                                 .surfaceId = 7,
                                 .camera = 2};
    room.backgrounds[1] = RoomBackgroundSlot{.visible = true,
                                             .foreground = true,
                                             .index = 3,
                                             .x = 1.5f,
                                             .y = -2.25f,
                                             .htiled = false,
                                             .vtiled = true,
                                             .hspeed = 0.5f,
                                             .vspeed = -1,
                                             .xscale = 2,
                                             .yscale = 3,
                                             .blend = 0x00FF00,
                                             .alpha = 0.25f};
    // Copies the settings part of the room by value, so the expected values stay put when the room
    // is changed and loaded over.
    const RoomSettings before = room;
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));

    room.speed = 1;
    room.views[2] = RoomViewSlot{};
    room.backgrounds[1] = RoomBackgroundSlot{};
    ASSERT_TRUE(Game_LoadBuffer(m_buffer));
    ASSERT_TRUE(Game_ApplyPendingLoad());
    // Looked up again instead of reusing `room`, so the checks do not depend on the old room
    // object outliving the load.
    const CRoom& loaded = *Room_Current();
    EXPECT_EQ(loaded.speed, 45);
    EXPECT_EQ(loaded.colour, 0x123456u);
    EXPECT_TRUE(loaded.enableViews);
    const RoomViewSlot& view = loaded.views[2];
    const RoomViewSlot& saved = before.views[2];
    // std::tie compares the fields pairwise in order. A field added to RoomViewSlot is only
    // checked once it is put in both lists at the same place.
    EXPECT_EQ(std::tie(view.visible, view.xview, view.yview, view.wview, view.hview, view.xport, view.yport,
                       view.wport, view.hport, view.angle, view.hborder, view.vborder, view.hspeed,
                       view.vspeed, view.object, view.surfaceId, view.camera),
              std::tie(saved.visible, saved.xview, saved.yview, saved.wview, saved.hview, saved.xport,
                       saved.yport, saved.wport, saved.hport, saved.angle, saved.hborder, saved.vborder,
                       saved.hspeed, saved.vspeed, saved.object, saved.surfaceId, saved.camera));
    const RoomBackgroundSlot& background = loaded.backgrounds[1];
    const RoomBackgroundSlot& kept = before.backgrounds[1];
    EXPECT_EQ(std::tie(background.visible, background.foreground, background.index, background.x,
                       background.y, background.htiled, background.vtiled, background.hspeed,
                       background.vspeed, background.xscale, background.yscale, background.blend,
                       background.alpha),
              std::tie(kept.visible, kept.foreground, kept.index, kept.x, kept.y, kept.htiled, kept.vtiled,
                       kept.hspeed, kept.vspeed, kept.xscale, kept.yscale, kept.blend, kept.alpha));
}

TEST_F(SavedGameTest, TheBufferBuiltinsSaveAtOnceAndLoadAtTheNextStep) {
    auto call = [](BuiltinFn function, double argument) {
        RValue args[1] = {RValue_MakeReal(argument)};
        // The result starts as undefined, so a builtin that sets nothing fails the KIND_BOOL check
        // below.
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        function(result, nullptr, nullptr, 1, args);
        return result;
    };
    Legacy_State().score = 5;
    const RValue saved = call(game_save_buffer, m_buffer);
    EXPECT_EQ(saved.kind, KIND_BOOL);
    EXPECT_EQ(saved.real, 1);
    Legacy_State().score = 6;
    EXPECT_EQ(call(game_load_buffer, m_buffer).real, 1);
    EXPECT_EQ(Legacy_State().score, 6) << "loading waits for the step";
    ASSERT_TRUE(Game_ApplyPendingLoad());
    EXPECT_EQ(Legacy_State().score, 5);
    EXPECT_EQ(call(game_save_buffer, 9999).real, 0) << "no such buffer";
}

TEST_F(SavedGameTest, InstanceAndGlobalVariablesComeBack) {
    SetVariable(Instance_FindById(100001), 0, 7);
    SetVariable(Instance_FindById(100002), 1, -3.5);
    RValue_Free(Global(1));
    *Global(1) = RValue_MakeReal(42);
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    // The saved values are overwritten first; otherwise a load that restored no variables would
    // still pass.
    SetVariable(Instance_FindById(100001), 0, 0);
    SetVariable(Instance_FindById(100002), 1, 0);
    RValue_Free(Global(1));
    *Global(1) = RValue_MakeReal(1);

    // Saving left the position at the end, and Game_ReadState reads from wherever the position is.
    Buffer().Seek(buffer_seek_start, 0);
    std::string error;
    ASSERT_TRUE(Game_ReadState(Buffer(), &error)) << error;
    // Instances are found by id again after the load, not through pointers taken before it.
    EXPECT_EQ(Variable(Instance_FindById(100001), 0), 7);
    EXPECT_EQ(Variable(Instance_FindById(100002), 1), -3.5);
    EXPECT_EQ(RValue_GetReal(Global(1)), 42);
}

TEST_F(SavedGameTest, ARoomsSectionHasAPresentSlotPerLiveRoom) {
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    // Room 1 (persistent, left) and room 0 (current) are live: both slots present.
    std::string error;
    Buffer().Seek(buffer_seek_start, 0);
    ASSERT_TRUE(Game_ReadState(Buffer(), &error)) << error;
    ASSERT_EQ(Room_LiveTable().size(), 2u);
    EXPECT_NE(Room_LiveTable()[0], nullptr);
    ASSERT_NE(Room_LiveTable()[1], nullptr);
    // This is instance 100003: the parked room keeps it in its own list although the id map does
    // not know it.
    EXPECT_EQ(Room_LiveTable()[1]->activeInstances.count, 1);
    EXPECT_EQ(Instance_FindById(100003), nullptr) << "a parked room's instances stay out of the id map";
}

TEST_F(SavedGameTest, ATruncatedStreamChangesNothingAtAnyLength) {
    Legacy_State().score = 5;
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    // The position after saving is the stream's length; the buffer's storage may be longer.
    const std::int32_t length = Buffer().Position();
    const std::vector<std::uint8_t> bytes(Buffer().Data(), Buffer().Data() + length);
    // The live game is moved away from the saved one, so any part of a cut stream that got applied
    // would show as score 5 or instance 1 back at x 10.
    Legacy_State().score = 6;
    Instance_FindById(100001)->SetPosition(200, 0);
    const std::string before = State();
    // Steps of 3 over four-byte items reach every offset within an item: cuts at 0, 3, 6 and 9
    // leave remainders 0, 3, 2 and 1.
    for (std::int32_t cut = 0; cut < length; cut += 3) {
        SCOPED_TRACE(cut);
        auto truncated =
            IBuffer::OnData(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut), buffer_grow, 1);
        std::string error;
        EXPECT_FALSE(Game_ReadState(*truncated, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(State(), before);
    }
}

TEST_F(SavedGameTest, DamagedCountsAndReferencesAreRefusedWithTheReason) {
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    const std::int32_t length = Buffer().Position();
    const std::vector<std::uint8_t> bytes(Buffer().Data(), Buffer().Data() + length);
    struct Case {
        const char* what;
        std::int32_t offset; ///< of an s32 in the stream
        std::int32_t value;
        const char* reason;
    };
    // The marker is at 0, the current room at 8, the pending room at 12; the rooms section opens with 2
    // slots, the last instance and tile ids (0) and room 0's presence.
    std::int32_t rooms = -1;
    // The section is found by its opening words, not by a fixed offset, so the header before it
    // may change length. The search moves by single bytes and so needs no alignment, and the bound
    // keeps the 16-byte copy inside the stream.
    for (std::int32_t at = 0; at + 16 <= length && rooms < 0; ++at) {
        std::int32_t words[4];
        std::memcpy(words, bytes.data() + at, 16);
        if (words[0] == 2 && words[1] == 0 && words[2] == 0 && words[3] == 1) rooms = at;
    }
    // A match at 12 or below would overlap the header words that other cases patch.
    ASSERT_GT(rooms, 12);
    // Each case breaks one word. Only rooms 0 and 1 exist, so 7 and 5 name no room, and 0x7fffffff
    // slots cannot fit in the bytes that are left.
    const Case cases[] = {
        {"marker", 0, 851, "does not start with a saved-game header"},
        {"pending room", 12, 7, "pending room 7 does not exist"},
        {"room slots", rooms, 0x7fffffff, "room count does not fit"},
        {"current room absent", 8, 5, "current room 5 is not among the saved rooms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the undamaged bytes; damage carried over from an earlier case
        // would be reported in place of its own.
        std::vector<std::uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + c.offset, &c.value, 4);
        auto buffer = IBuffer::OnData(std::move(damaged), buffer_grow, 1);
        std::string error;
        EXPECT_FALSE(Game_ReadState(*buffer, &error));
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
        EXPECT_EQ(Room_CurrentIndex(), 0);
    }
}

TEST_F(SavedGameTest, AnInstanceOfAMissingObjectOrAnImpossibleCountIsRefused) {
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    const std::int32_t length = Buffer().Position();
    std::vector<std::uint8_t> bytes(Buffer().Data(), Buffer().Data() + length);
    // The last instance record written is room 0's second active instance, then the
    // deactivated count (0): its object index is the third word of the record.
    std::int32_t at = -1;
    // Searching from the end finds the id in the last instance record rather than an earlier use
    // of the same number. It starts at length - 8 because the final four bytes are the deactivated
    // count.
    for (std::int32_t i = length - 8; i >= 0; --i) {
        std::int32_t word;
        std::memcpy(&word, bytes.data() + i, 4);
        if (word == 100002) {
            at = i;
            break;
        }
    }
    ASSERT_GE(at, 0);
    std::vector<std::uint8_t> missingObject = bytes;
    const std::int32_t absent = 9;
    // The id is the record's first word, so the object index is 8 bytes further on. Object 0 is
    // the only one the fixture makes.
    std::memcpy(missingObject.data() + at + 8, &absent, 4);
    std::string error;
    auto buffer = IBuffer::OnData(std::move(missingObject), buffer_grow, 1);
    EXPECT_FALSE(Game_ReadState(*buffer, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("names object 9"));

    std::vector<std::uint8_t> hugeCount = bytes;
    // The value is 268435456, positive but impossible: the count is the stream's last word, so no
    // bytes follow it to hold even one instance.
    const std::int32_t huge = 1 << 28;
    std::memcpy(hugeCount.data() + length - 4, &huge, 4); // the last room's deactivated count
    buffer = IBuffer::OnData(std::move(hugeCount), buffer_grow, 1);
    EXPECT_FALSE(Game_ReadState(*buffer, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("instance count does not fit"));
    // One check covers both refused streams, as neither may have changed the world.
    EXPECT_EQ(State(), "room 0 pending -1 score 0 1@10mt 2@40mt");
}

TEST_F(SavedGameTest, AFailedLoadIsReportedAndTheGameRunsOn) {
    const std::int32_t junk = Buffer_Create(16, 1, 1);
    Buffer_Get(junk)->Write(buffer_s32, BufferValue::FromInt32(7));
    const std::string before = State();
    // Queuing succeeds because the contents are not judged until the load is applied; the four
    // bytes holding 7 fail there.
    ASSERT_TRUE(Game_LoadBuffer(junk));
    EXPECT_FALSE(Game_ApplyPendingLoad());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Buffer_Get(junk)->Position(), 4) << "the buffer's position is left where it was";
}

TEST_F(SavedGameTest, AnInstanceSavedInTheStepItsActivationChangedLoadsInTheListItsFlagNames) {
    const RoomInstanceLists lists = Activation_CurrentRoomLists();
    // Applying this change moves instance 1 to the deactivated list. The two calls after it alter
    // only flags, so at the save instance 1 is listed as deactivated but flagged active, and
    // instance 2 the reverse. The load must go by the flags.
    Instance_DeactivateObject(nullptr, nullptr, 100001);
    Room_ApplyActivation(lists);
    // Both changes wait for the pass's end when the game is saved.
    Instance_ActivateObject(lists, nullptr, nullptr, 100001);
    Instance_DeactivateObject(nullptr, nullptr, 100002);
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));

    ASSERT_TRUE(Game_LoadBuffer(m_buffer));
    ASSERT_TRUE(Game_ApplyPendingLoad());
    EXPECT_EQ(State(), "room 0 pending -1 score 0 1@10mt");
    EXPECT_EQ(Indexed(), 1) << "the deactivated instance is not in the collision index";
    // The id map still finds the deactivated instance; only the active list and the collision tree
    // leave it out.
    EXPECT_EQ(Instance_FindById(100002)->instanceFlags & kInstanceInCollisionTree, 0u);

    Instance_ActivateAll(Activation_CurrentRoomLists());
    // The lists are asked for again, since the ones taken at the top of the test describe the room
    // before the load.
    Room_ApplyActivation(Activation_CurrentRoomLists());
    EXPECT_EQ(Indexed(), 2);
    EXPECT_EQ(State(), "room 0 pending -1 score 0 1@10mt 2@40mt") << "the deactivated one can come back";
}

TEST_F(SavedGameTest, FilesAreSavedThroughATemporaryNameAndQueuedOneAtATime) {
    // The process id keeps test processes running side by side out of each other's directory.
    const std::filesystem::path top =
        std::filesystem::temp_directory_path() / ("vornak_saved_" + std::to_string(::getpid()));
    std::filesystem::create_directories(top / "save");
    std::filesystem::create_directories(top / "game");
    SaveArea_Global().Configure(
        {(top / "save").string(), (top / "game").string(), (top / "game").string(), (top / "game").string()});
    Legacy_State().score = 3;
    ASSERT_TRUE(Game_SaveFile("slot.sav"));
    EXPECT_TRUE(std::filesystem::exists(top / "save" / "slot.sav"));
    for (const auto& entry : std::filesystem::directory_iterator(top / "save"))
        EXPECT_EQ(entry.path().filename(), "slot.sav") << "no temporary file is left";

    // A missing file and a null name are refused at the request, and neither leaves anything
    // queued: the next load is accepted.
    EXPECT_FALSE(Game_LoadFile("absent.sav"));
    EXPECT_FALSE(Game_LoadFile(nullptr));
    const std::int32_t buffersBefore = Buffer_CountLive();
    ASSERT_TRUE(Game_LoadFile("slot.sav"));
    EXPECT_FALSE(Game_LoadFile("slot.sav")) << "a second file load is ignored while one is queued";
    EXPECT_FALSE(Game_LoadBuffer(m_buffer)) << "so is a buffer load";
    EXPECT_EQ(Buffer_CountLive(), buffersBefore) << "the file's bytes stay out of the game's buffers";
    Legacy_State().score = 4;
    EXPECT_TRUE(Game_ApplyPendingLoad());
    EXPECT_EQ(Legacy_State().score, 3);
    EXPECT_FALSE(Game_ApplyPendingLoad()) << "the file's load is gone once applied";
    // The save area is shared by the whole process, so it is reset before the directories it
    // points to are removed.
    SaveArea_Global().Configure({});
    std::filesystem::remove_all(top);
}

/// The same game as a version-2 project: room 0 gains a named layer holding instance 1, a 10 x 5
/// tilemap, a sprite element and a background.
class SavedLayersTest : public SavedGameTest {
  protected:
    SavedLayersTest() {
        // The base constructor has already entered room 0, so its instances are on no layer yet.
        // Only 100001 is added to one below; 100002 stays without, which a later test needs.
        Layer_SetVersion2(true);
        CRoom* room = Room_Current();
        m_layer = Layer_Create(room, 50, "Ground");
        m_layer->hspeed = 2;
        auto* tilemap = LayerPool_Take<CLayerTilemapElement>();
        tilemap->width = 10;
        tilemap->height = 5;
        tilemap->tileSet = 3;
        // One entry per cell, 10 * 5 = 50, matching the width and height set above.
        tilemap->cells.assign(50, 0);
        // Bits are set at both ends of the word, so a cell cut to fewer than 32 bits would be
        // noticed.
        tilemap->cells[17] = 0x10000007;
        Layer_AddElement(room, m_layer, tilemap, true);
        auto* sprite = LayerPool_Take<CLayerSpriteElement>();
        sprite->sprite = 5;
        sprite->x = 12;
        Layer_AddElement(room, m_layer, sprite, true);
        auto* background = LayerPool_Take<CLayerBackgroundElement>();
        background->data.emplace().sprite = 5;
        Layer_AddElement(room, m_layer, background, true);
        Layer_AddInstanceToLayer(room, m_layer, Instance_FindById(100001));
    }
    ~SavedLayersTest() override {
        // The rooms go while layer mode is still on. The base destructor runs afterwards and finds
        // no live rooms left.
        Room_FreeLiveRooms();
        Layer_SetVersion2(false);
    }

    // Returns the last element of type T in the layer, or null if there is none, so it identifies
    // an element only where the layer has one of that type.
    template <typename T> static T* Only(CLayer* layer) {
        T* found = nullptr;
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
            if (T* typed = LayerElement_As<T>(element)) found = typed;
        }
        return found;
    }

    CLayer* m_layer = nullptr;
};

TEST_F(SavedLayersTest, LayersTheirElementsAndTheirInstancesComeBackWithTheirIds) {
    // Kept apart because m_layer must not be used once the layer is destroyed.
    const std::int32_t id = m_layer->id;
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    Layer_Destroy(Room_Current(), id);
    ASSERT_EQ(Layer_FindById(Room_Current(), id), nullptr);

    Buffer().Seek(buffer_seek_start, 0);
    std::string error;
    ASSERT_TRUE(Game_ReadState(Buffer(), &error)) << error;
    CRoom* room = Room_Current();
    CLayer* layer = Layer_FindById(room, id);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name, "Ground");
    EXPECT_EQ(layer->depth, 50);
    EXPECT_EQ(layer->hspeed, 2);
    auto* tilemap = Only<CLayerTilemapElement>(layer);
    ASSERT_NE(tilemap, nullptr);
    ASSERT_EQ(tilemap->cells.size(), 50u);
    EXPECT_EQ(tilemap->cells[17], 0x10000007u);
    EXPECT_EQ(tilemap->tileSet, 3);
    ASSERT_NE(Only<CLayerSpriteElement>(layer), nullptr);
    EXPECT_EQ(Only<CLayerSpriteElement>(layer)->x, 12);
    ASSERT_NE(Only<CLayerBackgroundElement>(layer), nullptr);
    EXPECT_EQ(Layer_GetInstanceLayerId(room, 100001), id) << "the instance is back on its layer";
    // The id counter has to move past the restored ids, or a new layer could take one already in
    // use.
    CLayer* fresh = Layer_Create(room, 60, "Later");
    EXPECT_GT(fresh->id, id) << "new layers take ids above the restored ones";
}

TEST_F(SavedLayersTest, ALayerOfManyEmptyTilemapsReadsBackAsItWasWritten) {
    constexpr int kEmptyMaps = 400; // the smallest records, enough to outweigh what follows them
    const std::int32_t id = m_layer->id;
    for (int i = 0; i < kEmptyMaps; ++i) {
        // These tilemaps keep their defaults and have no cells. A reader that checks the element
        // count against the bytes left must assume no more than this record size: a few bytes too
        // many, times 400, would refuse a good save.
        Layer_AddElement(Room_Current(), m_layer, LayerPool_Take<CLayerTilemapElement>(), true);
    }
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    Buffer().Seek(buffer_seek_start, 0);
    std::string error;
    ASSERT_TRUE(Game_ReadState(Buffer(), &error)) << error;
    CLayer* layer = Layer_FindById(Room_Current(), id);
    ASSERT_NE(layer, nullptr);
    int tilemaps = 0;
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        tilemaps += LayerElement_As<CLayerTilemapElement>(element) != nullptr;
    }
    // The extra one is the 10 x 5 tilemap from the fixture.
    EXPECT_EQ(tilemaps, kEmptyMaps + 1);
}

TEST_F(SavedLayersTest, SavingWhatWasReadGivesTheSameBytes) {
    // Two of each kind, so that the order within a kind shows, and every instance on a layer.
    CRoom* room = Room_Current();
    auto* tilemap = LayerPool_Take<CLayerTilemapElement>();
    tilemap->tileSet = 4;
    Layer_AddElement(room, m_layer, tilemap, true);
    auto* sprite = LayerPool_Take<CLayerSpriteElement>();
    sprite->sprite = 6;
    Layer_AddElement(room, m_layer, sprite, true);
    // A second layer at the same depth 50 shows whether order among equals is kept. It also takes
    // instance 100002, which would otherwise get a new layer on loading and make the second save
    // differ.
    Layer_AddInstanceToLayer(room, Layer_Create(room, 50, "Beside"), Instance_FindById(100002));
    const auto save = [this] {
        // Rewound so that each save starts at byte 0 and the bytes up to the position belong to
        // that save alone.
        Buffer().Seek(buffer_seek_start, 0);
        EXPECT_TRUE(Game_SaveBuffer(m_buffer));
        return std::vector<std::uint8_t>(Buffer().Data(), Buffer().Data() + Buffer().Position());
    };
    const auto read = [this] {
        Buffer().Seek(buffer_seek_start, 0);
        std::string error;
        EXPECT_TRUE(Game_ReadState(Buffer(), &error)) << error;
    };
    const std::vector<std::uint8_t> first = save();
    read();
    const std::vector<std::uint8_t> second = save();
    EXPECT_EQ(second, first);
    // The second round starts from a world that was itself loaded, so a change that builds up with
    // each load would show.
    read();
    EXPECT_EQ(save(), second);
}

// A version-2 room holds every instance on a layer: one saved on none gets the layer of its depth
// when its room is entered, and is saved on it from then on.
TEST_F(SavedLayersTest, AnInstanceSavedOnNoLayerIsSavedOnItsDepthsLayerAfterTheLoad) {
    ASSERT_EQ(Layer_GetInstanceLayerId(Room_Current(), 100002), -1);
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    const std::int32_t layers = Room_Current()->layers.count;
    Buffer().Seek(buffer_seek_start, 0);
    std::string error;
    ASSERT_TRUE(Game_ReadState(Buffer(), &error)) << error;
    // One layer is added, for instance 100002; instance 100001 returns to the saved layer and
    // needs none.
    EXPECT_EQ(Room_Current()->layers.count, layers + 1);
    const CLayer* layer = Layer_FindById(Room_Current(), Layer_GetInstanceLayerId(Room_Current(), 100002));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->dynamic);
    EXPECT_EQ(layer->depth, static_cast<std::int32_t>(Instance_FindById(100002)->GetDepth()));
}

TEST_F(SavedLayersTest, ATruncatedLayeredStreamChangesNothing) {
    ASSERT_TRUE(Game_SaveBuffer(m_buffer));
    const std::int32_t length = Buffer().Position();
    const std::vector<std::uint8_t> bytes(Buffer().Data(), Buffer().Data() + length);
    const std::int32_t layers = Room_Current()->layers.count;
    // A step of 5 also reaches every offset within a four-byte item, here over the second half of
    // the stream.
    for (std::int32_t cut = length / 2; cut < length; cut += 5) {
        SCOPED_TRACE(cut);
        auto truncated =
            IBuffer::OnData(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut), buffer_grow, 1);
        std::string error;
        EXPECT_FALSE(Game_ReadState(*truncated, &error));
        EXPECT_EQ(Room_Current()->layers.count, layers);
        // Compares pointers, not contents: a refused load must leave the same layer object in
        // place, not an equal copy of it.
        EXPECT_EQ(Layer_FindById(Room_Current(), m_layer->id), m_layer);
    }
}

} // namespace
} // namespace vornak::test
