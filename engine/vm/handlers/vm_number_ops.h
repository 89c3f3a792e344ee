#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <tuple>

#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_operand.h"

/// The two-operand instructions on a number value (the left operand) and a number (the right:
/// a number value, or a constant of any number type that a double holds exactly), which the
/// fast handlers and the plain loop's runs compute without the general operand reading. Each
/// gives what the general handler gives for that pair: a double, stored as a number value.
namespace vornak::vm_number {

/// Whether the operation takes `right` as its divisor or count the way its fast forms compute
/// it; a refused pair takes the general handler, which reports it.
struct TakesAny {
    static bool Takes(double) { return true; }
};

struct Add : TakesAny {
    double operator()(double a, double b) const { return a + b; }
};
struct Sub : TakesAny {
    double operator()(double a, double b) const { return a - b; }
};
struct Mul : TakesAny {
    double operator()(double a, double b) const { return a * b; }
};
/// A double pair divides as IEEE does, by zero included.
struct Div : TakesAny {
    double operator()(double a, double b) const { return a / b; }
};
/// mod reports divisors this small (a double's) or zero (an integer's) as a division by zero.
/// Whole numbers that a double holds exactly divide as integers, which gives fmod's result (the
/// sign of a zero remainder included) without its cost.
struct Mod {
    static bool Takes(double divisor) { return !(std::fabs(divisor) < 1e-10); }
    double operator()(double a, double b) const {
        constexpr double kExact = 9007199254740992.0; // 2^53
        if (std::fabs(a) <= kExact && std::fabs(b) <= kExact) {
            const auto whole = static_cast<int64_t>(a);
            const auto divisor = static_cast<int64_t>(b);
            if (divisor != 0 && static_cast<double>(whole) == a && static_cast<double>(divisor) == b) {
                // A 32-bit division where both fit takes a fraction of a 64-bit one's time.
                const bool narrow = whole == static_cast<int32_t>(whole) &&
                                    divisor == static_cast<int32_t>(divisor) && divisor != -1;
                const int64_t remainder =
                    narrow ? static_cast<int32_t>(whole) % static_cast<int32_t>(divisor) : whole % divisor;
                return remainder == 0 ? std::copysign(0.0, a) : static_cast<double>(remainder);
            }
        }
        return std::fmod(a, b);
    }
};
/// The reciprocal by which ModByConstant divides by `divisor`: 2^64 / divisor rounded up, for
/// divisors from 2 up; 0 (none) for the others, which divide as Mod does.
inline uint64_t ModReciprocal(int32_t divisor) {
    return divisor >= 2 ? UINT64_MAX / static_cast<uint64_t>(divisor) + 1 : 0;
}
/// Mod of `a` by a constant `divisor` with its nonzero ModReciprocal, to Mod's result. A whole
/// number in 0 .. 2^32 - 1 takes two multiplications instead of a division: the fraction of
/// `a` / `divisor` that the low 64 bits of a * reciprocal hold, times the divisor, has the
/// remainder in its top bits, exactly for every 32-bit dividend and divisor.
/// ModByConstant's remainder as a whole number, when `a` is one in 0 .. 2^32 - 1; false for
/// any other `a`.
[[gnu::always_inline]] inline bool WholeModByConstant(double a, int32_t divisor, uint64_t reciprocal,
                                                      uint32_t* remainder) {
    if (!(a >= 0 && a <= 4294967295.0)) return false;
    const auto whole = static_cast<uint32_t>(a);
    if (static_cast<double>(whole) != a) return false;
    const uint64_t fraction = reciprocal * whole;
    *remainder = static_cast<uint32_t>(
        (static_cast<unsigned __int128>(fraction) * static_cast<uint32_t>(divisor)) >> 64);
    return true;
}
[[gnu::always_inline]] inline double ModByConstant(double a, int32_t divisor, uint64_t reciprocal) {
    if (uint32_t remainder; WholeModByConstant(a, divisor, reciprocal, &remainder))
        return remainder == 0 ? std::copysign(0.0, a) : static_cast<double>(remainder);
    return Mod{}(a, divisor);
}
/// The bitwise operations truncate both toward zero to 64 bits and give the 64-bit result.
struct And : TakesAny {
    double operator()(double a, double b) const {
        return static_cast<double>(VM_TruncateReal(a) & VM_TruncateReal(b));
    }
};
struct Or : TakesAny {
    double operator()(double a, double b) const {
        return static_cast<double>(VM_TruncateReal(a) | VM_TruncateReal(b));
    }
};
struct Xor : TakesAny {
    double operator()(double a, double b) const {
        return static_cast<double>(VM_TruncateReal(a) ^ VM_TruncateReal(b));
    }
};
/// Counts outside 0-63 shift everything out.
struct Shl : TakesAny {
    double operator()(double a, double b) const {
        const int64_t count = VM_TruncateReal(b);
        const uint64_t value = static_cast<uint64_t>(VM_TruncateReal(a));
        return static_cast<double>(static_cast<int64_t>(count < 0 || count >= 64 ? 0 : value << count));
    }
};
/// The arithmetic shift read as unsigned (shr without its top-bit flag).
struct Shr : TakesAny {
    double operator()(double a, double b) const {
        const int64_t count = VM_TruncateReal(b);
        const int64_t value = VM_TruncateReal(a);
        const int64_t shifted = count < 0 || count >= 64 ? (value < 0 ? -1 : 0) : value >> count;
        return static_cast<double>(static_cast<uint64_t>(shifted));
    }
};

/// The operations, in the order of Operation.
using Operations = std::tuple<Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr>;
enum class Operation : int32_t { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr };
inline constexpr size_t kOperationCount = std::tuple_size_v<Operations>;

/// The Operation of `word` (mode 0, a number value below), or -1: shr with its top-bit
/// flag and every other instruction take their general handlers.
inline int32_t OperationOf(uint32_t word) {
    // By opcode from mul (0x08) to shr (0x14); rem, neg and not have no number form.
    constexpr Operation kNone = static_cast<Operation>(-1);
    constexpr Operation kByOpcode[] = {
        Operation::Mul, Operation::Div, kNone, Operation::Mod, Operation::Add, Operation::Sub, Operation::And,
        Operation::Or,  Operation::Xor, kNone, kNone,          Operation::Shl, Operation::Shr};
    const uint32_t at = static_cast<uint32_t>(VMWord_Opcode(word)) - vm_op::kMul;
    if (VMWord_Mode(word) != 0 || VMWord_Type2(word) != VM_TYPE_VARIABLE || at >= std::size(kByOpcode) ||
        (VMWord_Opcode(word) == vm_op::kShr && (word & 0x8000) != 0))
        return -1;
    return static_cast<int32_t>(kByOpcode[at]);
}

} // namespace vornak::vm_number
