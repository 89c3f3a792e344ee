#include "engine/json/json_overlong_integers.h"

#include <cctype>

namespace vornak {
namespace {

/// The largest magnitudes json-c keeps whole: the unsigned and the signed 64-bit limit.
constexpr std::string_view kLargestPositive = "18446744073709551615";
constexpr std::string_view kLargestNegative = "9223372036854775808";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Whether `c` may stand inside a number or a word, so that a digit after it starts no number.
bool ContinuesAToken(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == '_';
}

bool Exceeds(std::string_view digits, std::string_view largest) {
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits.size() != largest.size() ? digits.size() > largest.size() : digits > largest;
}

/// The end of the string, or comment, that starts at `at`; `at` itself when none starts there.
size_t SkipQuotedOrComment(std::string_view text, size_t at) {
    const char c = text[at];
    if (c == '"' || c == '\'') {
        size_t end = at + 1;
        while (end < text.size() && text[end] != c)
            end += text[end] == '\\' ? 2 : 1;
        return end + 1;
    }
    if (c != '/' || at + 1 >= text.size()) return at;
    if (text[at + 1] == '/') {
        const size_t end = text.find('\n', at);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text[at + 1] == '*') {
        const size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return at;
}

} // namespace

std::optional<std::string> Json_OverlongIntegersAsReals(std::string_view text) {
    std::optional<std::string> spelled;
    size_t copied = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (const size_t skipped = SkipQuotedOrComment(text, at); skipped != at) {
            at = skipped;
            continue;
        }
        const bool negative = text[at] == '-';
        const size_t first = at + (negative ? 1 : 0);
        if ((at > 0 && ContinuesAToken(text[at - 1])) || first >= text.size() || !IsDigit(text[first])) {
            ++at;
            continue;
        }
        size_t end = first;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        const bool real = end < text.size() && (text[end] == '.' || text[end] == 'e' || text[end] == 'E');
        if (!real &&
            Exceeds(text.substr(first, end - first), negative ? kLargestNegative : kLargestPositive)) {
            if (!spelled) spelled.emplace();
            spelled->append(text.substr(copied, end - copied)).append(".0");
            copied = end;
        }
        at = end;
        while (at < text.size() && ContinuesAToken(text[at]))
            ++at;
    }
    if (spelled) spelled->append(text.substr(copied));
    return spelled;
}

} // namespace vornak
