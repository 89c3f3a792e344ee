/*
 * Gives scripts access to tilemap elements: creating, destroying and finding them, changing their
 * size, and reading or writing cells by cell position or by room pixel. Each built-in sets its
 * failure answer first (-1, or false for the exists test and the two cell setters), checks the
 * argument count, looks up the map through argument 0 where it needs one, and replaces the answer
 * only when there is something to report. The pixel built-ins share FindPixel, which turns a room
 * position into a cell, and HitWord, which then fetches that cell's word. Plain fields go through
 * the generic LayerBuiltin_Setter and LayerBuiltin_Getter in the table.
 */
#include "engine/world/tilemaps/tilemap_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/tilemaps/tilemap.h"

#include <algorithm>

namespace vornak {
namespace {

using Map = CLayerTilemapElement;

void NotFound(const char* name) {
    DebugConsole().Output("%s() - couldn't find specified tilemap\n", name);
}

constexpr char kCreate[] = "layer_tilemap_create";
constexpr char kDestroy[] = "layer_tilemap_destroy";
constexpr char kExists[] = "layer_tilemap_exists";
constexpr char kGetId[] = "layer_tilemap_get_id";
constexpr char kTileset[] = "tilemap_tileset";
constexpr char kX[] = "tilemap_x";
constexpr char kY[] = "tilemap_y";
constexpr char kSet[] = "tilemap_set";
constexpr char kSetAtPixel[] = "tilemap_set_at_pixel";
constexpr char kGetTileset[] = "tilemap_get_tileset";
constexpr char kGetTileWidth[] = "tilemap_get_tile_width";
constexpr char kGetTileHeight[] = "tilemap_get_tile_height";
constexpr char kGetWidth[] = "tilemap_get_width";
constexpr char kGetHeight[] = "tilemap_get_height";
constexpr char kSetWidth[] = "tilemap_set_width";
constexpr char kSetHeight[] = "tilemap_set_height";
constexpr char kGetX[] = "tilemap_get_x";
constexpr char kGetY[] = "tilemap_get_y";
constexpr char kGet[] = "tilemap_get";
constexpr char kGetAtPixel[] = "tilemap_get_at_pixel";
constexpr char kGetCellX[] = "tilemap_get_cell_x_at_pixel";
constexpr char kGetCellY[] = "tilemap_get_cell_y_at_pixel";
constexpr char kClear[] = "tilemap_clear";

VORNAK_BUILTIN(F_LayerTilemapCreate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kCreate, argc, 6)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerBuiltin_CreateTarget(args, kCreate, &room);
    if (layer == nullptr) return;
    const int32_t width = args.Int32(4), height = args.Int32(5);
    // The size is checked before an element is taken from the pool, so a refused size returns with
    // nothing to give back. It also means that Tilemap_CreateCells below cannot fail, which is why
    // its answer is ignored. A side of 0 passes and makes a map without cells.
    if (!Tilemap_SizeFits(width, height)) {
        DebugConsole().Output("layer_tilemap_create() - tilemap size out of range\n");
        return;
    }
    Map* map = LayerPool_Take<Map>();
    map->x = args.Float(1);
    map->y = args.Float(2);
    map->tileSet = args.Int32(3);
    Tilemap_CreateCells(*map, width, height);
    // The element joins the layer last, with its position, tile set and cells already filled in.
    result = RValue_MakeReal(LayerBuiltin_AddElement(room, layer, map));
}

VORNAK_BUILTIN(F_LayerTilemapDestroy) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kDestroy, argc, 1)) return;
    // The result stays -1 whether or not an element was destroyed.
    LayerBuiltin_DestroyElement(args, Map::kKind);
}

VORNAK_BUILTIN(F_LayerTilemapExists) {
    const BuiltinArgs args(argc, argv);
    // The failure answer is 0 here, so a wrong argument count reads as "does not exist".
    result = RValue_MakeReal(0);
    if (!LayerArgs_CountIs(kExists, argc, 2)) return;
    result = RValue_MakeReal(LayerBuiltin_ElementInLayerIs(args, Map::kKind));
}

