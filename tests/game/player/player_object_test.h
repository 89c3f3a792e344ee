#pragma once

#include <cstdint>

#include "engine/world/instances/instance_id_map.h"
#include "game/input/input_codes.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/hud/display_globals.h"
#include "tests/game/movement/movement_test.h"

/// The booted game held in an empty level room of 640 x 480 with open collision grids, the bare
/// hands as the only weapon and obj_player instances made where a test puts them.
namespace vornak::game::testing {

class PlayerObjectTest : public MovementTest {
  protected:
    /// A step of a thirtieth of a second: delta 1, the pace the game's numbers are given at (a
    /// hair above, so counters re-armed to ceil(n / delta) come out whole).
    static constexpr int64_t kDeltaOneFrame = 33334;
    static constexpr double kDeltaTolerance = 1e-3;

    void SetUp() override {
        MovementTest::SetUp();
        HoldBoot();
        MakeBlessingCards();
        const Value equipment = CallBuiltin("ds_list_create");
        for (int i = 0; i < 4; ++i)
            CallBuiltin("ds_list_add", equipment, -1);
        SetGlobal(var::player_equipment, equipment);
        SetGlobal(var::player_equipment_set, 1);
        SetGlobal(var::demo_mode, 0);
        SetGlobal(var::player_animations, CallBuiltin("array_create", 1, 7001));
        SetGlobal(var::base_items, CallBuiltin("ds_list_create"));
        const Value fists = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", fists, 1, 51);
        CallBuiltin("ds_list_add", GetGlobal(var::base_items), fists);
        SetGlobal(var::player_fists, Script(scr_item_create, fists));
        EnterRoom(640, 480);
        ClearCollisionGrids();
        // A level without the intro; the intro's tests enter "Shore" themselves.
        SetVariable(obj::obj_game_handler, var::current_level, "TestLevel");
    }

    /// A new player at (x, y) on the instance layer; its id.
    static int32_t MakePlayer(double x = 320, double y = 240) {
        return CallBuiltin("instance_create_layer", x, y, "Instances", obj::obj_player).int32();
    }

    /// A heads-up display at depth 0; its id. It draws every frame, so the globals it reads,
    /// which the boot held here has not set yet, are given their values outside a level load.
    static int32_t MakeDisplay() {
        SetDisplayGlobals();
        return CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_UI).int32();
    }

    /// `count` steps at delta 1 (30 steps a second) or 0.5 (60 steps a second).
    void StepAt(double delta, int count = 1) {
        Step(count, delta > 0.75 ? kDeltaOneFrame : kDeltaOneFrame / 2);
    }

    /// Runs the step event of `player` alone at delta 1, so that what it leaves for the other
    /// objects' events of the frame can be seen before they react to it.
    static void RunStepEvent(int32_t player) {
        SetGlobal(var::delta, 1);
        CInstance* self = Instance_FindById(player);
        obj_player_Step_0(self, self);
    }

    /// Holds `key` down for the steps of the scope.
    struct HeldKey {
        explicit HeldKey(double key) : code(key) { KeyDown(code); }
        ~HeldKey() { KeyUp(code); }
        HeldKey(const HeldKey&) = delete;
        HeldKey& operator=(const HeldKey&) = delete;
        double code;
    };
};

} // namespace vornak::game::testing
