#include "game/registry/game_functions.h"
#include "game_content.h"

// The two events others perform on Lorn: a link activation that opens his cut-scene once, and
// the level editor's placement, which puts his walking target on a free cell of the path grid.
namespace vornak::game {
namespace {

constexpr int32_t kShadowOffsetSlot = 10;
constexpr double kShadowOffsetX = -8, kShadowOffsetY = 0;
constexpr double kLinkedFrame = 17;
constexpr double kFreeCell = 0;
/// The neighbours tried when the nearest cell is blocked: right, up, left, down.
constexpr int32_t kNeighbours = 4;
constexpr double kQuarterTurn = 90;

Value Corner(GameCode& code, const Value& at, const Value& size) {
    return code.Call(builtin::round, at / size) * size;
}

/// Whether the cell at the grid corner (cx, cy) is free; if so the target moves to its centre.
bool TargetOntoFreeCell(GameCode& code, const Value& cx, const Value& cy, const Value& size) {
    if (code.Call(builtin::mp_grid_get_cell, code.Global(var::path_grid), cx / size, cy / size) != kFreeCell)
        return false;
    code.Self(var::target_x) = cx + size * 0.5;
    code.Self(var::target_y) = cy + size * 0.5;
    return true;
}

} // namespace

// Only the first activation counts. His sprite stays: he has no table of sprites by state.
void obj_boss_lorn_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_lorn_Other_20", self, other);
    code.Line(1);
    if (code.Self(var::intro_initiated)) return;
    code.Line(2);
    code.Self(var::intro_initiated) = 1;
    code.Self(var::shadow_array, kShadowOffsetSlot) = kShadowOffsetX;
    code.Self(var::shadow_array, kShadowOffsetSlot + 1) = kShadowOffsetY;
    code.Self(var::image_index) = kLinkedFrame;
    code.Global(var::in_cutscene) = 1;
    code.Script(scr_audio_playlist_fade, 0, 0.25);
    code.With(obj::obj_UI, [&] { code.Self(var::ui_alpha_target) = 0; });
    code.Line(3);
    code.Self(var::target_x) = code.Self(var::activator_x);
    code.Self(var::target_y) = code.Self(var::activator_y);
}

// A target on a grid corner stays; else the nearest corner's cell, else the first free one of
// its neighbours, each tried from the target as found; with none free the target stays.
void obj_boss_lorn_Other_11(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_lorn_Other_11", self, other);
    code.Line(1);
    const Value size = code.Global(var::path_grid_size);
    const Value tx = code.Self(var::target_x), ty = code.Self(var::target_y);
    const Value cx = Corner(code, tx, size), cy = Corner(code, ty, size);
    if (cx == tx && cy == ty) return;
    code.Line(2);
    if (TargetOntoFreeCell(code, cx, cy, size)) return;
    code.Line(3);
    for (int32_t i = 0; i < kNeighbours; ++i) {
        const Value angle = Value(i * kQuarterTurn);
        const Value nx = Corner(code, tx + code.Call(builtin::lengthdir_x, size, angle), size);
        const Value ny = Corner(code, ty + code.Call(builtin::lengthdir_y, size, angle), size);
        if (TargetOntoFreeCell(code, nx, ny, size)) return;
    }
}

} // namespace vornak::game
