#pragma once

#include <cstdint>

#include "engine/core/builtin_function.h"

/// Declares (and defines) a built-in of the world's families with the built-in signature; the
/// game family's registration table (game_family.cpp) lists them in their registration order.
#define VORNAK_WORLD_BUILTIN(name)                                                                           \
    void name([[maybe_unused]] ::vornak::RValue& result, [[maybe_unused]] ::vornak::CInstance* self,         \
              [[maybe_unused]] ::vornak::CInstance* other, [[maybe_unused]] std::int32_t argc,               \
              [[maybe_unused]] ::vornak::RValue* args)
