#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

#include "engine/core/values/value.h"
#include "game/facade/variable_ref.h"

/// A plain number (the record Value(number) makes: kind number, no flags) held as its double,
/// for loops over cells that hold numbers (GridRows::Numbers): the script operators between two
/// such numbers give what Value's give them, without the kind tests and the record in memory a
/// Value needs, as its address goes to the comparison's full rules.
namespace vornak::game {

class PlainNumber {
  public:
    PlainNumber(double number) noexcept : m_number(number) {}

    double real() const { return m_number; }
    /// The whole-number conversions of a number value.
    std::int32_t int32() const { return TruncateToInt32(m_number); }
    std::int64_t int64() const { return TruncateToInt64(m_number); }

    PlainNumber& operator+=(PlainNumber right) {
        m_number += right.m_number;
        return *this;
    }

  private:
    double m_number;
};

inline PlainNumber operator+(PlainNumber a, PlainNumber b) {
    return a.real() + b.real();
}
inline PlainNumber operator-(PlainNumber a, PlainNumber b) {
    return a.real() - b.real();
}
inline PlainNumber operator*(PlainNumber a, PlainNumber b) {
    return a.real() * b.real();
}
/// Unary minus, as 0 - value (Value's: it differs from the negation for a zero).
inline PlainNumber operator-(PlainNumber a) {
    return 0.0 - a.real();
}

/// The comparison of two number values whose difference is not a number (a NaN, two
/// infinities): theirs in full, out of line.
[[gnu::noinline]] inline int PlainNumber_CompareInFull(double a, double b) {
    return Compare(Value(a), Value(b));
}
/// Compare of the two number values: their difference within MathEpsilon inline, as Value's.
[[gnu::always_inline]] inline int Compare(PlainNumber a, PlainNumber b) {
    const double difference = a.real() - b.real();
    if (MathEpsilon >= std::fabs(difference)) return 0;
    if (difference > 0.0) return 1;
    if (difference < 0.0) return -1;
    return PlainNumber_CompareInFull(a.real(), b.real());
}
inline bool operator==(PlainNumber a, PlainNumber b) {
    return Compare(a, b) == 0;
}
inline bool operator!=(PlainNumber a, PlainNumber b) {
    return Compare(a, b) != 0;
}
inline bool operator<(PlainNumber a, PlainNumber b) {
    return Compare(a, b) < 0;
}
inline bool operator<=(PlainNumber a, PlainNumber b) {
    return Compare(a, b) <= 0;
}
inline bool operator>(PlainNumber a, PlainNumber b) {
    return Compare(a, b) > 0;
}
inline bool operator>=(PlainNumber a, PlainNumber b) {
    return Compare(a, b) >= 0;
}

/// The bound of a loop over rows, a value or a variable (exactly: a literal bound is a number's):
/// a number inline, anything else as the value of the number against it.
template <typename Bound>
requires std::same_as<Bound, Value> || std::same_as<Bound, VariableRef>
[[gnu::always_inline]] inline bool operator<(PlainNumber a, const Bound& b) {
    if constexpr (std::same_as<Bound, Value>) {
        if (b.kind() == KIND_NUMBER) [[likely]]
            return a < PlainNumber(b.raw()->real);
        return Value(a.real()) < b;
    } else {
        double number;
        if (b.ReadNumber(&number)) [[likely]]
            return a < PlainNumber(number);
        return Value(a.real()) < b.Get();
    }
}

/// A loop's bound variable, as `i < max_fx` reads it before every pass: its number held from the
/// first read when `held`, the caller's word that nothing the loop runs writes the variable (it
/// runs no game code); read before every pass otherwise, or when it holds no number.
class LoopBound {
  public:
    LoopBound(const VariableRef& variable, bool held)
        : m_variable(variable), m_held(held && variable.ReadNumber(&m_number)) {}

    friend bool operator<(PlainNumber a, const LoopBound& bound) {
        return bound.m_held ? a < PlainNumber(bound.m_number) : a < bound.m_variable;
    }

  private:
    VariableRef m_variable;
    double m_number = 0;
    bool m_held;
};

} // namespace vornak::game
