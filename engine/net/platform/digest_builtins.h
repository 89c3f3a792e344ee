#pragma once

#include <string>
#include <string_view>

/// The MD5, SHA-1 and Base64 built-ins over texts and files. Main thread only.
namespace vornak {

/// A text as the "unicode" digests hash it: one 16-bit unit per code point, low byte first; a
/// code point above 0xFFFF takes two units, its low 16 bits and then its high 16 bits.
std::string Digest_Utf16Bytes(std::string_view utf8);

void Builtins_RegisterDigests();

} // namespace vornak
