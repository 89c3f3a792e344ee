#pragma once

#include <cstdint>
#include <string>

/// The string operations of game code. Texts are UTF-8; positions and counts are in code
/// points and 1-based (the byte operations work on bytes). Out-of-range positions are clamped
/// as each function says; texts are never read past their terminator, whatever their bytes.
namespace vornak {

int64_t String_Length(const char* text);
int64_t String_ByteLength(const char* text);
/// The code point at `index` (below 1 counts as 1) as a one-character text; "" past the end.
std::string String_CharAt(const char* text, int32_t index);
/// The code point at `index` (below 1 counts as 1); -1 past the end.
int32_t String_OrdAt(const char* text, int32_t index);
/// The byte at `index`, clamped to 1..byte length; 0 for the empty text.
int32_t String_ByteAt(const char* text, int32_t index);
/// A copy with one byte replaced by the low 8 bits of `byte`; an index outside 1..byte length
/// raises the non-fatal "string_set_byte_at : index beyond end of string" and keeps the copy.
std::string String_SetByteAt(const char* text, int32_t index, int32_t byte);
/// At most `count` code points from `index` (below 1 counts as 1; a count below 0 as 0).
std::string String_Copy(const char* text, int32_t index, int32_t count);
/// Without the `count` code points at `index`; unchanged for count <= 0 or an index outside.
std::string String_Delete(const char* text, int32_t index, int32_t count);
/// `substr` inserted before code point clamp(index - 1, 0, length).
std::string String_Insert(const char* substr, const char* text, int32_t index);
/// The 1-based position of the first `substr` in `text`; 0 when absent or either is empty.
int64_t String_Pos(const char* substr, const char* text);
/// Occurrences of `substr` as a byte sequence, overlapping ones included (the search resumes
/// one byte after the start of each match); 0 for an empty `substr`.
int64_t String_Count(const char* substr, const char* text);
/// The first (or, with `all`, every) occurrence of `needle` replaced; replaced text is not
/// searched again. An empty needle changes nothing.
std::string String_ReplaceUtf8(const char* text, const char* needle, const char* replacement, bool all);
/// `count` copies; "" for count <= 0. A result too long for a string record is out of memory.
std::string String_Repeat(const char* text, int32_t count);

/// Which code points String_Filter keeps.
enum class CharacterClass { Letters, Digits, LettersDigits };
/// Only the code points A-Z, a-z and/or 0-9.
std::string String_Filter(const char* text, CharacterClass keep);
/// Case mapping of every code point (above 0xFFFF too) in the user's locale.
std::string String_Lower(const char* text);
std::string String_Upper(const char* text);
/// `value` printed with "%<width>.<dec>f", width = tot + dec (+1 when dec >= 1); tot and dec
/// below 0 count as 0. The text is cut at 255 characters.
std::string String_FormatNumber(double value, int32_t tot, int32_t dec);
/// Every "#" not after a backslash becomes a carriage return and a line feed.
std::string String_HashToNewline(const char* text);
/// The code point as UTF-8; 0 gives "".
std::string String_Chr(int32_t codePoint);
/// The first code point; 0 for the empty text and for null (compiled code's ord).
int32_t Math_Ord(const char* text);

} // namespace vornak
