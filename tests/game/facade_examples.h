#pragma once

#include "engine/core/code/compiled_function.h"

/// Small game functions written with the facade, as the game's own code is written.
namespace vornak::game::examples {

/// The built-in that scr_distance_to calls, as a reference the load resolves.
extern NameIdRecord point_distance;

/// return argument0 / argument1 * 100
RValue& scr_hp_percent(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args);
/// return point_distance(argument0, argument1, argument2, argument3)
RValue& scr_distance_to(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args);
/// if argument1 == 0 error; return argument0 div argument1
RValue& scr_checked_divide(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args);
/// hp -= damage_received; damage_received = 0; z = scr_hp_percent(hp, 50)
void obj_test_Step_0(CInstance* self, CInstance* other);

} // namespace vornak::game::examples
