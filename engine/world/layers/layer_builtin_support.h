#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/builtins/builtin.h"
#include "engine/world/layers/layer.h"
#include "engine/world/layers/layer_builtin_args.h"

/// What the built-ins of layer elements (sprites, tilemaps, tiles) share beyond the layer
/// arguments (layer_builtin_args.h): finding the element they name in the layer target room,
/// adding and removing elements, and field setters and getters. Main thread only.
namespace vornak {

class CRoom;

/// The element whose id is argument `index`, in the layer target room (it becomes the room's
/// last element found); null when there is no room or no element with that id. `outLayer`, when
/// given, receives the element's layer.
CLayerElement* LayerBuiltin_FindAnyElement(BuiltinArgs args, int32_t index, CLayer** outLayer = nullptr);
/// The same element as kind T; null also when it is of another kind.
template <typename T>
T* LayerBuiltin_FindElement(BuiltinArgs args, int32_t index, CLayer** outLayer = nullptr) {
    return LayerElement_As<T>(LayerBuiltin_FindAnyElement(args, index, outLayer));
}

/// The layer of argument 0 in the layer target room, which a create built-in adds to; null
/// after the console line "<name>() - could not find specified layer in current room".
CLayer* LayerBuiltin_CreateTarget(BuiltinArgs args, const char* name, CRoom** room);

/// Adds a new element to `layer` of `room` (completed at once when `room` is the current room)
/// and answers its id.
int32_t LayerBuiltin_AddElement(CRoom* room, CLayer* layer, CLayerElement* element);

/// Removes the element of kind `kind` named by argument 0, as its destroy built-in does: an
/// emptied dynamic layer goes too, instances are not destroyed. Elements of other kinds stay.
void LayerBuiltin_DestroyElement(BuiltinArgs args, LayerElementKind kind);

/// The `exists` test of a layer and an element id: 1 when the first element of the layer with
/// that id is of `kind`, else 0.
double LayerBuiltin_ElementInLayerIs(BuiltinArgs args, LayerElementKind kind);

/// Reading an argument as a field's type: float through the float accessor, a flag as a float
/// that is not 0, integers (signed and unsigned 32-bit: the low 32 bits of the value truncated
/// toward zero) through the int32 accessor.
template <typename Field> Field LayerBuiltin_Arg(BuiltinArgs args, int32_t index) {
    if constexpr (std::is_same_v<Field, float>) {
        return args.Float(index);
    } else if constexpr (std::is_same_v<Field, bool>) {
        return args.Float(index) != 0.0f;
    } else {
        return static_cast<Field>(args.Int32(index));
    }
}

/// A setter (element, value) of a field of element kind E; result -1.
template <typename E, const char* Name, auto Field> VORNAK_BUILTIN(LayerBuiltin_Setter) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(Name, argc, 2)) return;
    E* element = LayerBuiltin_FindElement<E>(args, 0);
    if (element == nullptr) return;
    using FieldType = std::remove_reference_t<decltype(element->*Field)>;
    element->*Field = LayerBuiltin_Arg<FieldType>(args, 1);
}

/// A getter (element) of a field of element kind E: -1 after a wrong count, `Missing` when the
/// element is not found or of another kind.
template <typename E, const char* Name, auto Field, int Missing> VORNAK_BUILTIN(LayerBuiltin_Getter) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (!LayerArgs_CountIs(Name, argc, 1)) return;
    result = RValue_MakeReal(Missing);
    if (const E* element = LayerBuiltin_FindElement<E>(args, 0))
        result = RValue_MakeReal(static_cast<double>(element->*Field)); // unsigned words stay positive
}

} // namespace vornak
