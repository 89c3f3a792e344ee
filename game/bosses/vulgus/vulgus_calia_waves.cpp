/*
 * Turns a compile-time table into script arrays held by the instance that runs the code. Each
 * record goes through scr_wave_spawn_create and is added to its wave's array, and each finished
 * wave is then added to the outer array, so table order is kept on both levels. The same call sets
 * the wave counter to 0 and makes a new minion list, so the three start out together. The table
 * itself is constant.
 */
#include <cstdint>
#include <initializer_list>

#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Vulgus Calia's wave table: sixteen waves of minions, each minion summoned at its offset from
// her, some as shadows, some raised to a level. The order within a wave is the order in which
// the grids are handed the minions.
namespace vornak::game {
namespace {

// One minion. The table fills the fields by position and they are handed to scr_wave_spawn_create
// in this order, so a reordered field would silently change what every row means. {kFishbeast,
// -70, 90, 1, 3} is a fishbeast 70 pixels to her left and 90 below her, as a shadow, at level 3.
struct WaveRecord {
    int32_t object;
    // Room y grows downwards, so a negative dy stands above her.
    double dx, dy;
    // In the table shadow is 0 or 1 and level is 0, 2, 3 or 5. The ghosts have 0 for both, and
    // every other kind has shadow 1.
    double shadow, level;
};

constexpr int32_t kGhost = obj::obj_enemy_ghost_of_terror;
constexpr int32_t kFishbeast = obj::obj_enemy_fishbeast;
constexpr int32_t kLeech = obj::obj_enemy_leech;
constexpr int32_t kFishpeople = obj::obj_enemy_fishpeople;
constexpr int32_t kFishshaman = obj::obj_enemy_fishshaman;
constexpr int32_t kCrow = obj::obj_enemy_crow;
constexpr int32_t kGardener = obj::obj_enemy_gardener;
constexpr int32_t kFlorasoul = obj::obj_enemy_florasoul;

/// What stands in a wave's first element; nothing reads it.
constexpr double kWaveHeader = -1;

// The table as her fights were tuned, oddities included: wave 6 has a ghost at (220, -80) where
// its mirror stands at (-220, -30), and wave 11 sends both its gardeners to (150, 70).
// clang-format off
constexpr std::initializer_list<WaveRecord> kWaves[] = {
    {{kGhost, -100, 0, 0, 0}, {kGhost, 100, 0, 0, 0}},
    {{kGhost, 0, 130, 0, 0}, {kGhost, 100, 100, 0, 0}, {kGhost, -100, 100, 0, 0}},
    {{kGhost, 0, -150, 0, 0}, {kGhost, 0, 150, 0, 0}, {kGhost, 150, 0, 0, 0}, {kGhost, -150, 0, 0, 0}},
    {{kFishbeast, -70, 90, 1, 3}, {kFishbeast, 70, 90, 1, 3}, {kGhost, 100, 70, 0, 0}, {kGhost, -100, 70, 0, 0}},
    {{kFishbeast, -200, 10, 1, 3}, {kFishbeast, 200, 10, 1, 3}, {kLeech, 0, 200, 1, 3}, {kGhost, -150, 0, 0, 0}, {kGhost, 150, 0, 0, 0}, {kGhost, -100, -10, 0, 0}, {kGhost, 100, -10, 0, 0}},
    {{kLeech, -180, 90, 1, 3}, {kLeech, 180, 90, 1, 3}, {kLeech, -130, -90, 1, 0}, {kLeech, 130, -90, 1, 0}, {kGhost, 100, 80, 0, 0}, {kGhost, -100, 80, 0, 0}, {kGhost, -80, -80, 0, 0}, {kGhost, 80, -80, 0, 0}},
    {{kGhost, -180, -80, 0, 0}, {kGhost, 180, -80, 0, 0}, {kGhost, -220, -30, 0, 0}, {kGhost, 220, -80, 0, 0}, {kGhost, -180, 50, 0, 0}, {kGhost, 180, 50, 0, 0}},
    {{kFishpeople, 150, 100, 1, 0}, {kFishpeople, -150, 100, 1, 0}, {kFishpeople, 150, -100, 1, 0}, {kFishpeople, -150, -100, 1, 0}, {kGhost, -180, 0, 0, 0}, {kGhost, 180, 0, 0, 0}},
    {{kFishpeople, 150, -30, 1, 0}, {kFishpeople, -150, -30, 1, 0}, {kLeech, 220, 20, 1, 0}, {kLeech, -220, 20, 1, 0}, {kFishpeople, 180, 90, 1, 0}, {kFishpeople, -180, 90, 1, 0}, {kFishpeople, 60, 150, 1, 0}, {kFishpeople, -60, 150, 1, 0}, {kGhost, -180, 50, 0, 0}, {kGhost, 180, 50, 0, 0}, {kFishshaman, 0, 200, 1, 0}},
    {{kGhost, -120, 120, 0, 0}, {kGhost, 120, 120, 0, 0}, {kGhost, -140, 50, 0, 0}, {kGhost, 140, 50, 0, 0}, {kFishpeople, 100, 200, 1, 2}, {kFishpeople, -100, 200, 1, 2}, {kFishshaman, 80, 180, 1, 2}, {kFishshaman, -80, 180, 1, 2}},
    {{kGhost, -180, -80, 0, 0}, {kGhost, 180, -80, 0, 0}, {kGhost, -220, -30, 0, 0}, {kGhost, 220, -30, 0, 0}, {kGhost, -180, 50, 0, 0}, {kGhost, 180, 50, 0, 0}},
    {{kCrow, -180, -80, 1, 0}, {kCrow, 180, -80, 1, 0}, {kGardener, 150, 70, 1, 0}, {kGardener, 150, 70, 1, 0}, {kGhost, -220, 0, 0, 0}, {kGhost, 220, 0, 0, 0}, {kGhost, -180, 50, 0, 0}, {kGhost, 180, 50, 0, 0}},
    {{kGardener, 0, -100, 1, 0}, {kGardener, 40, 70, 1, 0}, {kGardener, -40, 70, 1, 0}, {kFlorasoul, -200, 50, 1, 3}, {kFlorasoul, 200, 50, 1, 3}, {kFlorasoul, -200, -50, 1, 3}, {kFlorasoul, 200, -50, 1, 3}, {kGhost, 150, -30, 0, 0}, {kGhost, -150, -30, 0, 0}},
    {{kCrow, -180, -50, 1, 0}, {kCrow, 180, -50, 1, 0}, {kGardener, 40, 70, 1, 0}, {kGardener, -40, 70, 1, 0}, {kFlorasoul, -200, 50, 1, 2}, {kFlorasoul, 200, 50, 1, 2}, {kCrow, 130, 0, 1, 3}, {kCrow, -130, 0, 1, 3}, {kGhost, 90, 20, 0, 0}, {kGhost, -90, 20, 0, 0}},
    {{kGhost, 0, -150, 0, 0}, {kGhost, 0, 150, 0, 0}, {kGhost, 150, 0, 0, 0}, {kGhost, -150, 0, 0, 0}, {kGhost, 100, -100, 0, 0}, {kGhost, -100, -100, 0, 0}, {kGhost, 150, -150, 0, 0}, {kGhost, -150, -150, 0, 0}},
    {{kGhost, 200, 0, 0, 0}, {kGhost, -200, 0, 0, 0}, {kGhost, 160, -60, 0, 0}, {kGhost, -160, -60, 0, 0}, {kGhost, 160, 60, 0, 0}, {kGhost, -160, 60, 0, 0}, {kFlorasoul, 60, 150, 1, 3}, {kFlorasoul, -60, 150, 1, 3}, {kCrow, 80, 30, 1, 3}, {kCrow, -80, 30, 1, 3}, {kGardener, 0, 100, 1, 5}, {kFishpeople, -120, 80, 1, 5}, {kFishpeople, 120, 80, 1, 5}},
};
// clang-format on

} // namespace

// Works on the code's own instance, so it has to run as the boss that will own the waves. Each
// call makes a new set of arrays and a new list.
void VulgusCalia_CreateWaves(GameCode& code) {
    code.Line(8);
    // Starts empty, unlike a wave, which has its header in front. The first wave added therefore
    // gets index 0, and the table is counted from 0.
    const Value waves = code.Call(builtin::array_create, 0);
    // Stored before it is filled: the loop goes on through the local and does not assign the
    // variable again.
    code.Self(var::waves) = waves;
    // A ds_list is a handle, not a counted value: it lives until it is destroyed explicitly, and
    // this variable holds the handle.
    code.Self(var::minion_list) = code.Call(builtin::ds_list_create);
    code.Self(var::current_wave_number) = 0;
    code.Line(9);
    for (const auto& records : kWaves) {
        // The header takes element 0, so the minions follow from element 1: the first wave has two
        // records and ends with three elements.
        const Value wave = code.Script(scr_array_create, kWaveHeader);
        for (const WaveRecord& r : records)
            code.Script(scr_array_add, wave,
                        code.Script(scr_wave_spawn_create, r.object, r.dx, r.dy, r.shadow, r.level));
        code.Script(scr_array_add, waves, wave);
    }
}

} // namespace vornak::game
