#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/shared_array.h"
#include "engine/core/values/value.h"
#include "engine/data/chunk_tags.h"
#include "engine/data/game_data.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/layers/layer_builtins.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/rooms/room_world_services.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/engine/world/event_fixture.h"
#include "tests/engine/world/layers/layer_fixture.h"
#include "tests/tools/pack/placeholder_images.h"
#include "tools/pack/game_description.h"

namespace vornak::test {

/// Two rooms built from a packed game's room records with layers, the first entered, the layer built-ins
/// registered and the debug console written to a temporary file.
///
/// Objects: 0 traces Pre-Create and Create; 1 is made persistent in Create; 2 is a child of 1.
/// Room 0: layers "Background" (10, depth 1000: sprite 7, tiled, blend 0x336699, alpha 0x80),
/// "Instances" (11, depth 0: instances 100001 and 100002), "Assets" (12, depth -100: tiles A
/// and B, then sprite C), "Tiles" (13, depth 500: a 3 x 2 map); its instances 100001 (object 0),
/// 100002 (object 1) and 100003 (object 2, on no layer). Room 1: layer "INSTANCES" (20, depth
/// 7); instance 100004 (object 0).
class LayerRoomTest : public EventTest {
  protected:
    LayerRoomTest()
        : m_previousServices(Room_SetServices(&m_services)), m_previousEventRoom(Event_SetRoom(&m_services)) {
        ResetCallRuntime();
        Object(0, -1, {{EV_PRE_CREATE, On(EV_PRE_CREATE, 0)}, {EV_CREATE, On(EV_CREATE, 0)}});
        Object(1, -1, {{EV_CREATE, On(EV_CREATE, 0, [](CInstance* self) {
                            self->instanceFlags |= kInstancePersistent;
                        })}});
        Object(2, 1, {});
        Load();
        ResetLayerSystem();
        m_log = (std::filesystem::temp_directory_path() /
                 ("vornak-layers-" + std::to_string(::getpid()) + ".log"))
                    .string();
        std::filesystem::remove(m_log);
        Console_SetDebugOutputFile(m_log);
        Room_Layers_Register();
        LoadPackedRooms();
        Room_LoadOrder({0, 1});
        Room_StartGame();
        ClearTrace();
    }
    ~LayerRoomTest() override {
        Room_FreeLiveRooms();
        Room_FreeAll();
        Console_SetDebugOutputFile("");
        std::filesystem::remove(m_log);
        Layer_SetVersion2(false);
        Event_SetRoom(m_previousEventRoom);
        Room_SetServices(m_previousServices);
        ResetCallRuntime();
    }

    static CRoom* Live() { return Room_Current(); }

    /// Calls the registered built-in `name` with `args` and answers its result.
    static Value Call(const char* name, std::initializer_list<Value> args = {}) {
        return test::CallBuiltin(name, args);
    }

    /// The message of the runtime error a call raises; empty when it raises none.
    static std::string ErrorOf(const char* name, std::initializer_list<Value> args = {}) {
        Error_ResetState();
        try {
            Call(name, args);
        } catch (const ProcessExited&) {
            return ReportMessage(SharedString_Text(Error_Last()));
        }
        return "";
    }

    /// The numbers of a one-row array result.
    static std::vector<double> Numbers(const Value& array) {
        std::vector<double> out;
        if (array.kind() != KIND_ARRAY || array.raw()->arr == nullptr || array.raw()->arr->rowCount == 0)
            return out;
        const ArrayRow& row = array.raw()->arr->rows[0];
        for (std::int32_t i = 0; i < row.length; ++i)
            out.push_back(RValue_GetReal(&row.items[i]));
        return out;
    }

