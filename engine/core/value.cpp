/*
 * Makes self-freeing values from text, borrowed records and array elements by handing a fresh
 * record's raw slot to the value primitives to fill.
 */
#include "engine/core/value.h"

#include "engine/core/value_text.h"

namespace vornak {

Value::Value(std::string_view text) : m_raw(RValue_MakeEmpty(KIND_STRING)) {
    m_raw.str = SharedString_CreateFromBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

Value Value::CopyOfOther(const RValue& raw) noexcept {
    Value value;
    RValue_Copy(&value.m_raw, &raw);
    return value;
}

Value Value_Binary(const Value& a, const Value& b, RValue* (*form)(RValue*, const RValue*, const RValue*)) {
    Value result;
    form(result.raw(), a.raw(), b.raw());
    return result;
}

std::string Value::text() const {
    return RValue_ToStdString(&m_raw);
}

Value Value::at(std::int32_t index) const {
    Value element;
    // The read may record this value as the owner of an ownerless array, hence the cast; a missing
    // element comes back as 0.
    RValue_GetIndexed(element.raw(), const_cast<RValue*>(&m_raw), index);
    return element;
}

} // namespace vornak
