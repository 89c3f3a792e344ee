#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/world/layers/layer_builtin_args.h"
#include "engine/world/layers/layer_builtins.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room_switch.h"

#include <type_traits>

namespace vornak {
namespace {

/// The background data of the element of argument 0, or null for any other element.
CBackgroundData* BackgroundData(BuiltinArgs args) {
    auto* element = LayerArgs_ElementAs<CLayerBackgroundElement>(Layer_GetTargetRoom(), args, 0);
    return element != nullptr && element->data ? &*element->data : nullptr;
}

VORNAK_BUILTIN(GetId) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs("layer_background_get_id", argc, 1)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    if (const auto* element =
            LayerElement_As<CLayerBackgroundElement>(Layer_FindElementByName(layer, layer->name))) {
        LayerArgs_SetReal(result, element->id);
    }
}

VORNAK_BUILTIN(Exists) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, 0);
    if (!LayerArgs_CountIs("layer_background_exists", argc, 2)) return;
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    const CLayerElement* element = Layer_FindElementInLayer(layer, args.Int32(1));
    if (element != nullptr && element->kind == LayerElementKind::Background) LayerArgs_SetReal(result, 1);
}

VORNAK_BUILTIN(Create) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs("layer_background_create", argc, 2)) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = LayerArgs_Layer(room, args, 0);
    if (layer == nullptr) {
        DebugConsole().Output("layer_background_create() - could not find specified layer in current room");
        return;
    }
    auto* element = LayerPool_Take<CLayerBackgroundElement>();
    element->data.emplace().sprite = args.Int32(1);
    LayerArgs_SetReal(result, Layer_AddElement(room, layer, element, room == Room_Current()));
}

VORNAK_BUILTIN(Destroy) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs("layer_background_destroy", argc, 1)) return;
    Layer_DeleteElement(Layer_GetTargetRoom(), args.Int32(0), true, false);
}

template <auto Field, const char* Name> VORNAK_BUILTIN(Set) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs(Name, argc, 2)) return;
    CBackgroundData* data = BackgroundData(args);
    if (data == nullptr) return;
    using Type = std::remove_reference_t<decltype(data->*Field)>;
    if constexpr (std::is_same_v<Type, bool>) {
        data->*Field = args.Bool(1);
    } else if constexpr (std::is_same_v<Type, float>) {
        data->*Field = args.Float(1);
    } else {
        data->*Field = static_cast<Type>(args.Int32(1));
    }
}

template <auto Field, const char* Name, int Default> VORNAK_BUILTIN(Get) {
    const BuiltinArgs args(argc, argv);
    LayerArgs_SetReal(result, -1);
    if (!LayerArgs_CountIs(Name, argc, 1)) return;
    const CBackgroundData* data = BackgroundData(args);
    if (data == nullptr) {
        LayerArgs_SetReal(result, Default);
        return;
    }
    using Type = std::remove_cvref_t<decltype(data->*Field)>;
    if constexpr (std::is_same_v<Type, std::uint32_t>) {
        LayerArgs_SetReal(result, static_cast<std::int32_t>(data->*Field));
    } else {
        LayerArgs_SetReal(result, data->*Field);
    }
}

constexpr char kBackgroundVisible[] = "layer_background_visible";
constexpr char kBackgroundHTiled[] = "layer_background_htiled";
constexpr char kBackgroundVTiled[] = "layer_background_vtiled";
constexpr char kBackgroundXScale[] = "layer_background_xscale";
constexpr char kBackgroundYScale[] = "layer_background_yscale";
constexpr char kBackgroundStretch[] = "layer_background_stretch";
constexpr char kBackgroundBlend[] = "layer_background_blend";
constexpr char kBackgroundAlpha[] = "layer_background_alpha";
constexpr char kBackgroundIndex[] = "layer_background_index";
constexpr char kBackgroundSpeed[] = "layer_background_speed";
constexpr char kBackgroundSprite[] = "layer_background_sprite";
constexpr char kBackgroundGetVisible[] = "layer_background_get_visible";
constexpr char kBackgroundGetSprite[] = "layer_background_get_sprite";
constexpr char kBackgroundGetHTiled[] = "layer_background_get_htiled";
constexpr char kBackgroundGetVTiled[] = "layer_background_get_vtiled";
constexpr char kBackgroundGetXScale[] = "layer_background_get_xscale";
constexpr char kBackgroundGetYScale[] = "layer_background_get_yscale";
constexpr char kBackgroundGetStretch[] = "layer_background_get_stretch";
constexpr char kBackgroundGetBlend[] = "layer_background_get_blend";
constexpr char kBackgroundGetAlpha[] = "layer_background_get_alpha";
constexpr char kBackgroundGetIndex[] = "layer_background_get_index";
constexpr char kBackgroundGetSpeed[] = "layer_background_get_speed";

using D = CBackgroundData;

const BuiltinEntry kBackgroundRows[] = {
    {"layer_background_get_id", GetId, 1},
    {"layer_background_exists", Exists, 2},
    {"layer_background_create", Create, 2},
    {"layer_background_destroy", Destroy, 1},
    {"layer_background_visible", Set<&D::visible, kBackgroundVisible>, 2},
    {"layer_background_htiled", Set<&D::htiled, kBackgroundHTiled>, 2},
    {"layer_background_vtiled", Set<&D::vtiled, kBackgroundVTiled>, 2},
    {"layer_background_xscale", Set<&D::xscale, kBackgroundXScale>, 2},
    {"layer_background_yscale", Set<&D::yscale, kBackgroundYScale>, 2},
    {"layer_background_stretch", Set<&D::stretch, kBackgroundStretch>, 2},
    {"layer_background_blend", Set<&D::blend, kBackgroundBlend>, 2},
    {"layer_background_alpha", Set<&D::alpha, kBackgroundAlpha>, 2},
    {"layer_background_index", Set<&D::imageIndex, kBackgroundIndex>, 2},
    {"layer_background_speed", Set<&D::imageSpeed, kBackgroundSpeed>, 2},
    {"layer_background_sprite", Set<&D::sprite, kBackgroundSprite>, 2},
    // One function under two names: its messages name layer_background_sprite.
    {"layer_background_change", Set<&D::sprite, kBackgroundSprite>, 2},
    {"layer_background_get_visible", Get<&D::visible, kBackgroundGetVisible, 1>, 1},
    {"layer_background_get_sprite", Get<&D::sprite, kBackgroundGetSprite, -1>, 1},
    {"layer_background_get_htiled", Get<&D::htiled, kBackgroundGetHTiled, 0>, 1},
    {"layer_background_get_vtiled", Get<&D::vtiled, kBackgroundGetVTiled, 0>, 1},
    {"layer_background_get_xscale", Get<&D::xscale, kBackgroundGetXScale, 1>, 1},
    {"layer_background_get_yscale", Get<&D::yscale, kBackgroundGetYScale, 1>, 1},
    {"layer_background_get_stretch", Get<&D::stretch, kBackgroundGetStretch, 0>, 1},
    {"layer_background_get_blend", Get<&D::blend, kBackgroundGetBlend, 0>, 1},
    {"layer_background_get_alpha", Get<&D::alpha, kBackgroundGetAlpha, 0>, 1},
    {"layer_background_get_index", Get<&D::imageIndex, kBackgroundGetIndex, -1>, 1},
    {"layer_background_get_speed", Get<&D::imageSpeed, kBackgroundGetSpeed, 0>, 1},
};

} // namespace

void LayerBackground_Register() {
    Builtins_AddAll(kBackgroundRows);
}

} // namespace vornak
