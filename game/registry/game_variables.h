#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/code/compiled_function.h"

/// The game's own variables by id, in the order of game/game_variables.def, and the built-in
/// variables that game code uses, as references resolved once at load
/// (game/game_builtin_variables.def).
namespace vornak::game::var {

enum : int32_t {
#define GAME_VARIABLE(name) name,
#include "game/game_variables.def"
#undef GAME_VARIABLE
    kCount
};

/// The variable names by id.
extern const char* const kNames[kCount];

/// How the engine reaches the built-in variable `name` in place (kNo for the rest), as it
/// registers its variables. Each access checks this against the registry, so a variable the
/// engine came to reach otherwise would only be found the general way.
constexpr BuiltinInPlace InPlaceNamed(std::string_view name) {
    constexpr struct {
        std::string_view name;
        BuiltinInPlace inPlace;
    } kInPlace[] = {{"x", BuiltinInPlace::kX},
                    {"y", BuiltinInPlace::kY},
                    {"xprevious", BuiltinInPlace::kXPrevious},
                    {"yprevious", BuiltinInPlace::kYPrevious},
                    {"sprite_index", BuiltinInPlace::kSpriteIndex},
                    {"image_index", BuiltinInPlace::kImageIndex},
                    {"image_number", BuiltinInPlace::kImageNumber},
                    {"image_xscale", BuiltinInPlace::kImageXScale},
                    {"image_yscale", BuiltinInPlace::kImageYScale},
                    {"image_angle", BuiltinInPlace::kImageAngle},
                    {"image_speed", BuiltinInPlace::kImageSpeed}};
    for (const auto& entry : kInPlace) {
        if (entry.name == name) return entry.inPlace;
    }
    return BuiltinInPlace::kNo;
}

/// A built-in variable's reference, typed by how the engine reaches it in place: the facade
/// then knows where game code names it which field an access reads, and only checks at the
/// access that the registry reaches the resolved id so (see Game_InPlaceFound).
template <BuiltinInPlace InPlace> struct BuiltinReference : NameIdRecord {};

#define GAME_BUILTIN_VARIABLE(name) extern BuiltinReference<InPlaceNamed(#name)> name;
#include "game/game_builtin_variables.def"
#undef GAME_BUILTIN_VARIABLE

/// Every built-in variable reference, followed by null.
extern NameIdRecord* const kBuiltinReferences[];

} // namespace vornak::game::var
