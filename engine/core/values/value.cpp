#include "engine/core/values/value.h"

#include "engine/core/values/value_text.h"

namespace vornak {

Value::Value(std::string_view text) : m_raw(RValue_MakeEmpty(KIND_STRING)) {
    m_raw.str = SharedString_CreateFromBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

Value Value::CopyOfOther(const RValue& raw) noexcept {
    Value value;
    RValue_Copy(&value.m_raw, &raw);
    return value;
}

RValue Value_BinaryRecord(RValue a, RValue b, RValue* (*form)(RValue*, const RValue*, const RValue*),
                          const RValue* arrayA, const RValue* arrayB) {
    // Where the family makes a copy the owner of its ownerless array, the operand takes the role,
    // as if it had been handed to the family itself: on the answer and on an error thrown alike.
    struct OwnerToOperand {
        const RValue& copy;
        const RValue* operand;
        ~OwnerToOperand() {
            if (operand != nullptr && copy.arr != nullptr && copy.arr->owner == &copy)
                copy.arr->owner = operand;
        }
    };
    const OwnerToOperand ownerA{a, arrayA};
    const OwnerToOperand ownerB{b, arrayB};
    Value result;
    form(result.raw(), &a, &b);
    return result.Release();
}

int Value_CompareRecords(RValue a, RValue b) {
    return RValue_Compare(&a, &b, MathEpsilon, false);
}

std::string Value::text() const {
    return RValue_ToStdString(&m_raw);
}

Value Value::at(std::int32_t index) const {
    Value element;
    RValue_GetIndexed(element.raw(), const_cast<RValue*>(&m_raw), index);
    return element;
}

} // namespace vornak
