#pragma once

#include <cstdint>

/// The UTF-8 primitives every text operation of the engine rests on. Texts are zero-terminated
/// and handled without validation: a sequence's length comes from its lead byte alone (below
/// 0x80 one byte; 11110xxx four; any other byte with bits 0x80 and 0x20 set three; any other
/// byte with the top bit set two) and continuation bytes only give their low six bits.
/// A sequence cut short by the terminator ends there: no primitive reads past the terminating
/// zero byte, whatever the bytes before it are.
namespace vornak {

/// The number of bytes the lead byte announces (1 to 4).
inline int Utf8_SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xF8) == 0xF0) return 4;
    return (lead & 0x20) != 0 ? 3 : 2;
}

/// Decodes the code point at `*cursor` and advances the cursor past it. The terminator decodes
/// as 0 and is stepped over; a sequence cut short by the terminator gives the bits of the bytes
/// that are there and leaves the cursor on the terminator.
int32_t Utf8_DecodeChar(const char** cursor);

/// The code point at `text` without moving (0 at the terminator).
int32_t Utf8_PeekChar(const char* text);

/// The start of the next code point; the terminator itself is never stepped over.
const char* Utf8_Next(const char* text);

/// The position `count` code points after `text`, or the terminator when the text ends first.
const char* Utf8_Advance(const char* text, int64_t count);

/// Writes the code point (1 to 4 bytes, no terminator) and advances the cursor. Values below
/// 0x80 (negative ones too) give one byte of their low seven bits; surrogates and values
/// above 0x10FFFF follow the same bit rules unchecked. A buffer of 4 bytes always suffices.
void Utf8_EncodeChar(char** cursor, int32_t codePoint);

/// The number of code points before the terminator; 0 for a null text.
int64_t Utf8_Length(const char* text);

/// Compares at most `n` code points; 0 when `n` matched (or both texts ended together),
/// otherwise a's code point minus b's where they differ or where one text ended (as 0).
int32_t String_CompareNUtf8(const char* a, const char* b, int64_t n);

/// Compares while `b` has characters, folding A-Z to lower case; a's code point minus b's at
/// the first difference or where b ended.
int32_t String_CompareNoCaseUtf8(const char* a, const char* b);

/// The first code-point position of `text` where `needle` matches; null for an empty text or
/// when nothing matches. An empty needle matches at the start of a non-empty text.
const char* String_FindPtrUtf8(const char* text, const char* needle);

/// The last code point of `text` equal to `c1` or `c2`, searching backwards from the end; null
/// when there is none (multi-byte characters never match).
const char* String_FindLastOfUtf8(const char* text, char c1, char c2);

/// The 0-based code-point position of the first occurrence of `needle` in `text`; -1 when
/// either is null or empty, or when there is none.
int64_t String_FindUtf8(const char* needle, const char* text);

} // namespace vornak
