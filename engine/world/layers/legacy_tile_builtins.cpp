#include "engine/world/layers/legacy_tile_builtins.h"

#include "engine/core/function_table.h"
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

void F_LayerTileCreate(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kCreate, argc, 8)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerBuiltin_CreateTarget(args, kCreate, &room);
    if (layer == nullptr) return;
    Tile* tile = LayerPool_Take<Tile>();
    tile->x = Arg_GetFloat(args, 1);
    tile->y = Arg_GetFloat(args, 2);
    tile->sprite = Arg_GetInt32(args, 3);
    tile->regionLeft = Arg_GetInt32(args, 4);
    tile->regionTop = Arg_GetInt32(args, 5);
    tile->regionWidth = Arg_GetInt32(args, 6);
    tile->regionHeight = Arg_GetInt32(args, 7);
    tile->visible = true;
    result = RValue_MakeReal(LayerBuiltin_AddElement(room, layer, tile));
}

void F_LayerTileDestroy(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kDestroy, argc, 1)) return;
    LayerBuiltin_DestroyElement(args, Tile::kKind);
}

/// One argument: any element of the room with that id; two: a tile of that layer.
void F_LayerTileExists(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(0);
    if (argc == 1) {
        result = RValue_MakeReal(LayerBuiltin_FindAnyElement(args, 0) != nullptr ? 1 : 0);
    } else if (argc == 2) {
        result = RValue_MakeReal(LayerBuiltin_ElementInLayerIs(args, Tile::kKind));
    } else {
        Code_RuntimeError("layer_tile_exists() - takes one or two parameters");
    }
}

void F_LayerTileRegion(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kRegion, argc, 5)) return;
    Tile* tile = LayerBuiltin_FindElement<Tile>(args, 0);
    if (tile == nullptr) return;
    tile->regionLeft = Arg_GetInt32(args, 1);
    tile->regionTop = Arg_GetInt32(args, 2);
    tile->regionWidth = Arg_GetInt32(args, 3);
    tile->regionHeight = Arg_GetInt32(args, 4);
}

void F_LayerTileGetRegion(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetRegion, argc, 1)) return;
    const Tile* tile = LayerBuiltin_FindElement<Tile>(args, 0);
    if (tile == nullptr) return;
    const int32_t region[] = {tile->regionLeft, tile->regionTop, tile->regionWidth, tile->regionHeight};
    LayerArgs_SetIdArray(result, region);
}

template <const char* Name, auto Field> constexpr BuiltinEntry Setter(const char* name) {
    BuiltinEntry row = LayerBuiltin_SetterRow<Tile, Name, Field>();
    row.name = name;
    return row;
}
template <const char* Name, auto Field, double Missing> constexpr BuiltinEntry Getter(const char* name) {
    BuiltinEntry row = LayerBuiltin_GetterRow<Tile, Name, Field, Missing>();
    row.name = name;
    return row;
}

constexpr BuiltinEntry kBuiltins[] = {
    {kCreate, F_LayerTileCreate, 8},
    {kDestroy, F_LayerTileDestroy, 1},
    {kExists, F_LayerTileExists, -1},
    Setter<kChange, &Tile::sprite>("layer_tile_change"),
    {kRegion, F_LayerTileRegion, 5},
    Setter<kVisible, &Tile::visible>("layer_tile_visible"),
    Setter<kX, &Tile::x>("layer_tile_x"),
    Setter<kY, &Tile::y>("layer_tile_y"),
    Setter<kXScale, &Tile::xscale>("layer_tile_xscale"),
    Setter<kYScale, &Tile::yscale>("layer_tile_yscale"),
    Setter<kBlend, &Tile::blend>("layer_tile_blend"),
    Setter<kAlpha, &Tile::alpha>("layer_tile_alpha"),
    {kGetRegion, F_LayerTileGetRegion, 1},
    Getter<kGetSprite, &Tile::sprite, -1.0>("layer_tile_get_sprite"),
    Getter<kGetVisible, &Tile::visible, 0.0>("layer_tile_get_visible"),
    Getter<kGetX, &Tile::x, 0.0>("layer_tile_get_x"),
    Getter<kGetY, &Tile::y, 0.0>("layer_tile_get_y"),
    Getter<kGetXScale, &Tile::xscale, 1.0>("layer_tile_get_xscale"),
    Getter<kGetYScale, &Tile::yscale, 1.0>("layer_tile_get_yscale"),
    Getter<kGetBlend, &Tile::blend, 0.0>("layer_tile_get_blend"),
    Getter<kGetAlpha, &Tile::alpha, 0.0>("layer_tile_get_alpha"),
};

} // namespace

void Builtins_RegisterLayerTiles() {
    Builtins_AddAll(kBuiltins);
}

} // namespace vornak
