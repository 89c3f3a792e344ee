/*
 * Implements the layer_tile_* script functions on tile elements and lists them in one table for
 * registration. The hand-written functions store a default result first, check the argument count,
 * look up the layer or tile, and then act, so an early return leaves the default in place. Plain
 * one-field reads and writes come from the setter and getter templates, which get the field as a
 * member pointer.
 */
#include "engine/world/layers/legacy_tile_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"

namespace vornak {
namespace {

using Tile = CLayerTileElement;

// These names serve both the argument count check and the table, so the two cannot drift apart.
constexpr char kTileCreate[] = "layer_tile_create";
constexpr char kTileDestroy[] = "layer_tile_destroy";
constexpr char kTileExists[] = "layer_tile_exists";
constexpr char kTileRegion[] = "layer_tile_region";
constexpr char kTileGetRegion[] = "layer_tile_get_region";

// The other setters and getters report their names in double quotes.
constexpr char kTileChange[] = "\"layer_tile_change\"";
// The quotes are part of the text, so these constants cannot double as table names; the table
// spells the plain name again.
constexpr char kTileVisible[] = "\"layer_tile_visible\"";
constexpr char kTileX[] = "\"layer_tile_x\"";
constexpr char kTileY[] = "\"layer_tile_y\"";
constexpr char kTileXScale[] = "\"layer_tile_xscale\"";
constexpr char kTileYScale[] = "\"layer_tile_yscale\"";
constexpr char kTileBlend[] = "\"layer_tile_blend\"";
constexpr char kTileAlpha[] = "\"layer_tile_alpha\"";
constexpr char kTileGetSprite[] = "\"layer_tile_get_sprite\"";
constexpr char kTileGetVisible[] = "\"layer_tile_get_visible\"";
constexpr char kTileGetX[] = "\"layer_tile_get_x\"";
constexpr char kTileGetY[] = "\"layer_tile_get_y\"";
constexpr char kTileGetXScale[] = "\"layer_tile_get_xscale\"";
constexpr char kTileGetYScale[] = "\"layer_tile_get_yscale\"";
constexpr char kTileGetBlend[] = "\"layer_tile_get_blend\"";
constexpr char kTileGetAlpha[] = "\"layer_tile_get_alpha\"";

// Returns what LayerBuiltin_AddElement gives for the new tile, or -1 if the count is wrong or no
// target layer is found.
VORNAK_BUILTIN(F_LayerTileCreate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kTileCreate, argc, 8)) return;
    CRoom* room = nullptr;
    // Also fills in room, which the final add needs. It runs before the pool is used, so a failed
    // lookup takes no tile.
    CLayer* layer = LayerBuiltin_CreateTarget(args, kTileCreate, &room);
    if (layer == nullptr) return;
    Tile* tile = LayerPool_Take<Tile>();
    // Arguments 1 to 7 are read here. Scale, blend and alpha are not passed in, so they stay as
    // the pooled record has them.
    tile->x = args.Float(1);
    tile->y = args.Float(2);
    tile->sprite = args.Int32(3);
    tile->regionLeft = args.Int32(4);
    tile->regionTop = args.Int32(5);
    tile->regionWidth = args.Int32(6);
    tile->regionHeight = args.Int32(7);
    tile->visible = true;
    result = RValue_MakeReal(LayerBuiltin_AddElement(room, layer, tile));
}

// result is not touched after the count check, so a script reads -1 whether or not a tile was
// destroyed.
VORNAK_BUILTIN(F_LayerTileDestroy) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kTileDestroy, argc, 1)) return;
    LayerBuiltin_DestroyElement(args, Tile::kKind);
}

/// One argument: any element of the room with that id; two: a tile of that layer.
VORNAK_BUILTIN(F_LayerTileExists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    if (argc == 1) {
        // The kind is not tested in this form: the id of a sprite element also gives 1.
        result = RValue_MakeReal(LayerBuiltin_FindAnyElement(args, 0) != nullptr ? 1 : 0);
    } else if (argc == 2) {
        result = RValue_MakeReal(LayerBuiltin_ElementInLayerIs(args, Tile::kKind));
    } else {
        // The result stays 0 after the report. The count is checked by hand because two counts are
        // valid, which is also why the table lists -1 for this function.
        Code_RuntimeError("layer_tile_exists() - takes one or two parameters");
    }
}

