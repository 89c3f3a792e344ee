#pragma once

#include <cstdint>

#include "engine/core/values/value.h"

// The keys of a menu button's property map and the values of its style. Buttons store them as
// 64-bit integers, so every reader and writer goes through `Key` to hit the same map entry.
namespace vornak::game::menu {

enum class ButtonProperty : std::int64_t {
    caption = 0,
    text = 1,
    style = 2,
    sound = 3,
    min_value = 4,
    max_value = 5,
    value = 6,
    step = 7,
    global_name = 8,
    display_factor = 9,
    is_toggle = 10,
    background = 11,
    action = 12,
    res_height = 74,
    res_width = 75,
};

enum class ButtonStyle : std::int64_t {
    plain = 76,
    slider = 77,
    chosen = 78,
};

inline Value Key(ButtonProperty property) {
    return Value::Int64(static_cast<std::int64_t>(property));
}
inline Value Code(ButtonStyle style) {
    return Value::Int64(static_cast<std::int64_t>(style));
}

} // namespace vornak::game::menu
