#include "engine/world/layers/sprite_element_builtins.h"

#include "engine/core/builtin.h"
#include "engine/world/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"

namespace vornak {
namespace {

using Sprite = CLayerSpriteElement;

constexpr char kCreate[] = "layer_sprite_create";
constexpr char kDestroy[] = "layer_sprite_destroy";
constexpr char kExists[] = "layer_sprite_exists";
constexpr char kGetId[] = "layer_sprite_get_id";
constexpr char kChange[] = "layer_sprite_change";
constexpr char kIndex[] = "layer_sprite_index";
constexpr char kSpeed[] = "layer_sprite_speed";
constexpr char kXScale[] = "layer_sprite_xscale";
constexpr char kYScale[] = "layer_sprite_yscale";
constexpr char kAngle[] = "layer_sprite_angle";
constexpr char kBlend[] = "layer_sprite_blend";
constexpr char kAlpha[] = "layer_sprite_alpha";
constexpr char kX[] = "layer_sprite_x";
constexpr char kY[] = "layer_sprite_y";
constexpr char kGetSprite[] = "layer_sprite_get_sprite";
constexpr char kGetIndex[] = "layer_sprite_get_index";
constexpr char kGetSpeed[] = "layer_sprite_get_speed";
constexpr char kGetXScale[] = "layer_sprite_get_xscale";
constexpr char kGetYScale[] = "layer_sprite_get_yscale";
constexpr char kGetAngle[] = "layer_sprite_get_angle";
constexpr char kGetBlend[] = "layer_sprite_get_blend";
constexpr char kGetAlpha[] = "layer_sprite_get_alpha";
constexpr char kGetX[] = "layer_sprite_get_x";
constexpr char kGetY[] = "layer_sprite_get_y";

VORNAK_BUILTIN(F_LayerSpriteCreate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kCreate, argc, 4)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerBuiltin_CreateTarget(args, kCreate, &room);
    if (layer == nullptr) return;
    Sprite* sprite = LayerPool_Take<Sprite>();
    sprite->x = args.Float(1);
    sprite->y = args.Float(2);
    sprite->sprite = args.Int32(3);
    result = RValue_MakeReal(LayerBuiltin_AddElement(room, layer, sprite));
}

VORNAK_BUILTIN(F_LayerSpriteDestroy) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kDestroy, argc, 1)) return;
    LayerBuiltin_DestroyElement(args, Sprite::kKind);
}

VORNAK_BUILTIN(F_LayerSpriteExists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    if (!LayerArgs_CountIs(kExists, argc, 2)) return;
    result = RValue_MakeReal(LayerBuiltin_ElementInLayerIs(args, Sprite::kKind));
}

VORNAK_BUILTIN(F_LayerSpriteGetId) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetId, argc, 2)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    if (const Sprite* sprite = LayerElement_As<Sprite>(Layer_FindElementByName(layer, args.String(1))))
        result = RValue_MakeReal(sprite->id);
}

constexpr BuiltinEntry kBuiltins[] = {
    {kGetId, F_LayerSpriteGetId, 2},
    {kExists, F_LayerSpriteExists, 2},
    {kCreate, F_LayerSpriteCreate, 4},
    {kDestroy, F_LayerSpriteDestroy, 1},
    {kChange, LayerBuiltin_Setter<Sprite, kChange, &Sprite::sprite>, 2},
    {kIndex, LayerBuiltin_Setter<Sprite, kIndex, &Sprite::imageIndex>, 2},
    {kSpeed, LayerBuiltin_Setter<Sprite, kSpeed, &Sprite::imageSpeed>, 2},
    {kXScale, LayerBuiltin_Setter<Sprite, kXScale, &Sprite::xscale>, 2},
    {kYScale, LayerBuiltin_Setter<Sprite, kYScale, &Sprite::yscale>, 2},
    {kAngle, LayerBuiltin_Setter<Sprite, kAngle, &Sprite::angle>, 2},
    {kBlend, LayerBuiltin_Setter<Sprite, kBlend, &Sprite::blend>, 2},
    {kAlpha, LayerBuiltin_Setter<Sprite, kAlpha, &Sprite::alpha>, 2},
    {kX, LayerBuiltin_Setter<Sprite, kX, &Sprite::x>, 2},
    {kY, LayerBuiltin_Setter<Sprite, kY, &Sprite::y>, 2},
    {kGetSprite, LayerBuiltin_Getter<Sprite, kGetSprite, &Sprite::sprite, -1>, 1},
    {kGetIndex, LayerBuiltin_Getter<Sprite, kGetIndex, &Sprite::imageIndex, -1>, 1},
    {kGetSpeed, LayerBuiltin_Getter<Sprite, kGetSpeed, &Sprite::imageSpeed, 0>, 1},
    {kGetXScale, LayerBuiltin_Getter<Sprite, kGetXScale, &Sprite::xscale, 1>, 1},
    {kGetYScale, LayerBuiltin_Getter<Sprite, kGetYScale, &Sprite::yscale, 1>, 1},
    {kGetAngle, LayerBuiltin_Getter<Sprite, kGetAngle, &Sprite::angle, 0>, 1},
    {kGetBlend, LayerBuiltin_Getter<Sprite, kGetBlend, &Sprite::blend, 0>, 1},
    {kGetAlpha, LayerBuiltin_Getter<Sprite, kGetAlpha, &Sprite::alpha, 0>, 1},
    {kGetX, LayerBuiltin_Getter<Sprite, kGetX, &Sprite::x, 0>, 1},
    {kGetY, LayerBuiltin_Getter<Sprite, kGetY, &Sprite::y, 0>, 1},
};

} // namespace

void Builtins_RegisterLayerSprites() {
    Builtins_AddAll(kBuiltins);
}

} // namespace vornak
