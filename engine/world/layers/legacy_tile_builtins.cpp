#include "engine/world/layers/legacy_tile_builtins.h"

#include "engine/core/builtin.h"
#include "engine/core/runtime_error.h"
#include "engine/world/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"

namespace vornak {
namespace {

using Tile = CLayerTileElement;

constexpr char kCreate[] = "layer_tile_create";
constexpr char kDestroy[] = "layer_tile_destroy";
constexpr char kExists[] = "layer_tile_exists";
constexpr char kRegion[] = "layer_tile_region";
constexpr char kGetRegion[] = "layer_tile_get_region";

// The other setters and getters report their names in double quotes.
constexpr char kChange[] = "\"layer_tile_change\"";
constexpr char kVisible[] = "\"layer_tile_visible\"";
constexpr char kX[] = "\"layer_tile_x\"";
constexpr char kY[] = "\"layer_tile_y\"";
constexpr char kXScale[] = "\"layer_tile_xscale\"";
constexpr char kYScale[] = "\"layer_tile_yscale\"";
constexpr char kBlend[] = "\"layer_tile_blend\"";
constexpr char kAlpha[] = "\"layer_tile_alpha\"";
constexpr char kGetSprite[] = "\"layer_tile_get_sprite\"";
constexpr char kGetVisible[] = "\"layer_tile_get_visible\"";
constexpr char kGetX[] = "\"layer_tile_get_x\"";
constexpr char kGetY[] = "\"layer_tile_get_y\"";
constexpr char kGetXScale[] = "\"layer_tile_get_xscale\"";
constexpr char kGetYScale[] = "\"layer_tile_get_yscale\"";
constexpr char kGetBlend[] = "\"layer_tile_get_blend\"";
constexpr char kGetAlpha[] = "\"layer_tile_get_alpha\"";

VORNAK_BUILTIN(F_LayerTileCreate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kCreate, argc, 8)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerBuiltin_CreateTarget(args, kCreate, &room);
    if (layer == nullptr) return;
    Tile* tile = LayerPool_Take<Tile>();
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

VORNAK_BUILTIN(F_LayerTileDestroy) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kDestroy, argc, 1)) return;
    LayerBuiltin_DestroyElement(args, Tile::kKind);
}

/// One argument: any element of the room with that id; two: a tile of that layer.
VORNAK_BUILTIN(F_LayerTileExists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    if (argc == 1) {
        result = RValue_MakeReal(LayerBuiltin_FindAnyElement(args, 0) != nullptr ? 1 : 0);
    } else if (argc == 2) {
        result = RValue_MakeReal(LayerBuiltin_ElementInLayerIs(args, Tile::kKind));
    } else {
        Code_RuntimeError("layer_tile_exists() - takes one or two parameters");
    }
}

VORNAK_BUILTIN(F_LayerTileRegion) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kRegion, argc, 5)) return;
    Tile* tile = LayerBuiltin_FindElement<Tile>(args, 0);
    if (tile == nullptr) return;
    tile->regionLeft = args.Int32(1);
    tile->regionTop = args.Int32(2);
    tile->regionWidth = args.Int32(3);
    tile->regionHeight = args.Int32(4);
}

VORNAK_BUILTIN(F_LayerTileGetRegion) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetRegion, argc, 1)) return;
    const Tile* tile = LayerBuiltin_FindElement<Tile>(args, 0);
    if (tile == nullptr) return;
    const int32_t region[] = {tile->regionLeft, tile->regionTop, tile->regionWidth, tile->regionHeight};
    LayerArgs_SetIdArray(result, region);
}

constexpr BuiltinEntry kBuiltins[] = {
    {kCreate, F_LayerTileCreate, 8},
    {kDestroy, F_LayerTileDestroy, 1},
    {kExists, F_LayerTileExists, -1},
    {"layer_tile_change", LayerBuiltin_Setter<Tile, kChange, &Tile::sprite>, 2},
    {kRegion, F_LayerTileRegion, 5},
    {"layer_tile_visible", LayerBuiltin_Setter<Tile, kVisible, &Tile::visible>, 2},
    {"layer_tile_x", LayerBuiltin_Setter<Tile, kX, &Tile::x>, 2},
    {"layer_tile_y", LayerBuiltin_Setter<Tile, kY, &Tile::y>, 2},
    {"layer_tile_xscale", LayerBuiltin_Setter<Tile, kXScale, &Tile::xscale>, 2},
    {"layer_tile_yscale", LayerBuiltin_Setter<Tile, kYScale, &Tile::yscale>, 2},
    {"layer_tile_blend", LayerBuiltin_Setter<Tile, kBlend, &Tile::blend>, 2},
    {"layer_tile_alpha", LayerBuiltin_Setter<Tile, kAlpha, &Tile::alpha>, 2},
    {kGetRegion, F_LayerTileGetRegion, 1},
    {"layer_tile_get_sprite", LayerBuiltin_Getter<Tile, kGetSprite, &Tile::sprite, -1>, 1},
    {"layer_tile_get_visible", LayerBuiltin_Getter<Tile, kGetVisible, &Tile::visible, 0>, 1},
    {"layer_tile_get_x", LayerBuiltin_Getter<Tile, kGetX, &Tile::x, 0>, 1},
    {"layer_tile_get_y", LayerBuiltin_Getter<Tile, kGetY, &Tile::y, 0>, 1},
    {"layer_tile_get_xscale", LayerBuiltin_Getter<Tile, kGetXScale, &Tile::xscale, 1>, 1},
    {"layer_tile_get_yscale", LayerBuiltin_Getter<Tile, kGetYScale, &Tile::yscale, 1>, 1},
    {"layer_tile_get_blend", LayerBuiltin_Getter<Tile, kGetBlend, &Tile::blend, 0>, 1},
    {"layer_tile_get_alpha", LayerBuiltin_Getter<Tile, kGetAlpha, &Tile::alpha, 0>, 1},
};

} // namespace

void Builtins_RegisterLayerTiles() {
    Builtins_AddAll(kBuiltins);
}

} // namespace vornak
