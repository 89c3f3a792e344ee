#pragma once

#include <initializer_list>

#include "engine/world/instances/instance_create.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

/// What the tests of the world's usable objects share: a booted game in its first room, lists
/// made and read as game code makes them, and the link holder the level loader makes.
namespace vornak::game::testing {

class InteractablesTest : public RoomChangingGameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
        // As in a level: the game handler has made its flags by then.
        SetGlobal(var::pause, 0);
        SetGlobal(var::in_loading_screen, Value::Bool(false));
    }

    static CInstance* Make(int32_t object, double x = 0, double y = 0, const char* layer = "important_instances") {
        return Instance_CreateLayerByName(object, static_cast<float>(x), static_cast<float>(y), layer);
    }
    static CInstance* MakeLinkHolder() { return Make(obj::obj_link_holder); }

    static Value ListOf(std::initializer_list<const CInstance*> targets) {
        const Value list = CallBuiltin("ds_list_create");
        for (const CInstance* target : targets) {
            CallBuiltin("ds_list_add", list, target->id);
        }
        return list;
    }
    static bool ListExists(const Value& list) { return static_cast<bool>(CallBuiltin("ds_exists", list, 2)); }
    static double ListSize(const Value& list) { return CallBuiltin("ds_list_size", list).real(); }
    static double Queued(const CInstance* holder) {
        return ListSize(GetVariable(holder->id, var::link_list));
    }
    static double Get(const CInstance* instance, int32_t slot) { return GetVariable(instance->id, slot).real(); }
    static double Get(const CInstance* instance, const NameIdRecord& builtin) {
        return GetVariable(instance->id, builtin).real();
    }
};

} // namespace vornak::game::testing
