/*
 * Sets up what the physics built-ins need beyond the world fixture: a filled function table, a
 * current room and one loaded object. Tests go through Call and then look at the room's world, the
 * fixture table or the last error.
 */
#pragma once

#include <string>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/physics/world/physics_builtins.h"
#include "engine/physics/world/physics_fixture_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "tests/engine/physics/world/physics_world_fixture.h"
#include "tests/engine/world/call_world_builtin.h"

namespace vornak::test {

/// The physics built-ins, called by name, in a live room of speed 30 that is the current room.
class PhysicsBuiltinsTest : public PhysicsWorldTest {
  protected:
    PhysicsBuiltinsTest() {
        Physics_RegisterFunctions();
        auto room = std::make_unique<CRoom>();
        room->speed = 30;
        std::vector<std::unique_ptr<CRoom>> rooms;
        rooms.push_back(std::move(room));
        Room_InstallLiveRooms(std::move(rooms), 0);
        Object(0, -1, {});
        Load();
    }
    ~PhysicsBuiltinsTest() override {
        // Fixture definitions, live rooms and the function table are global, so they are cleared
        // here to keep tests apart.
        PhysicsFixture_DeleteAll();
        Room_FreeLiveRooms();
        Function_FreeTable();
    }

    double Call(const char* name, std::initializer_list<double> values, CInstance* self = nullptr) {
        const RValue result = CallWorld(BuiltinByName(name), self, values);
        // The fallback of -1000 differs from the -1 that built-ins return on failure.
        return RValue_Kind(&result) == KIND_NUMBER ? result.real : -1000;
    }

    static std::string LastError() { return Error_Last() != nullptr ? Error_Last()->text : ""; }

    // Null until physics_world_create has run in the room.
    PhysicsWorld* World() const { return static_cast<PhysicsWorld*>(Room_Current()->physicsWorld.get()); }
};

} // namespace vornak::test
