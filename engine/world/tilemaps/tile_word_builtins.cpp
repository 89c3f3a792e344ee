/*
 * Lets scripts edit and query 32-bit tile-data words, and read or change the masks and animation
 * position of tilemaps. The word built-ins touch no shared state: the templates TileSet and
 * TileGet wrap a small function from uint32_t to uint32_t, and each table row instantiates one of
 * them with a name and such a function. The mask and frame built-ins work on live state instead,
 * either the layer system's global mask or the map found through argument 0. Every built-in puts
 * -1 in the result before it checks the argument count, so an early return answers -1.
 */
#include "engine/world/tilemaps/tile_word_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/world/layers/layer_builtin_support.h"
#include "engine/world/tilemaps/tile_word.h"

namespace vornak {
namespace {

/// tile_set_*: the changed word as a signed 32-bit number.
template <const char* Name, int32_t Argc, uint32_t (*Change)(uint32_t word, BuiltinArgs args)>
VORNAK_BUILTIN(TileSet) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(Name, argc, Argc)) return;
    // For example tile_set_index(0x10000005, 7) clears the old index 5, keeps the mirror bit and
    // answers 0x10000007. A word with bit 31 set comes out negative because of the signed cast.
    result = RValue_MakeReal(static_cast<int32_t>(Change(args.Int32Bits(0), args)));
}

/// tile_get_*: one property of the word.
template <const char* Name, uint32_t (*Read)(uint32_t word)> VORNAK_BUILTIN(TileGet) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(Name, argc, 1)) return;
    result = RValue_MakeReal(Read(args.Int32Bits(0)));
}

uint32_t SetEmpty(uint32_t word, BuiltinArgs) {
    return TileWord_SetEmpty(word);
}
uint32_t SetIndex(uint32_t word, BuiltinArgs args) {
    // The index is ORed in unmasked: 0x80001 sets bit 19 and leaves tile index 1.
    return TileWord_SetIndex(word, args.Int32Bits(1));
}
template <uint32_t Bit> uint32_t SetFlag(uint32_t word, BuiltinArgs args) {
    // The switch is a float compared with 0.5, so 1 sets the bit, while 0.5, 0 and negative
    // numbers clear it.
    return TileWord_SetBit(word, Bit, args.Float(1) > 0.5f);
}
uint32_t GetEmpty(uint32_t word) {
    // Only the index bits count: 0x10000000, a mirrored word with index 0, is still empty.
    return TileWord_IsEmpty(word) ? 1 : 0;
}
uint32_t GetIndex(uint32_t word) {
    return TileWord_Index(word);
}
template <uint32_t Bit> uint32_t GetFlag(uint32_t word) {
    return TileWord_Has(word, Bit) ? 1 : 0;
}

// The names are arrays rather than literals because a string literal cannot be a template
// argument, while the address of a static array can.
constexpr char kSetEmpty[] = "tile_set_empty";
constexpr char kSetIndex[] = "tile_set_index";
constexpr char kSetFlip[] = "tile_set_flip";
constexpr char kSetMirror[] = "tile_set_mirror";
constexpr char kSetRotate[] = "tile_set_rotate";
// The getters report under the tilemap_tile_ names.
constexpr char kGetEmpty[] = "tilemap_tile_get_empty";
constexpr char kGetIndex[] = "tilemap_tile_get_index";
constexpr char kGetFlip[] = "tilemap_tile_get_flip";
constexpr char kGetMirror[] = "tilemap_tile_get_mirror";
constexpr char kGetRotate[] = "tilemap_tile_get_rotate";

constexpr char kSetGlobalMask[] = "tilemap_set_global_mask";
constexpr char kGetGlobalMask[] = "tilemap_get_global_mask";
constexpr char kSetMask[] = "tilemap_set_mask";
constexpr char kGetMask[] = "tilemap_get_mask";
constexpr char kGetFrame[] = "tilemap_get_frame";

VORNAK_BUILTIN(F_TilemapSetGlobalMask) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kSetGlobalMask, argc, 1)) return;
    // No cell is rewritten; the mask is combined with a map's own when Tilemap_EffectiveMask runs.
    // The result stays -1 on success too.
    Layer_System().globalTileMask = args.UInt32(0);
}

VORNAK_BUILTIN(F_TilemapGetGlobalMask) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetGlobalMask, argc, 0)) return;
    result = RValue_MakeReal(Layer_System().globalTileMask);
}

/// The map of argument 0, or null after the console line "<report>() - couldn't find specified
/// tilemap".
CLayerTilemapElement* MapOrReport(BuiltinArgs args, const char* report) {
    // The reported name is a parameter of its own because it need not be that of the calling
    // built-in.
    CLayerTilemapElement* map = LayerBuiltin_FindElement<CLayerTilemapElement>(args, 0);
    if (map == nullptr) DebugConsole().Output("%s() - couldn't find specified tilemap\n", report);
    return map;
}

VORNAK_BUILTIN(F_TilemapSetMask) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kSetMask, argc, 2)) return;
    // A successful store also answers -1, so only the console line tells a missing map apart.
    if (CLayerTilemapElement* map = MapOrReport(args, kSetMask)) map->tileMask = args.UInt32(1);
}

VORNAK_BUILTIN(F_TilemapGetMask) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetMask, argc, 1)) return;
    // The getter reports under the setter's name.
    if (const CLayerTilemapElement* map = MapOrReport(args, kSetMask))
        result = RValue_MakeReal(map->tileMask);
}

VORNAK_BUILTIN(F_TilemapGetFrame) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetFrame, argc, 1)) return;
    if (const CLayerTilemapElement* map = MapOrReport(args, kGetFrame))
        result = RValue_MakeReal(map->animationPosition);
}

// The last number of a row repeats the count that the built-in itself checks, so the two must
// change together. The tile_get_* rows spell out their names because their arrays hold the name
// used in reports instead.
constexpr BuiltinEntry kTileWordBuiltins[] = {
    {kSetGlobalMask, F_TilemapSetGlobalMask, 1},
    {kGetGlobalMask, F_TilemapGetGlobalMask, 0},
    {kSetMask, F_TilemapSetMask, 2},
    {kGetMask, F_TilemapGetMask, 1},
    {kGetFrame, F_TilemapGetFrame, 1},
    {kSetEmpty, TileSet<kSetEmpty, 1, SetEmpty>, 1},
    {kSetIndex, TileSet<kSetIndex, 2, SetIndex>, 2},
    {kSetFlip, TileSet<kSetFlip, 2, SetFlag<kTileFlipBit>>, 2},
    {kSetMirror, TileSet<kSetMirror, 2, SetFlag<kTileMirrorBit>>, 2},
    {kSetRotate, TileSet<kSetRotate, 2, SetFlag<kTileRotateBit>>, 2},
    {"tile_get_empty", TileGet<kGetEmpty, GetEmpty>, 1},
    {"tile_get_index", TileGet<kGetIndex, GetIndex>, 1},
    {"tile_get_flip", TileGet<kGetFlip, GetFlag<kTileFlipBit>>, 1},
    {"tile_get_mirror", TileGet<kGetMirror, GetFlag<kTileMirrorBit>>, 1},
    {"tile_get_rotate", TileGet<kGetRotate, GetFlag<kTileRotateBit>>, 1},
};

} // namespace

void Builtins_RegisterTileData() {
    Builtins_AddAll(kTileWordBuiltins);
}

} // namespace vornak