VORNAK_BUILTIN(F_LayerTilemapGetId) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetId, argc, 1)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) {
        DebugConsole().Output("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    // The lookup uses the layer's own name as the element name, so it finds a map that is named
    // like its layer. When that yields no tilemap the answer is -1 without a console line; the
    // message above is for a missing layer.
    if (const Map* map = LayerElement_As<Map>(Layer_FindElementByName(layer, layer->name)))
        result = RValue_MakeReal(map->id);
}

/// tilemap_get_tile_width and tilemap_get_tile_height.
template <const char* Name, int32_t CBackground::*Size> VORNAK_BUILTIN(F_TilemapGetTileSize) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(Name, argc, 1)) return;
    const Map* map = LayerBuiltin_FindElement<Map>(args, 0);
    // A missing map answers -1 silently, whereas a map whose tile set is missing raises a runtime
    // error.
    if (map == nullptr) return;
    const CBackground* tileSet = Background_GetOrNull(map->tileSet);
    if (tileSet == nullptr) {
        Code_RuntimeError("%s() - could not find tileset for this map", Name);
        return;
    }
    result = RValue_MakeReal(tileSet->*Size);
}

/// tilemap_set_width and tilemap_set_height: the value replaces one side.
template <const char* Name, bool Width> VORNAK_BUILTIN(F_TilemapSetSize) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(Name, argc, 2)) return;
    Map* map = LayerBuiltin_FindElement<Map>(args, 0);
    if (map == nullptr) return;
    const int32_t value = args.Int32(1);
    // The other side is passed at its current value, but Tilemap_Resize raises both sides to at
    // least 1: setting the width of a 0 x 0 map to 4 makes it 4 x 1, and a width of -5 becomes 1.
    // The result is -1 on success too.
    if (!Tilemap_Resize(*map, Width ? value : map->width, Width ? map->height : value))
        DebugConsole().Output("%s() - tilemap size out of range\n", Name);
}

/// The map of argument 0 with a cell array, or null: after "couldn't find specified tilemap" on
/// the console when it is not found, after the runtime error "tilemap element corrupted" (with
/// `suffix`) when it has no cells.
Map* MapWithCells(BuiltinArgs args, const char* name, const char* suffix = "") {
    Map* map = LayerBuiltin_FindElement<Map>(args, 0);
    if (map == nullptr) {
        NotFound(name);
        return nullptr;
    }
    // Applies to any map with a side of 0, since such a map has an empty array.
    if (!Tilemap_HasCells(*map)) {
        Code_RuntimeError("%s() - tilemap element corrupted%s", name, suffix);
        return nullptr;
    }
    return map;
}

VORNAK_BUILTIN(F_TilemapClear) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kClear, argc, 2)) return;
    Map* map = LayerBuiltin_FindElement<Map>(args, 0);
    if (map == nullptr) return;
    if (!Tilemap_HasCells(*map)) {
        Code_RuntimeError("tilemap_clear() - tilemap element corrupted");
        return;
    }
    // Every cell gets the whole word, flag bits included, with no comparison against the tile set.
    // The result stays -1.
    std::ranges::fill(map->cells, static_cast<uint32_t>(args.Int32(1)));
}

VORNAK_BUILTIN(F_TilemapGet) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGet, argc, 3)) return;
    Map* map = MapWithCells(args, kGet);
    if (map == nullptr) return;
    const auto [cellX, cellY] = args.Read<int32_t, int32_t>(1);
    // A cell outside the map leaves the answer at -1 and prints nothing.
    if (const uint32_t* word = Tilemap_Cell(*map, cellX, cellY)) result = RValue_MakeReal(*word);
}

