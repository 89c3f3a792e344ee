#include <array>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// How an instance's collision shape blocks cells of the level's motion grids: the drawn solids
// at load, breakable props when they set themselves up, and a few fixed obstacles.
namespace vornak::game {
namespace {

/// The grids, in the order of the script's flags.
constexpr std::array<int32_t, 5> kMarkedGrids{var::collision_grid, var::path_grid, var::path_grid_flying,
                                              var::collision_grid_blue, var::collision_grid_asset};

} // namespace

// scr_add_to_grid(inst, to_collision, to_path, to_path_flying, to_blue, to_asset): every cell
// that a set pixel of inst's mask falls in becomes blocked in each grid whose flag is true
RValue& scr_add_to_grid(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_add_to_grid", self, other, argc, args);
    const Value instance = code.Argument(0);
    for (int32_t flag = 0; flag < static_cast<int32_t>(kMarkedGrids.size()); ++flag) {
        code.Line(flag + 1);
        if (!code.Argument(flag + 1)) continue;
        code.Call(builtin::mp_grid_add_instances, code.Global(kMarkedGrids[flag]), instance, 1);
    }
    return result;
}

} // namespace vornak::game
