#pragma once

#include "engine/core/code/compiled_function.h"

/// The built-in functions that game code calls, as references resolved once at load.
namespace vornak::game::builtin {

/// A reference whose type names its built-in, so that the facade can give it a direct path
/// beneath the same call (code.Call(builtin::ds_grid_get, ...)), chosen when the code is
/// compiled. Everything else sees the NameIdRecord it is.
template <typename Name> struct Reference : NameIdRecord {};

/// The type of the reference to the built-in `Name`: a plain NameIdRecord unless the facade has
/// a direct path for it.
template <typename Name> struct ReferenceType { using Type = NameIdRecord; };
struct array_length_1d_name;
struct ds_exists_name;
struct ds_grid_get_name;
struct ds_grid_set_name;
struct ds_list_find_value_name;
struct ds_list_size_name;
struct ds_map_find_value_name;
struct ds_priority_add_name;
struct ds_priority_delete_min_name;
struct is_undefined_name;
struct instance_exists_name;
struct irandom_name;
struct irandom_range_name;
struct point_direction_name;
struct point_distance_name;
struct random_range_name;
struct sprite_get_number_name;
template <> struct ReferenceType<array_length_1d_name> { using Type = Reference<array_length_1d_name>; };
template <> struct ReferenceType<ds_exists_name> { using Type = Reference<ds_exists_name>; };
template <> struct ReferenceType<ds_grid_get_name> { using Type = Reference<ds_grid_get_name>; };
template <> struct ReferenceType<ds_grid_set_name> { using Type = Reference<ds_grid_set_name>; };
template <> struct ReferenceType<ds_list_find_value_name> {
    using Type = Reference<ds_list_find_value_name>;
};
template <> struct ReferenceType<ds_list_size_name> { using Type = Reference<ds_list_size_name>; };
template <> struct ReferenceType<ds_map_find_value_name> { using Type = Reference<ds_map_find_value_name>; };
template <> struct ReferenceType<ds_priority_add_name> { using Type = Reference<ds_priority_add_name>; };
template <> struct ReferenceType<ds_priority_delete_min_name> {
    using Type = Reference<ds_priority_delete_min_name>;
};
template <> struct ReferenceType<is_undefined_name> { using Type = Reference<is_undefined_name>; };
template <> struct ReferenceType<instance_exists_name> { using Type = Reference<instance_exists_name>; };
template <> struct ReferenceType<irandom_name> { using Type = Reference<irandom_name>; };
template <> struct ReferenceType<irandom_range_name> { using Type = Reference<irandom_range_name>; };
template <> struct ReferenceType<point_direction_name> { using Type = Reference<point_direction_name>; };
template <> struct ReferenceType<point_distance_name> { using Type = Reference<point_distance_name>; };
template <> struct ReferenceType<random_range_name> { using Type = Reference<random_range_name>; };
template <> struct ReferenceType<sprite_get_number_name> { using Type = Reference<sprite_get_number_name>; };

#define GAME_BUILTIN_AS(identifier, name)                                                                    \
    struct identifier##_name;                                                                                \
    extern ReferenceType<identifier##_name>::Type identifier;
#define GAME_BUILTIN(name) GAME_BUILTIN_AS(name, #name)
#include "game/game_builtins.def"
#undef GAME_BUILTIN
#undef GAME_BUILTIN_AS

/// Every reference, followed by null.
extern NameIdRecord* const kReferences[];

} // namespace vornak::game::builtin