VORNAK_BUILTIN(F_TilemapSet) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(false);
    // The count is checked by hand here, so a wrong count raises this runtime error instead of
    // going through LayerArgs_CountIs.
    if (argc != 4) {
        Code_RuntimeError("tilemap_set() - wrong number of arguments\n");
        return;
    }
    Map* map = LayerBuiltin_FindElement<Map>(args, 0);
    if (map == nullptr) {
        NotFound(kSet);
        return;
    }
    // A map without cells gets only a console line here; MapWithCells would raise a runtime error
    // for it.
    if (!Tilemap_HasCells(*map)) {
        DebugConsole().Output("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    const auto data = static_cast<uint32_t>(args.Int32(1));
    // The tile data comes before the position, so the cell is in arguments 2 and 3, not 1 and 2 as
    // in tilemap_get.
    const auto [cellX, cellY] = args.Read<int32_t, int32_t>(2);
    uint32_t* word = Tilemap_Cell(*map, cellX, cellY);
    if (word == nullptr) return;
    // A missing tile set skips the index check.
    const CBackground* tileSet = Background_GetOrNull(map->tileSet);
    // The masks only decide whether the index is accepted; the word is stored unmasked. With 16
    // tiles and the default masks, 0x1000000F (index 15, mirrored) is stored and 16 is refused.
    if (tileSet != nullptr && !Tilemap_IndexFits(*map, *tileSet, data)) {
        DebugConsole().Output("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    *word = data;
    result = RValue_MakeBool(true);
}

/// What a pixel built-in found: the map and the cell under the pixel.
struct PixelHit {
    // Borrowed pointers, set by FindPixel. They may be partly filled when it answers false, so
    // they are for use only after it answered true.
    Map* map = nullptr;
    const CBackground* tileSet = nullptr;
    TilemapPixelCell cell;
};

/// The room pixel (args.Value(xIndex), args.Value(xIndex + 1)) on the map of argument 0. False, after the
/// built-in's message, when the map, its layer, its cells or its tile set is missing; false
/// without a message when the pixel is outside the map.
bool FindPixel(BuiltinArgs args, int32_t xIndex, const char* name, const char* suffix, PixelHit* hit) {
    CLayer* layer = nullptr;
    // The layer is fetched along with the map because its offset is part of the map's place in the
    // room.
    hit->map = LayerBuiltin_FindElement<Map>(args, 0, &layer);
    if (hit->map == nullptr || layer == nullptr) {
        NotFound(name);
        return false;
    }
    // The checks run in a fixed order (map and layer, cells, tile set), and the first one that
    // fails decides the message.
    if (!Tilemap_HasCells(*hit->map)) {
        Code_RuntimeError("%s() - tilemap element corrupted%s", name, suffix);
        return false;
    }
    hit->tileSet = Background_GetOrNull(hit->map->tileSet);
    if (hit->tileSet == nullptr) {
        Code_RuntimeError("%s() - could not find tileset for this map%s", name, suffix);
        return false;
    }
    const auto [x, y] = args.Read<float, float>(xIndex);
    // The placement is worked out afresh on each call, so the current positions count: a map at x
    // 10 on a layer with offset 6 starts at room x 16.
    hit->cell = Tilemap_PixelToCell(Tilemap_Placement(*hit->map, *layer, *hit->tileSet), x, y);
    return hit->cell.inside;
}

uint32_t* HitWord(const PixelHit& hit) {
    // Needs a hit for which FindPixel answered true, since the map pointer is dereferenced
    // unchecked. The cell is clamped to the map's size before the lookup, and the answer is null
    // if the array still has no such cell.
    return Tilemap_Cell(*hit.map, hit.cell.ClampedX(hit.map->width), hit.cell.ClampedY(hit.map->height));
}

VORNAK_BUILTIN(F_TilemapGetAtPixel) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetAtPixel, argc, 3)) return;
    PixelHit hit;
    if (!FindPixel(args, 1, kGetAtPixel, "", &hit)) return;
    if (const uint32_t* word = HitWord(hit)) result = RValue_MakeReal(*word);
}