// Overwrites the four region fields together, storing the converted integers as they come. The
// result is -1 on success too.
VORNAK_BUILTIN(F_LayerTileRegion) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kTileRegion, argc, 5)) return;
    Tile* tile = LayerBuiltin_FindElement<Tile>(args, 0);
    if (tile == nullptr) return;
    tile->regionLeft = args.Int32(1);
    tile->regionTop = args.Int32(2);
    tile->regionWidth = args.Int32(3);
    tile->regionHeight = args.Int32(4);
}

// Gives an array on success but the plain number -1 when the count is wrong or the tile is not
// found, so scripts have to tell the two apart.
VORNAK_BUILTIN(F_LayerTileGetRegion) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kTileGetRegion, argc, 1)) return;
    const Tile* tile = LayerBuiltin_FindElement<Tile>(args, 0);
    if (tile == nullptr) return;
    // The order matches arguments 1 to 4 of layer_tile_region: setting 16, 0, 32, 32 reads back as
    // [16, 0, 32, 32].
    const int32_t region[] = {tile->regionLeft, tile->regionTop, tile->regionWidth, tile->regionHeight};
    LayerArgs_SetIdArray(result, region);
}

// A row holds the script name, the function and its argument count. The name inside a template
// argument and the name in the first column must be changed together. Getters carry one more
// template argument than setters: -1 for the sprite, 1 for the scales and 0 for the others.
constexpr BuiltinEntry kLegacyTileBuiltins[] = {
    {kTileCreate, F_LayerTileCreate, 8},
    {kTileDestroy, F_LayerTileDestroy, 1},
    {kTileExists, F_LayerTileExists, -1},
    {"layer_tile_change", LayerBuiltin_Setter<Tile, kTileChange, &Tile::sprite>, 2},
    {kTileRegion, F_LayerTileRegion, 5},
    {"layer_tile_visible", LayerBuiltin_Setter<Tile, kTileVisible, &Tile::visible>, 2},
    {"layer_tile_x", LayerBuiltin_Setter<Tile, kTileX, &Tile::x>, 2},
    {"layer_tile_y", LayerBuiltin_Setter<Tile, kTileY, &Tile::y>, 2},
    {"layer_tile_xscale", LayerBuiltin_Setter<Tile, kTileXScale, &Tile::xscale>, 2},
    {"layer_tile_yscale", LayerBuiltin_Setter<Tile, kTileYScale, &Tile::yscale>, 2},
    {"layer_tile_blend", LayerBuiltin_Setter<Tile, kTileBlend, &Tile::blend>, 2},
    {"layer_tile_alpha", LayerBuiltin_Setter<Tile, kTileAlpha, &Tile::alpha>, 2},
    {kTileGetRegion, F_LayerTileGetRegion, 1},
    {"layer_tile_get_sprite", LayerBuiltin_Getter<Tile, kTileGetSprite, &Tile::sprite, -1>, 1},
    {"layer_tile_get_visible", LayerBuiltin_Getter<Tile, kTileGetVisible, &Tile::visible, 0>, 1},
    {"layer_tile_get_x", LayerBuiltin_Getter<Tile, kTileGetX, &Tile::x, 0>, 1},
    {"layer_tile_get_y", LayerBuiltin_Getter<Tile, kTileGetY, &Tile::y, 0>, 1},
    {"layer_tile_get_xscale", LayerBuiltin_Getter<Tile, kTileGetXScale, &Tile::xscale, 1>, 1},
    {"layer_tile_get_yscale", LayerBuiltin_Getter<Tile, kTileGetYScale, &Tile::yscale, 1>, 1},
    {"layer_tile_get_blend", LayerBuiltin_Getter<Tile, kTileGetBlend, &Tile::blend, 0>, 1},
    {"layer_tile_get_alpha", LayerBuiltin_Getter<Tile, kTileGetAlpha, &Tile::alpha, 0>, 1},
};

} // namespace

// Rows are handed over as one table, so a new function needs just a row there.
void Builtins_RegisterLayerTiles() {
    Builtins_AddAll(kLegacyTileBuiltins);
}

} // namespace vornak
