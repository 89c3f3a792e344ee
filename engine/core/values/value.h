#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_compare.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_operators.h"

/// A script value that frees itself, for hand-written C++ (game code, tests, tools). It has the
/// layout of RValue, so a `Value` can be passed wherever an RValue slot is expected.
namespace vornak {

class Value {
  public:
    /// undefined
    Value() noexcept : m_raw(RValue_MakeEmpty(KIND_UNDEFINED)) {}
    /// A number, as every numeric literal of the script language is.
    Value(double number) noexcept : m_raw(RValue_MakeReal(number)) {}
    Value(int number) noexcept : m_raw(RValue_MakeReal(number)) {}
    Value(const char* text) {
        RValue_InitString(&m_raw, text);
        m_raw.flags = 0;
    }
    Value(std::string_view text);

    static Value Int32(std::int32_t number) noexcept { return Value(RValue_MakeInt32(number)); }
    static Value Int64(std::int64_t number) noexcept { return Value(RValue_MakeInt64(number)); }
    static Value Bool(bool truth) noexcept { return Value(RValue_MakeBool(truth)); }
    static Value Of(RValueKind emptyKind) noexcept { return Value(RValue_MakeEmpty(emptyKind)); }
    /// Takes over `raw`'s payload without taking a reference (the caller gives its one up).
    static Value Adopt(const RValue& raw) noexcept { return Value(raw); }
    /// A new reference to `raw`'s payload. A number, the commonest value, copies inline and
    /// without the kind switch, which the compiler would otherwise keep out of line with it.
    [[gnu::always_inline]] static Value CopyOf(const RValue& raw) noexcept {
        if (RValue_Kind(&raw) == KIND_NUMBER) [[likely]]
            return Value(raw);
        return CopyOfOther(raw);
    }

    Value(const Value& other) noexcept { RValue_Copy(&m_raw, &other.m_raw); }
    Value(Value&& other) noexcept : m_raw(other.m_raw) { TakeOwnershipFrom(other); }
    Value& operator=(const Value& other) noexcept {
        RValue_Assign(&m_raw, &other.m_raw);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            RValue_Free(&m_raw);
            m_raw = other.m_raw;
            TakeOwnershipFrom(other);
        }
        return *this;
    }
    /// Always inline: a value's end is a kind test wherever it holds a number, which a large
    /// function's inlining budget would otherwise turn into a call.
    [[gnu::always_inline]] ~Value() {
        if (RValue_NeedsFree(&m_raw)) [[unlikely]]
            ReleaseDying();
    }

    RValue* raw() noexcept { return &m_raw; }
    const RValue* raw() const noexcept { return &m_raw; }
    /// Gives the payload up to the caller, leaving this value undefined.
    RValue Release() noexcept {
        RValue taken = m_raw;
        if (RValue_Kind(&taken) == KIND_ARRAY && taken.arr != nullptr && taken.arr->owner == &m_raw) {
            taken.arr->owner = nullptr;
        }
        m_raw = RValue_MakeEmpty(KIND_UNDEFINED);
        return taken;
    }

    std::uint32_t kind() const noexcept { return RValue_Kind(&m_raw); }
    const char* typeName() const { return RValue_TypeName(&m_raw); }

    /// The conversions of the script rules, with their runtime errors. A number answers inline.
    double real() const { return kind() == KIND_NUMBER ? m_raw.real : RValue_GetReal(&m_raw); }
    std::int32_t int32() const {
        return kind() == KIND_NUMBER ? TruncateToInt32(m_raw.real) : RValue_GetInt32(&m_raw);
    }
    std::int64_t int64() const {
        return kind() == KIND_NUMBER ? TruncateToInt64(m_raw.real) : RValue_GetInt64(&m_raw);
    }
    /// The truth of the value (RValue_GetBool), so !, && and || keep their short-circuit.
    explicit operator bool() const { return RValue_GetBool(&m_raw); }
    /// The text form (RValue_ToString).
    std::string text() const;

    /// this[index]; the number 0 when out of range.
    Value at(std::int32_t index) const;
    /// this[index] = element, making this an array (copy on write when shared).
    void set(std::int32_t index, const Value& element) { Array_AssignElement(&m_raw, &element.m_raw, index); }

    Value& operator+=(const Value& right) {
        RValue_AddAssign(&m_raw, &right.m_raw);
        return *this;
    }
    Value& operator-=(const Value& right) {
        RValue_SubAssign(&m_raw, &right.m_raw);
        return *this;
    }
    Value& operator*=(const Value& right) {
        RValue_MulAssign(&m_raw, &right.m_raw);
        return *this;
    }
    Value& operator/=(const Value& right) {
        RValue_DivAssign(&m_raw, &right.m_raw);
        return *this;
    }
    Value& operator%=(const Value& right) {
        RValue_ModAssign(&m_raw, &right.m_raw);
        return *this;
    }
    Value& operator&=(const Value& right) {
        RValue_BitAssign(&m_raw, &right.m_raw, BitOp::And);
        return *this;
    }
    Value& operator|=(const Value& right) {
        RValue_BitAssign(&m_raw, &right.m_raw, BitOp::Or);
        return *this;
    }
    Value& operator^=(const Value& right) {
        RValue_BitAssign(&m_raw, &right.m_raw, BitOp::Xor);
        return *this;
    }
    Value& operator<<=(const Value& right) {
        RValue_BitAssign(&m_raw, &right.m_raw, BitOp::ShiftLeft);
        return *this;
    }
    Value& operator>>=(const Value& right) {
        RValue_BitAssign(&m_raw, &right.m_raw, BitOp::ShiftRight);
        return *this;
    }
    /// x++ (RValue_PostIncrement): returns the old value.
    Value operator++(int) {
        Value old;
        RValue_PostIncrement(&m_raw, &old.m_raw);
        return old;
    }
    Value& operator++() {
        (*this)++;
        return *this;
    }