template <const char* Name, int32_t TilemapPixelCell::*Coordinate> VORNAK_BUILTIN(F_TilemapGetCellAtPixel) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(Name, argc, 3)) return;
    PixelHit hit;
    // Answers the coordinate as Tilemap_PixelToCell left it; the clamping in HitWord is not
    // applied here.
    if (FindPixel(args, 1, Name, "", &hit)) result = RValue_MakeReal(hit.cell.*Coordinate);
}

VORNAK_BUILTIN(F_TilemapSetAtPixel) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(false);
    if (!LayerArgs_CountIs(kSetAtPixel, argc, 4)) return;
    PixelHit hit;
    // The pixel starts at argument 2 because argument 1 holds the tile data; the reading built-ins
    // pass 1.
    if (!FindPixel(args, 2, kSetAtPixel, "\n", &hit)) return;
    const auto data = static_cast<uint32_t>(args.Int32(1));
    // The tile set can be dereferenced without a test because FindPixel fails when there is none.
    // tilemap_set differs: it accepts a map without a tile set and skips the index check.
    if (!Tilemap_IndexFits(*hit.map, *hit.tileSet, data)) {
        DebugConsole().Output("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    if (uint32_t* word = HitWord(hit)) {
        *word = data;
        result = RValue_MakeBool(true);
    }
}

// For the built-ins written above, the last number must agree with the count they check
// themselves. The member pointers in the template arguments pick the field, so one template serves
// both tile width and tile height, and another both cell x and cell y.
constexpr BuiltinEntry kTilemapBuiltins[] = {
    {kCreate, F_LayerTilemapCreate, 6},
    {kDestroy, F_LayerTilemapDestroy, 1},
    {kExists, F_LayerTilemapExists, 2},
    {kGetId, F_LayerTilemapGetId, 1},
    {kTileset, LayerBuiltin_Setter<Map, kTileset, &Map::tileSet>, 2},
    {kX, LayerBuiltin_Setter<Map, kX, &Map::x>, 2},
    {kY, LayerBuiltin_Setter<Map, kY, &Map::y>, 2},
    {kSet, F_TilemapSet, 4},
    {kSetAtPixel, F_TilemapSetAtPixel, 4},
    {kGetTileset, LayerBuiltin_Getter<Map, kGetTileset, &Map::tileSet, -1>, 1},
    {kGetTileWidth, F_TilemapGetTileSize<kGetTileWidth, &CBackground::tileWidth>, 1},
    {kGetTileHeight, F_TilemapGetTileSize<kGetTileHeight, &CBackground::tileHeight>, 1},
    {kGetWidth, LayerBuiltin_Getter<Map, kGetWidth, &Map::width, -1>, 1},
    {kGetHeight, LayerBuiltin_Getter<Map, kGetHeight, &Map::height, -1>, 1},
    {kSetWidth, F_TilemapSetSize<kSetWidth, true>, 2},
    {kSetHeight, F_TilemapSetSize<kSetHeight, false>, 2},
    {kGetX, LayerBuiltin_Getter<Map, kGetX, &Map::x, -1>, 1},
    {kGetY, LayerBuiltin_Getter<Map, kGetY, &Map::y, -1>, 1},
    {kGet, F_TilemapGet, 3},
    {kGetAtPixel, F_TilemapGetAtPixel, 3},
    {kGetCellX, F_TilemapGetCellAtPixel<kGetCellX, &TilemapPixelCell::cx>, 3},
    {kGetCellY, F_TilemapGetCellAtPixel<kGetCellY, &TilemapPixelCell::cy>, 3},
    {kClear, F_TilemapClear, 2},
};

} // namespace

void Builtins_RegisterTilemaps() {
    Builtins_AddAll(kTilemapBuiltins);
}

} // namespace vornak
