#pragma once

#include "engine/core/values/rvalue.h"
#include "engine/core/values/value.h"

namespace vornak::game {

/// A new reference to `raw`, as Value::CopyOf makes it. A number, the commonest argument and
/// element, has nothing to count: its record is copied as it is, inline, without the call.
[[gnu::always_inline]] inline Value Value_CopyRecord(const RValue& raw) {
    if (RValue_Kind(&raw) == KIND_NUMBER) [[likely]]
        return Value::Adopt(raw);
    return Value::CopyOf(raw);
}

} // namespace vornak::game
