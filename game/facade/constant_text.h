#pragma once

#include <cstddef>

#include "engine/core/values/value.h"

/// Text literals that game code hands to built-ins on its hot paths (the layer's name of each
/// instance it makes), as one value made at the first use and read in place by every call after
/// it: a literal argument is otherwise made into a new text and freed again at each call.
namespace vornak::game {

/// A text literal as a template argument.
template <size_t N> struct TextLiteral {
    // Implicit: ConstantText<"Instances"> names the literal itself.
    constexpr TextLiteral(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i) {
            characters[i] = text[i];
        }
    }
    char characters[N] = {};
};

/// The value of the literal `Text`, made once.
template <TextLiteral Text> const Value& ConstantText() {
    static const Value text(static_cast<const char*>(Text.characters));
    return text;
}

} // namespace vornak::game
