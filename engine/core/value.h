#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/rvalue.h"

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
    Value(const char* text) { RValue_InitString(&m_raw, text); m_raw.flags = 0; }
    Value(std::string_view text);

    static Value Int32(std::int32_t number) noexcept { return Value(RValue_MakeInt32(number)); }
    static Value Int64(std::int64_t number) noexcept { return Value(RValue_MakeInt64(number)); }
    static Value Bool(bool truth) noexcept { return Value(RValue_MakeBool(truth)); }
    static Value Of(RValueKind emptyKind) noexcept { return Value(RValue_MakeEmpty(emptyKind)); }
    /// Takes over `raw`'s payload without taking a reference (the caller gives its one up).
    static Value Adopt(const RValue& raw) noexcept { return Value(raw); }
    /// A new reference to `raw`'s payload.
    static Value CopyOf(const RValue& raw) noexcept
    {
        Value value;
        RValue_Copy(&value.m_raw, &raw);
        return value;
    }

    Value(const Value& other) noexcept { RValue_Copy(&m_raw, &other.m_raw); }
    Value(Value&& other) noexcept : m_raw(other.m_raw) { TakeOwnershipFrom(other); }
    Value& operator=(const Value& other) noexcept
    {
        RValue_Assign(&m_raw, &other.m_raw);
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other) {
            RValue_Free(&m_raw);
            m_raw = other.m_raw;
            TakeOwnershipFrom(other);
        }
        return *this;
    }
    ~Value() { RValue_Free(&m_raw); }

    RValue* raw() noexcept { return &m_raw; }
    const RValue* raw() const noexcept { return &m_raw; }
    /// Gives the payload up to the caller, leaving this value undefined.
    RValue Release() noexcept
    {
        RValue taken = m_raw;
        if (RValue_Kind(&taken) == KIND_ARRAY && taken.arr != nullptr && taken.arr->owner == &m_raw) {
            taken.arr->owner = nullptr;
        }
        m_raw = RValue_MakeEmpty(KIND_UNDEFINED);
        return taken;
    }

    std::uint32_t kind() const noexcept { return RValue_Kind(&m_raw); }
    const char* typeName() const { return RValue_TypeName(&m_raw); }

private:
    explicit Value(const RValue& raw) noexcept : m_raw(raw) {}
    // Moves the array's owner role along with the payload, and leaves `other` undefined.
    void TakeOwnershipFrom(Value& other) noexcept
    {
        if (RValue_Kind(&m_raw) == KIND_ARRAY && m_raw.arr != nullptr && m_raw.arr->owner == &other.m_raw) {
            m_raw.arr->owner = &m_raw;
        }
        other.m_raw = RValue_MakeEmpty(KIND_UNDEFINED);
    }

    RValue m_raw;
};

static_assert(sizeof(Value) == sizeof(RValue) && alignof(Value) == alignof(RValue));
static_assert(std::is_standard_layout_v<Value>);

} // namespace vornak
