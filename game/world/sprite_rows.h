#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/core/values/value.h"

// Per-sprite game data kept as rows of constants keyed by sprite index: the asset table and the
// break table. A row lists the sprites it answers for; one index built on first use finds a
// sprite's row without walking the table.
namespace vornak::game {

/// One past the highest sprite index that a row may name.
inline constexpr int32_t kSpriteKeyLimit = 2048;

/// The sprite indexes of one row, copied in so the table owns them.
template <size_t Capacity> struct SpriteKeys {
    constexpr SpriteKeys(std::initializer_list<int16_t> keys) : count(keys.size()) {
        std::copy(keys.begin(), keys.end(), values.begin());
    }
    std::array<int16_t, Capacity> values{};
    size_t count;
};

/// The whole sprite index that `sprite` equals within the engine's tolerance, or -1.
inline int32_t SpriteRows_Key(const Value& sprite) {
    const double number = sprite.real();
    const double whole = std::round(number);
    if (std::fabs(number - whole) > 1e-05 || whole < 0 || whole >= kSpriteKeyLimit) return -1;
    return static_cast<int32_t>(whole);
}

/// The row of every sprite index among `rows` (each with a `keys` member), null where none.
template <typename Row, size_t Count>
std::array<const Row*, kSpriteKeyLimit> SpriteRows_Index(const std::array<Row, Count>& rows) {
    std::array<const Row*, kSpriteKeyLimit> index{};
    for (const Row& row : rows) {
        for (size_t i = 0; i < row.keys.count; ++i) {
            index[static_cast<size_t>(row.keys.values[i])] = &row;
        }
    }
    return index;
}

} // namespace vornak::game