    /// The debug console's lines since the last call, each with its line break.
    std::string TakeConsole() const {
        std::string text;
        {
            std::ifstream in(m_log);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::ofstream(m_log, std::ios::trunc);
        return text;
    }

    /// The layer's element ids in list order.
    static std::vector<std::int32_t> ElementIds(const CLayer* layer) {
        std::vector<std::int32_t> ids;
        for (const CLayerElement* e = layer->elements.head; e != nullptr; e = e->next)
            ids.push_back(e->id);
        return ids;
    }

    ExitTrap m_exitTrap;

  private:
    /// Writes the rooms into a game-data file and loads its room records: their names and
    /// cells lie in the loaded file, which the fixture keeps.
    void LoadPackedRooms() {
        pack::GameDescription game;
        game.header.tag = chunk::kGen8;
        game.header.bytecodeVersion = 17;
        game.header.majorVersion = 2;
        game.header.fileName = "layers";
        game.header.configName = "Default";
        game.header.projectName = "Layers";
        // Every index the rooms hold must name a record of the file: objects (the objects that
        // run are the event fixture's), sprites up to 9 and backgrounds up to 2, without images.
        auto& objects = game.objects.emplace();
        for (const char* name : {"obj0", "obj1", "obj2"}) {
            ObjectRecord& object = objects.emplace_back().emplace();
            object.name = name;
        }
        AddPlaceholderImages(game, 10, 3);
        game.rooms.emplace() = {RoomZero(), RoomOne()};
        const LoadStatus status = GameData_Load(pack::PackGame(game), nullptr, m_game);
        ASSERT_TRUE(status.ok()) << status.error;
        Room_LoadAll(m_game->rooms);
    }

    RoomRecord RoomZero() {
        RoomRecord r;
        r.name = "r0";
        r.formatLevel = 2;
        r.instances = {RoomInstance{.objectIndex = 0, .instanceId = 100001},
                       RoomInstance{.objectIndex = 1, .instanceId = 100002},
                       RoomInstance{.objectIndex = 2, .instanceId = 100003}};
        RoomLayer background{"Background", 10, RoomLayer::kBackground, 1000, 0, 0, 1, 0, true, {}};
        background.data = LayerBackground{true, false, 7, true, true, false, 0x80336699, 2, 15, 1};
        RoomLayer instances{"Instances", 11, RoomLayer::kInstances, 0, 0, 0, 0, 0, true, {}};
        instances.data = LayerInstances{{100001, 100002}};
        RoomLayer assets{"Assets", 12, RoomLayer::kAssets, -100, 4, 8, 0, 0, false, {}};
        assets.data = LayerAssets{{{8, 8, 2, 0, 0, 16, 16, 0, 0, 1, 1, 0xFFFFFFFF},
                                   {24, 8, 2, 16, 0, 16, 16, 0, 0, 1, 1, 0x7F0000FF}},
                                  {{"spr_c", 9, 100, 200, 1, 1, 0xFFFFFFFF, 1, 0, 0, 0}}};
        RoomLayer tiles{"Tiles", 13, RoomLayer::kTiles, 500, 0, 0, 0, 0, true, {}};
        for (std::uint32_t cell : {1u, 2u, 0x80000003u, 0u, 5u, 0xFFFFFFFFu}) {
            for (int b = 0; b < 4; ++b)
                m_cells.push_back(static_cast<std::uint8_t>(cell >> (8 * b)));
        }
        tiles.data = LayerTilemap{2, 3, 2, m_cells};
        r.layers = {background, instances, assets, tiles};
        return r;
    }

    static RoomRecord RoomOne() {
        RoomRecord r;
        r.name = "r1";
        r.formatLevel = 2;
        r.instances = {RoomInstance{.objectIndex = 0, .instanceId = 100004}};
        RoomLayer instances{"INSTANCES", 20, RoomLayer::kInstances, 7, 0, 0, 0, 0, true, {}};
        instances.data = LayerInstances{};
        r.layers = {instances};
        return r;
    }

    RoomWorldServices m_services;
    RoomServices* m_previousServices;
    EventRoom* m_previousEventRoom;
    std::vector<std::uint8_t> m_cells;
    std::unique_ptr<GameData> m_game;
    std::string m_log;
};

} // namespace vornak::test
