/*
 * Draws a tilemap or a single tile for a script, once the tilemap or tile set it names has been
 * found. Each function resolves its first argument, reports a failure and returns, or passes the
 * drawing on to the services behind LayerDraw() at the calling instance's depth. The result is -1
 * in every case, drawn or not.
 */
#include "engine/world/layers/layer_draw_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/instances/instance.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_builtin_args.h"
#include "engine/world/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_draw_services.h"
#include "engine/world/tilemaps/tile_word.h"
#include "engine/world/tilemaps/tilemap.h"

namespace vornak {
namespace {

/// The calling instance's depth; 0 without one.
float DepthOf(const CInstance* self) {
    return self != nullptr ? self->GetDepth() : 0.0f;
}

VORNAK_BUILTIN(F_DrawTilemap) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs("draw_tilemap", argc, 3)) return;
    const CLayerTilemapElement* map = LayerBuiltin_FindElement<CLayerTilemapElement>(args, 0);
    if (map == nullptr) {
        DebugConsole().Output("draw_tilemap() - couldn't find specified tilemap\n");
        return;
    }
    // A map without cells is stopped here and never reaches the drawing services.
    if (!Tilemap_HasCells(*map)) {
        Code_RuntimeError("draw_tilemap() - tilemap element corrupted");
        return;
    }
    const auto [x, y] = args.Read<float, float>(1);
    LayerDraw().DrawTilemap(*map, x, y, DepthOf(self));
}

VORNAK_BUILTIN(F_DrawTile) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs("draw_tile", argc, 5)) return;
    const CBackground* tileSet = Background_GetOrNull(args.Int32(0));
    if (tileSet == nullptr) {
        DebugConsole().Output("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    const auto word = static_cast<uint32_t>(args.Int32(1));
    // Only the index part of the word is checked, while the whole word goes on to DrawTile. With
    // 64 tiles, index 63 passes and 64 is refused. The index is widened so that it can't turn
    // negative in the comparison.
    if (static_cast<int64_t>(TileWord_Index(word)) >= tileSet->tileCount) {
        DebugConsole().Output("draw_tile() - tile index outside tile set count\n");
        return;
    }
    const auto [frame, x, y] = args.Read<float, float, float>(2);
    LayerDraw().DrawTile(*tileSet, word, frame, x, y, DepthOf(self));
}

constexpr BuiltinEntry kLayerDrawBuiltins[] = {
    {"draw_tilemap", F_DrawTilemap, 3},
    {"draw_tile", F_DrawTile, 5},
};

} // namespace

void Builtins_RegisterLayerDraws() {
    Builtins_AddAll(kLayerDrawBuiltins);
}

} // namespace vornak
