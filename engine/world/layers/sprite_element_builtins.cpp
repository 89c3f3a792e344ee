#include "engine/world/layers/sprite_element_builtins.h"

#include "engine/core/function_table.h"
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

void F_LayerSpriteCreate(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kCreate, argc, 4)) return;
    CRoom* room = nullptr;
    CLayer* layer = LayerBuiltin_CreateTarget(args, kCreate, &room);
    if (layer == nullptr) return;
    Sprite* sprite = LayerPool_Take<Sprite>();
    sprite->x = Arg_GetFloat(args, 1);
    sprite->y = Arg_GetFloat(args, 2);
    sprite->sprite = Arg_GetInt32(args, 3);
    result = RValue_MakeReal(LayerBuiltin_AddElement(room, layer, sprite));
}

void F_LayerSpriteDestroy(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kDestroy, argc, 1)) return;
    LayerBuiltin_DestroyElement(args, Sprite::kKind);
}

void F_LayerSpriteExists(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(0);
    if (!LayerArgs_CountIs(kExists, argc, 2)) return;
    result = RValue_MakeReal(LayerBuiltin_ElementInLayerIs(args, Sprite::kKind));
}

void F_LayerSpriteGetId(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(kGetId, argc, 2)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    if (const Sprite* sprite =
            LayerElement_As<Sprite>(Layer_FindElementByName(layer, Arg_GetString(args, 1))))
        result = RValue_MakeReal(sprite->id);
}

template <const char* Name, auto Field> constexpr BuiltinEntry Setter() {
    return LayerBuiltin_SetterRow<Sprite, Name, Field>();
}
template <const char* Name, auto Field, double Missing> constexpr BuiltinEntry Getter() {
    return LayerBuiltin_GetterRow<Sprite, Name, Field, Missing>();
}

constexpr BuiltinEntry kBuiltins[] = {
    {kGetId, F_LayerSpriteGetId, 2},
    {kExists, F_LayerSpriteExists, 2},
    {kCreate, F_LayerSpriteCreate, 4},
    {kDestroy, F_LayerSpriteDestroy, 1},
    Setter<kChange, &Sprite::sprite>(),
    Setter<kIndex, &Sprite::imageIndex>(),
    Setter<kSpeed, &Sprite::imageSpeed>(),
    Setter<kXScale, &Sprite::xscale>(),
    Setter<kYScale, &Sprite::yscale>(),
    Setter<kAngle, &Sprite::angle>(),
    Setter<kBlend, &Sprite::blend>(),
    Setter<kAlpha, &Sprite::alpha>(),
    Setter<kX, &Sprite::x>(),
    Setter<kY, &Sprite::y>(),
    Getter<kGetSprite, &Sprite::sprite, -1.0>(),
    Getter<kGetIndex, &Sprite::imageIndex, -1.0>(),
    Getter<kGetSpeed, &Sprite::imageSpeed, 0.0>(),
    Getter<kGetXScale, &Sprite::xscale, 1.0>(),
    Getter<kGetYScale, &Sprite::yscale, 1.0>(),
    Getter<kGetAngle, &Sprite::angle, 0.0>(),
    Getter<kGetBlend, &Sprite::blend, 0.0>(),
    Getter<kGetAlpha, &Sprite::alpha, 0.0>(),
    Getter<kGetX, &Sprite::x, 0.0>(),
    Getter<kGetY, &Sprite::y, 0.0>(),
};

} // namespace

void Builtins_RegisterLayerSprites() {
    Builtins_AddAll(kBuiltins);
}

} // namespace vornak
