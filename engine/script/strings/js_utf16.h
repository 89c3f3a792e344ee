#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/values/rvalue.h"

/// Script strings are UTF-8, but String methods index and measure them in UTF-16 code units.
/// These are the conversions between the two and the small append routines of the runtime.
/// Main thread only.
namespace vornak {

/// Whether a UTF-16 code unit is the first (high) or second (low) half of a surrogate pair.
inline bool JS_IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool JS_IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// The UTF-16 copy of a text, owned by a KIND_PTR value with the owned-pointer flag.
class C_UTF16String : public RValueOwnedPointee {
  public:
    /// Built from zero-terminated UTF-8 text; a code point above U+FFFF becomes a surrogate pair.
    explicit C_UTF16String(const char* utf8);
    ~C_UTF16String() override;
    C_UTF16String(const C_UTF16String&) = delete;
    C_UTF16String& operator=(const C_UTF16String&) = delete;

    /// The first position at or after `start` where `search` occurs; -1 when none. An empty
    /// search string gives min(start, length); a start at or past the end gives -1.
    std::int32_t IndexOf(const C_UTF16String& search, std::int32_t start) const;
    /// `out` (a free slot) becomes a new string of the units start .. start + count - 1. A
    /// surrogate pair becomes one code point; a lone surrogate is written as its own value.
    void ToUtf8(RValue* out, std::int32_t start, std::int32_t count) const;

    const char16_t* units() const { return m_units; }
    std::int32_t length() const { return m_length; }

  private:
    char16_t* m_units = nullptr;
    std::int32_t m_length = 0;
};

/// Steps through zero-terminated UTF-8 text one code point at a time; never past the terminator.
class Utf8Cursor {
  public:
    explicit Utf8Cursor(const char* text) : m_position(text != nullptr ? text : "") {}
    /// The next code point, 0 at the terminator (where the cursor then stays).
    char32_t Next();

  private:
    const char* m_position;
};

/// Appends `code` as UTF-8 in one to four bytes; a lone surrogate is written as its own value.
void JS_AppendUtf8(std::string& out, char32_t code);

/// The UTF-16 code unit at `index` of a string value's text; 0 when the text ends first.
char16_t Utf8_CodeUnitAt(const RValue* value, std::int32_t index);

/// Appends `character` to the zero-terminated text in `buffer` of `capacity` bytes. Answers the
/// bytes written including the terminator, 0 (nothing written) when it would not fit.
std::int32_t CString_AppendChar(char* buffer, std::size_t capacity, char character);
/// As CString_AppendChar for a zero-terminated text; a null text writes nothing.
std::int32_t CString_AppendText(char* buffer, std::size_t capacity, const char* text);

} // namespace vornak
