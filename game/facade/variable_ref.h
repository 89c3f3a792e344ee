#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/values/value.h"
#include "game/facade/element_in_place.h"
#include "game/facade/engine_variable_access.h"

namespace vornak::game {
namespace detail {

/// The operand of an operator on the rare path, as a value made from a bitwise copy of the
/// caller's record and given back, not freed, at the end: the operator only reads it. Handing
/// the bits instead of the record's address to the out-of-line path keeps the caller's value
/// (most often a number) out of memory, and so its kind known where it ends.
class ReadOnlyOperand {
  public:
    explicit ReadOnlyOperand(const RValue& bits) noexcept : m_value(Value::Adopt(bits)) {}
    ~ReadOnlyOperand() { static_cast<void>(m_value.Release()); }
    ReadOnlyOperand(const ReadOnlyOperand&) = delete;
    ReadOnlyOperand& operator=(const ReadOnlyOperand&) = delete;
    const Value& operator*() const noexcept { return m_value; }

  private:
    Value m_value;
};

} // namespace detail

/// A variable of a target, by id: read by converting to Value (or with Get()), tested as a
/// condition directly, written with `=`.
class VariableRef {
  public:
    /// `holder`: Game_NumberHolder of self or other as the target names it, null for every other
    /// target. `inPlace`: the kind of a built-in variable named by a typed reference
    /// (var::BuiltinReference), else kNo.
    VariableRef(CInstance* self, CInstance* other, CInstance* holder, int32_t target, int32_t id,
                int32_t arrayIndex, BuiltinInPlace inPlace = BuiltinInPlace::kNo)
        : m_self(self), m_other(other), m_holder(holder), m_target(target), m_id(id),
          m_arrayIndex(arrayIndex), m_inPlace(inPlace) {}

    /// The value, or undefined when the target has no such variable.
    [[gnu::always_inline]] Value Get() const {
        Value value;
        CInstance* instance;
        InstanceNumber found;
        if (Game_FindNumberToRead(m_holder, m_target, m_id, m_arrayIndex, m_inPlace, &instance, &found))
            [[likely]] {
            Variable_GetNumber(instance, found, value.raw());
        } else {
            Game_ReadVariable(m_self, m_other, m_target, m_id, m_arrayIndex, value.raw());
        }
        return value;
    }
    [[gnu::always_inline]] operator Value() const { return Get(); }
    /// The variable's truth, as `if (hp)` reads it: a number in place, any other kind in full.
    [[gnu::always_inline]] explicit operator bool() const {
        double number;
        if (ReadNumber(&number)) [[likely]]
            return number > 0.5;
        return static_cast<bool>(Get());
    }
    [[gnu::always_inline]] VariableRef& operator=(const Value& value) {
        InstanceNumber found;
        if (value.kind() == KIND_NUMBER &&
            Game_FindNumberToWrite(m_holder, m_id, m_arrayIndex, m_inPlace, &found)) [[likely]] {
            Variable_SetNumber(m_holder, found, value.raw());
        } else {
            WriteOther(value);
        }
        return *this;
    }
    /// `a = b` between variables copies the value, not the reference. Inline, as the write it
    /// makes: where game code names both, each is found the way its target and kind allow.
    [[gnu::always_inline]] VariableRef& operator=(const VariableRef& other) { return *this = other.Get(); }
    VariableRef(const VariableRef&) = default;
    [[gnu::always_inline]] VariableRef& operator+=(const Value& value) {
        return Update(value, std::plus<>());
    }
    [[gnu::always_inline]] VariableRef& operator-=(const Value& value) {
        return Update(value, std::minus<>());
    }

    /// The variable's number, when it holds one that the engine reaches in place (see
    /// Game_FindNumber); false, for a read in full, otherwise.
    [[gnu::always_inline]] bool ReadNumber(double* number) const {
        CInstance* instance;
        InstanceNumber found;
        if (!Game_FindNumberToRead(m_holder, m_target, m_id, m_arrayIndex, m_inPlace, &instance, &found))
            return false;
        *number = Variable_NumberOf(instance, found);
        return true;
    }

