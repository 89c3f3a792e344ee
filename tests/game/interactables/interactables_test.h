#pragma once

#include <initializer_list>

#include "engine/core/code/script_arguments.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/items/item_database_fixture.h"

/// What the tests of the world's usable objects share: instances made as a level makes them,
/// variables and lists read and written as game code does, and the link holder the loader makes.
namespace vornak::game::testing {

/// The item id of the sword, the loot the tests place.
constexpr double kSwordId = 2;

struct WorldObjects {
    static CInstance* Make(int32_t object, double x = 0, double y = 0,
                           const char* layer = "important_instances") {
        return Instance_CreateLayerByName(object, static_cast<float>(x), static_cast<float>(y), layer);
    }
    static CInstance* MakeLinkHolder() { return Make(obj::obj_link_holder); }
    /// As in a level: the game handler has made its flags by then.
    static void LevelFlags() {
        SetGlobal(var::pause, 0);
        SetGlobal(var::in_loading_screen, Value::Bool(false));
    }

    /// By id: an instance that is gone is freed, so its record can no longer be read.
    static bool Exists(int32_t id) { return static_cast<bool>(CallBuiltin(builtin::instance_exists, id)); }

    static Value ListOf(std::initializer_list<const CInstance*> targets) {
        const Value list = CallBuiltin(builtin::ds_list_create);
        for (const CInstance* target : targets) {
            CallBuiltin(builtin::ds_list_add, list, target->id);
        }
        return list;
    }
    static bool ListExists(const Value& list) {
        return static_cast<bool>(CallBuiltin(builtin::ds_exists, list, 2));
    }
    static double ListSize(const Value& list) { return CallBuiltin(builtin::ds_list_size, list).real(); }
    static double Queued(const CInstance* holder) { return ListSize(GetVariable(holder, var::link_list)); }
};

class InteractablesTest : public GameTest, public WorldObjects {
  protected:
    void SetUp() override {
        Boot();
        Step();
        LevelFlags();
    }
};

/// With the item records and the player's inventory, as the splash makes them.
class ItemInteractablesTest : public ItemDatabaseTest, public WorldObjects {
  protected:
    void SetUp() override {
        ItemDatabaseTest::SetUp();
        LevelFlags();
    }
    /// The player at (x, y) in its action `act` at frame `frame`, on a sprite with frames enough.
    static CInstance* PlayerAt(double x, double y, double act = 0, double frame = 0) {
        CInstance* player = Make(obj::obj_player, x, y, "Instances");
        Act(player, act, frame);
        return player;
    }
    static void Act(const CInstance* player, double act, double frame) {
        SetVariable(player, var::sprite_index, kPlayerSprite);
        SetVariable(player, var::current_act, act);
        SetVariable(player, var::image_index, frame);
    }
    static constexpr double kPlayerSprite = spr::spr_1816;
};

} // namespace vornak::game::testing
