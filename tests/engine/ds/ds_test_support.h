#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/core/values/value_convert.h"

namespace vornak::test {

/// The text a container writes, as a std::string.
template <typename Container> std::string TextOf(const Container& container) {
    const std::unique_ptr<char[]> text = container.WriteText();
    return text ? std::string(text.get()) : std::string();
}

/// A value as a short readable form: numbers as %g, strings quoted, other kinds by name.
inline std::string Show(const RValue* value) {
    if (value == nullptr) {
        return "null";
    }
    switch (RValue_Kind(value)) {
    case KIND_NUMBER: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.10g", value->real);
        return buffer;
    }
    case KIND_STRING:
        return std::string("\"") + SharedString_Text(value->str) + "\"";
    case KIND_INT32:
        return "i32:" + std::to_string(value->v32);
    case KIND_BOOL:
        return value->real != 0.0 ? "true" : "false";
    default:
        return RValue_TypeName(value);
    }
}

/// The shown values of items 0..size-1 of a container with GetItem.
template <typename Container> std::vector<std::string> ShowItems(const Container& container) {
    std::vector<std::string> shown;
    for (std::int32_t i = 0; i < container.Size(); ++i) {
        shown.push_back(Show(container.GetItem(i)));
    }
    return shown;
}

/// A value marked as naming the nested structure `index`.
inline Value Marked(double index, std::uint32_t mark) {
    Value value(index);
    value.raw()->kind |= mark;
    return value;
}

} // namespace vornak::test
