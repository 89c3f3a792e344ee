#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vornak {

/// Standard-alphabet Base64 with "=" padding and no line breaks.
std::string Base64_Encode(const uint8_t* bytes, size_t count);

/// The byte count that Base64_Decode produces room for: three per group before the last, plus
/// the valid characters of the last group after its first. May exceed what Base64_Decode writes
/// when the text stops early (padding or a bad character before the end).
size_t Base64_DecodedLength(std::string_view text);

/// Decodes up to the end of the text, the first "=" or the first character outside the alphabet.
/// With `terminate` it writes at most capacity - 1 bytes and a zero byte, else at most capacity
/// bytes. Returns the number of decoded bytes written (terminator excluded).
size_t Base64_Decode(std::string_view text, size_t capacity, uint8_t* out, bool terminate);

} // namespace vornak