  private:
    /// The write of what is not a whole number variable: a number into an element of an array
    /// in place when it can be (Game_FindNumberElement), else the write in full.
    [[gnu::always_inline]] void WriteOther(const Value& value) const {
        if (value.kind() == KIND_NUMBER) {
            if (RValue* element = Game_FindNumberElement(m_self, m_other, m_target, m_id, m_arrayIndex)) {
                Game_SetNumberElement(element, value.raw());
                return;
            }
        }
        Game_WriteVariable(m_self, m_other, m_target, m_id, m_arrayIndex, value.raw());
    }
    /// `*this = op(*this, operand)`: a number in place, found once, when the engine can; else a
    /// read and a write.
    template <typename Op> [[gnu::always_inline]] VariableRef& Update(const Value& operand, Op op) {
        CInstance* instance;
        InstanceNumber found;
        if (operand.kind() == KIND_NUMBER && Game_FindNumber(m_holder, m_target, m_id, m_arrayIndex,
                                                             m_inPlace, &instance, &found)) [[likely]] {
            const RValue updated =
                RValue_MakeReal(op(Variable_NumberOf(instance, found), operand.raw()->real));
            Variable_SetNumber(instance, found, &updated);
        } else {
            UpdateInFull(*this, *operand.raw(), op);
        }
        return *this;
    }
    /// The update as a read and a write, out of line: the rare kinds and targets. The operand
    /// comes as its record's bits (detail::ReadOnlyOperand).
    template <typename Op>
    [[gnu::noinline]] static void UpdateInFull(VariableRef variable, RValue operand, Op op) {
        variable = op(variable.Get(), *detail::ReadOnlyOperand(operand));
    }

    CInstance* m_self;
    CInstance* m_other;
    CInstance* m_holder;
    int32_t m_target;
    int32_t m_id;
    int32_t m_arrayIndex;
    BuiltinInPlace m_inPlace;
};

namespace detail {

// The operators with a variable read in full: out of line, as the rare kinds and targets that
// need it would otherwise grow every expression of game code. The other operand comes as its
// record's bits (ReadOnlyOperand).
template <typename Op> [[gnu::noinline]] auto LeftInFull(VariableRef a, RValue b, Op op) {
    return op(a.Get(), *ReadOnlyOperand(b));
}
template <typename Op> [[gnu::noinline]] auto RightInFull(RValue a, VariableRef b, Op op) {
    return op(*ReadOnlyOperand(a), b.Get());
}

} // namespace detail

// The script operators with a variable for an operand, as on the variable's value: a number
// variable that the engine reaches in place, beside a number, is read without a value made for
// it; every other operand is read in full first.
#define VORNAK_VARIABLE_OPERATOR(op, Functor)                                                                \
    [[gnu::always_inline]] inline auto operator op(const VariableRef& a, const Value& b) {                   \
        double number;                                                                                       \
        if (a.ReadNumber(&number) && b.kind() == KIND_NUMBER) [[likely]]                                     \
            return Value(number) op b;                                                                       \
        return detail::LeftInFull(a, *b.raw(), Functor());                                                   \
    }                                                                                                        \
    [[gnu::always_inline]] inline auto operator op(const Value& a, const VariableRef& b) {                   \
        double number;                                                                                       \
        if (b.ReadNumber(&number) && a.kind() == KIND_NUMBER) [[likely]]                                     \
            return a op Value(number);                                                                       \
        return detail::RightInFull(*a.raw(), b, Functor());                                                  \
    }                                                                                                        \
    [[gnu::always_inline]] inline auto operator op(const VariableRef& a, const VariableRef& b) {             \
        return a op b.Get();                                                                                 \
    }
VORNAK_VARIABLE_OPERATOR(+, std::plus<>)
VORNAK_VARIABLE_OPERATOR(-, std::minus<>)
VORNAK_VARIABLE_OPERATOR(*, std::multiplies<>)
VORNAK_VARIABLE_OPERATOR(/, std::divides<>)
VORNAK_VARIABLE_OPERATOR(==, std::equal_to<>)
VORNAK_VARIABLE_OPERATOR(!=, std::not_equal_to<>)
VORNAK_VARIABLE_OPERATOR(<, std::less<>)
VORNAK_VARIABLE_OPERATOR(<=, std::less_equal<>)
VORNAK_VARIABLE_OPERATOR(>, std::greater<>)
VORNAK_VARIABLE_OPERATOR(>=, std::greater_equal<>)
#undef VORNAK_VARIABLE_OPERATOR

} // namespace vornak::game