  private:
    explicit Value(const RValue& raw) noexcept : m_raw(raw) {}
    /// CopyOf for the kinds other than number.
    static Value CopyOfOther(const RValue& raw) noexcept;
    // The destructor's release, made on a copy of the record with the owner role given up here:
    // the record's own address is never handed to a call, so a value that holds a number keeps
    // its known kind to its end instead of being tested there again.
    void ReleaseDying() noexcept {
        RValue dying = m_raw;
        if (RValue_Kind(&dying) == KIND_ARRAY && dying.arr != nullptr && dying.arr->owner == &m_raw)
            dying.arr->owner = nullptr;
        RValue_FreePayload(&dying);
    }
    // Moves the array's owner role along with the payload, and leaves `other` undefined.
    void TakeOwnershipFrom(Value& other) noexcept {
        if (RValue_Kind(&m_raw) == KIND_ARRAY && m_raw.arr != nullptr && m_raw.arr->owner == &other.m_raw) {
            m_raw.arr->owner = &m_raw;
        }
        other.m_raw = RValue_MakeEmpty(KIND_UNDEFINED);
    }

    RValue m_raw;
};

/// Binary operators through the operator family, out of line: the rare mixed-kind path. The
/// operands come and the result goes as records' bits, not addresses, so that the values of an
/// expression, most often numbers, stay out of memory and keep their known kinds to their ends.
/// An operand holding an array comes with its address too (`arrayA`, `arrayB`, else null): the
/// operand itself takes the owner role where the family gives it to the copy.
RValue Value_BinaryRecord(RValue a, RValue b, RValue* (*form)(RValue*, const RValue*, const RValue*),
                          const RValue* arrayA, const RValue* arrayB);
[[gnu::always_inline]] inline Value Value_Binary(const Value& a, const Value& b,
                                                 RValue* (*form)(RValue*, const RValue*, const RValue*)) {
    // Tested on the kind first: an operand known to hold a number never has its address taken.
    const auto array = [](const Value& operand) {
        return operand.kind() == KIND_ARRAY ? operand.raw() : nullptr;
    };
    return Value::Adopt(Value_BinaryRecord(*a.raw(), *b.raw(), form, array(a), array(b)));
}

// The script operators. Two plain numbers take an inline path; everything else goes through
// the operator family with its mixed-kind rules and errors.
#define VORNAK_VALUE_BINARY_OPERATOR(op, function)                                                           \
    inline Value operator op(const Value& a, const Value& b) {                                               \
        if (BothNumbers(a.raw(), b.raw())) [[likely]] {                                                      \
            return Value(a.raw()->real op b.raw()->real);                                                    \
        }                                                                                                    \
        return Value_Binary(a, b, function);                                                                 \
    }
VORNAK_VALUE_BINARY_OPERATOR(+, RValue_Add)
VORNAK_VALUE_BINARY_OPERATOR(-, RValue_Sub)
VORNAK_VALUE_BINARY_OPERATOR(*, RValue_Mul)
VORNAK_VALUE_BINARY_OPERATOR(/, RValue_Div)
#undef VORNAK_VALUE_BINARY_OPERATOR

inline Value operator%(const Value& a, const Value& b) {
    return Value_Binary(a, b, RValue_Mod);
}
/// The script's div: integer division (RValue_IntDiv).
inline Value Div(const Value& a, const Value& b) {
    return Value_Binary(a, b, RValue_IntDiv);
}
/// Unary minus, as 0 - value.
inline Value operator-(const Value& a) {
    return Value(0.0) - a;
}
inline Value operator~(const Value& a) {
    Value result(a);
    RValue_BitNot(result.raw());
    return result;
}
inline Value operator&(Value a, const Value& b) {
    return a &= b;
}
inline Value operator|(Value a, const Value& b) {
    return a |= b;
}
inline Value operator^(Value a, const Value& b) {
    return a ^= b;
}
inline Value operator<<(Value a, const Value& b) {
    return a <<= b;
}
inline Value operator>>(Value a, const Value& b) {
    return a >>= b;
}

/// RValue_Compare with MathEpsilon, out of line, on the records' bits (as Value_BinaryRecord).
int Value_CompareRecords(RValue a, RValue b);

/// Comparisons with MathEpsilon (RValue_Compare). Two plain numbers whose difference is a
/// number compare inline; a NaN difference (a NaN, or two infinities) and every other pair of
/// kinds take the full rules.
[[gnu::always_inline]] inline int Compare(const Value& a, const Value& b) {
    if (BothNumbers(a.raw(), b.raw())) [[likely]] {
        const double difference = a.raw()->real - b.raw()->real;
        if (MathEpsilon >= std::fabs(difference)) return 0;
        if (difference > 0.0) return 1;
        if (difference < 0.0) return -1;
    }
    return Value_CompareRecords(*a.raw(), *b.raw());
}
inline bool operator==(const Value& a, const Value& b) {
    return Compare(a, b) == 0;
}
inline bool operator!=(const Value& a, const Value& b) {
    return Compare(a, b) != 0;
}
inline bool operator<(const Value& a, const Value& b) {
    return Compare(a, b) < 0;
}
inline bool operator<=(const Value& a, const Value& b) {
    return Compare(a, b) <= 0;
}
inline bool operator>(const Value& a, const Value& b) {
    return Compare(a, b) > 0;
}
inline bool operator>=(const Value& a, const Value& b) {
    return Compare(a, b) >= 0;
}

static_assert(sizeof(Value) == sizeof(RValue) && alignof(Value) == alignof(RValue));
static_assert(std::is_standard_layout_v<Value>);

} // namespace vornak
