/*
 * Implements the layer_sprite_* script functions on sprite elements and lists them in one table
 * for registration. Create, destroy, exists and get_id are written by hand: they set a default
 * result, check the argument count and leave early on failure, so the default is what the script
 * sees. The remaining functions are template instances that differ in the name, the field and, for
 * getters, one extra value.
 */
#include "engine/world/layers/sprite_element_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/world/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"

namespace vornak {
namespace {

using Sprite = CLayerSpriteElement;

// Named arrays are needed because a string literal cannot be a template argument. The same
// constant fills the table's name column, so a name is spelled once.
constexpr char kSpriteCreate[] = "layer_sprite_create";
constexpr char kSpriteDestroy[] = "layer_sprite_destroy";
constexpr char kSpriteExists[] = "layer_sprite_exists";
constexpr char kSpriteGetId[] = "layer_sprite_get_id";
constexpr char kSpriteChange[] = "layer_sprite_change";
constexpr char kSpriteIndex[] = "layer_sprite_index";
constexpr char kSpriteSpeed[] = "layer_sprite_speed";
constexpr char kSpriteXScale[] = "layer_sprite_xscale";
constexpr char kSpriteYScale[] = "layer_sprite_yscale";
constexpr char kSpriteAngle[] = "layer_sprite_angle";
constexpr char kSpriteBlend[] = "layer_sprite_blend";
constexpr char kSpriteAlpha[] = "layer_sprite_alpha";
constexpr char kSpriteX[] = "layer_sprite_x";
constexpr char kSpriteY[] = "layer_sprite_y";
constexpr char kSpriteGetSprite[] = "layer_sprite_get_sprite";
constexpr char kSpriteGetIndex[] = "layer_sprite_get_index";
constexpr char kSpriteGetSpeed[] = "layer_sprite_get_speed";
constexpr char kSpriteGetXScale[] = "layer_sprite_get_xscale";
constexpr char kSpriteGetYScale[] = "layer_sprite_get_yscale";
constexpr char kSpriteGetAngle[] = "layer_sprite_get_angle";
constexpr char kSpriteGetBlend[] = "layer_sprite_get_blend";
constexpr char kSpriteGetAlpha[] = "layer_sprite_get_alpha";
constexpr char kSpriteGetX[] = "layer_sprite_get_x";
constexpr char kSpriteGetY[] = "layer_sprite_get_y";

// Returns what LayerBuiltin_AddElement gives for the new sprite, or -1 if the count is wrong or no
// target layer is found.
VORNAK_BUILTIN(F_LayerSpriteCreate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kSpriteCreate, argc, 4)) return;
    CRoom* room = nullptr;
    // Finds the layer and fills in room for the add below. Checking it first means that a failed
    // call takes nothing from the pool.
    CLayer* layer = LayerBuiltin_CreateTarget(args, kSpriteCreate, &room);
    if (layer == nullptr) return;
    Sprite* sprite = LayerPool_Take<Sprite>();
    // Position and sprite come from arguments 1 to 3. The other fields, such as scale and image
    // speed, stay as the pooled record has them and can be changed through the setters.
    sprite->x = args.Float(1);
    sprite->y = args.Float(2);
    sprite->sprite = args.Int32(3);
    result = RValue_MakeReal(LayerBuiltin_AddElement(room, layer, sprite));
}

// Passes the sprite kind along with the arguments. The result stays -1 even when an element was
// destroyed.
VORNAK_BUILTIN(F_LayerSpriteDestroy) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kSpriteDestroy, argc, 1)) return;
    LayerBuiltin_DestroyElement(args, Sprite::kKind);
}

// Takes two arguments and has no one-argument form, unlike layer_tile_exists. A wrong count leaves
// 0, the same answer as for a missing sprite.
VORNAK_BUILTIN(F_LayerSpriteExists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    if (!LayerArgs_CountIs(kSpriteExists, argc, 2)) return;
    result = RValue_MakeReal(LayerBuiltin_ElementInLayerIs(args, Sprite::kKind));
}

