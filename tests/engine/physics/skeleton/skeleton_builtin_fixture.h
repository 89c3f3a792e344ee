#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/values/rvalue.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"
#include "tests/engine/world/call_world_builtin.h"

namespace vornak::test {

/// A built-in's argument: a number or a text.
using BuiltinArgument = std::variant<double, std::string>;

/// Calls the registered built-in of that name with `self`; the caller frees the result, which is
/// undefined when the built-in sets none (or does not exist, a test failure).
inline RValue CallBuiltin(const char* name, const std::vector<BuiltinArgument>& values, CInstance* self) {
    const BuiltinFn function = BuiltinByName(name);
    if (function == nullptr) return RValue_MakeEmpty(KIND_UNDEFINED);
    std::vector<RValue> args;
    for (const BuiltinArgument& value : values) {
        RValue arg = RValue_MakeEmpty(KIND_UNDEFINED);
        if (const auto* text = std::get_if<std::string>(&value))
            RValue_SetString(&arg, text->c_str());
        else
            arg = RValue_MakeReal(std::get<double>(value));
        args.push_back(arg);
    }
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    function(result, self, nullptr, static_cast<std::int32_t>(args.size()), args.data());
    for (RValue& arg : args)
        RValue_Free(&arg);
    return result;
}

/// Adds a sprite `name` of the skeleton `json` over the small atlas, without page images, to the
/// sprite table: its index. `skeleton` is set to the sprite's skeleton.
inline int32_t AddSmallAtlasSkeleton(const char* name, const char* json, CSkeletonSprite*& skeleton) {
    auto loaded = std::make_unique<CSkeletonSprite>();
    EXPECT_TRUE(loaded->LoadFromMemory(Scrambled(json), Scrambled(kSmallAtlas), {})) << loaded->Error();
    skeleton = loaded.get();
    auto sprite = std::make_unique<CSprite>();
    sprite->name = name;
    sprite->kind = kSpriteKindSkeleton;
    sprite->skeleton = std::move(loaded);
    return Sprite_Add(std::move(sprite));
}

} // namespace vornak::test
