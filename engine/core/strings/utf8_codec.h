#pragma once

#include <string>
#include <string_view>

namespace vornak {

/// The replacement for code points that cannot be encoded and for malformed UTF-8.
constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Appends the UTF-8 form of `code`; surrogates and values past U+10FFFF become U+FFFD.
void Utf8_Append(std::string& out, char32_t code);

/// Decodes the code point at `pos` and moves `pos` past it. Malformed, overlong or truncated
/// sequences give U+FFFD and advance by one byte, so decoding never reads past the end.
char32_t Utf8_Next(std::string_view text, size_t& pos);

/// Removes the last code point of a string this codec wrote; nothing when empty.
void Utf8_PopBack(std::string& text);

} // namespace vornak