// Looks up an element by name on the layer given by argument 0, within the current target room,
// and returns its id or -1.
VORNAK_BUILTIN(F_LayerSpriteGetId) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kSpriteGetId, argc, 2)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    // The name search does not ask for a kind; the cast does. If the element found under that name
    // is a tile, the result stays -1, and no further element of the same name is tried.
    if (const Sprite* sprite = LayerElement_As<Sprite>(Layer_FindElementByName(layer, args.String(1))))
        result = RValue_MakeReal(sprite->id);
}

// A row holds the script name, the function and its argument count. The count must agree with the
// one checked inside the hand-written functions: 2, 2, 4 and 1 for the first four rows. The
// getters' extra value is -1 for the sprite and image index, 1 for the scales and 0 for the
// others.
constexpr BuiltinEntry kSpriteElementBuiltins[] = {
    {kSpriteGetId, F_LayerSpriteGetId, 2},
    {kSpriteExists, F_LayerSpriteExists, 2},
    {kSpriteCreate, F_LayerSpriteCreate, 4},
    {kSpriteDestroy, F_LayerSpriteDestroy, 1},
    {kSpriteChange, LayerBuiltin_Setter<Sprite, kSpriteChange, &Sprite::sprite>, 2},
    {kSpriteIndex, LayerBuiltin_Setter<Sprite, kSpriteIndex, &Sprite::imageIndex>, 2},
    {kSpriteSpeed, LayerBuiltin_Setter<Sprite, kSpriteSpeed, &Sprite::imageSpeed>, 2},
    {kSpriteXScale, LayerBuiltin_Setter<Sprite, kSpriteXScale, &Sprite::xscale>, 2},
    {kSpriteYScale, LayerBuiltin_Setter<Sprite, kSpriteYScale, &Sprite::yscale>, 2},
    {kSpriteAngle, LayerBuiltin_Setter<Sprite, kSpriteAngle, &Sprite::angle>, 2},
    {kSpriteBlend, LayerBuiltin_Setter<Sprite, kSpriteBlend, &Sprite::blend>, 2},
    {kSpriteAlpha, LayerBuiltin_Setter<Sprite, kSpriteAlpha, &Sprite::alpha>, 2},
    {kSpriteX, LayerBuiltin_Setter<Sprite, kSpriteX, &Sprite::x>, 2},
    {kSpriteY, LayerBuiltin_Setter<Sprite, kSpriteY, &Sprite::y>, 2},
    {kSpriteGetSprite, LayerBuiltin_Getter<Sprite, kSpriteGetSprite, &Sprite::sprite, -1>, 1},
    {kSpriteGetIndex, LayerBuiltin_Getter<Sprite, kSpriteGetIndex, &Sprite::imageIndex, -1>, 1},
    {kSpriteGetSpeed, LayerBuiltin_Getter<Sprite, kSpriteGetSpeed, &Sprite::imageSpeed, 0>, 1},
    {kSpriteGetXScale, LayerBuiltin_Getter<Sprite, kSpriteGetXScale, &Sprite::xscale, 1>, 1},
    {kSpriteGetYScale, LayerBuiltin_Getter<Sprite, kSpriteGetYScale, &Sprite::yscale, 1>, 1},
    {kSpriteGetAngle, LayerBuiltin_Getter<Sprite, kSpriteGetAngle, &Sprite::angle, 0>, 1},
    {kSpriteGetBlend, LayerBuiltin_Getter<Sprite, kSpriteGetBlend, &Sprite::blend, 0>, 1},
    {kSpriteGetAlpha, LayerBuiltin_Getter<Sprite, kSpriteGetAlpha, &Sprite::alpha, 0>, 1},
    {kSpriteGetX, LayerBuiltin_Getter<Sprite, kSpriteGetX, &Sprite::x, 0>, 1},
    {kSpriteGetY, LayerBuiltin_Getter<Sprite, kSpriteGetY, &Sprite::y, 0>, 1},
};

} // namespace

// Row order in the table is the registration order, so moving a row changes it.
void Builtins_RegisterLayerSprites() {
    Builtins_AddAll(kSpriteElementBuiltins);
}

} // namespace vornak
