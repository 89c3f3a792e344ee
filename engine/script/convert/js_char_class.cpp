/*
 * Finds digit values by searching two parallel tables, one per letter case, and classifies doubles
 * by their bits.
 */
#include "engine/script/convert/js_char_class.h"

#include <bit>

namespace vornak {
namespace {

constexpr char kLowerDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr char kUpperDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::int32_t kDigitCount = 36;
constexpr std::uint64_t kExponentBits = 0x7FF0000000000000ULL;

} // namespace

// In radix 16 'f' gives 15 and 'g' gives -1; a radix above 36 searches just the 36 known digits.
std::int32_t JS_DigitValue(char32_t c, std::int32_t radix) {
    for (std::int32_t i = 0; i < radix && i < kDigitCount; ++i)
        if (c == static_cast<char32_t>(kLowerDigits[i]) || c == static_cast<char32_t>(kUpperDigits[i]))
            return i;
    return -1;
}

bool JS_IsDigitInRadix(char32_t c, std::int32_t radix) {
    return JS_DigitValue(c, radix) >= 0;
}

bool JS_DoubleClass(const double* number) {
    return (std::bit_cast<std::uint64_t>(*number) & kExponentBits) == kExponentBits;
}

} // namespace vornak
