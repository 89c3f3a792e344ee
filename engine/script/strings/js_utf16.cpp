/*
 * Converts between zero-terminated UTF-8 and UTF-16 code units, and appends to fixed buffers. One
 * decoder, DecodeAt, serves the UTF-16 copy, the cursor and the single-unit lookup, and its answer
 * 0 ends their loops. JS_AppendUtf8 is the way back, used when a range of units becomes a string
 * again.
 */
#include "engine/script/strings/js_utf16.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/core/memory/memory_manager.h"

namespace vornak {
namespace {

/// Decodes the code point at `text` and moves past it. A sequence cut short by the terminator
/// ends at the terminator, so the decoder never reads past it.
char32_t DecodeAt(const char*& text) {
    const auto lead = static_cast<unsigned char>(*text);
    // The pointer stays on the terminator, so further calls keep answering 0.
    if (lead == 0) return 0;
    ++text;
    int continuation = 0;
    // A byte that fits none of the lead patterns below, such as a stray continuation byte, is
    // answered as its own value.
    char32_t code = lead;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        code = lead & 0x07;
    }
    // Each further byte adds its low six bits. E2 82 AC starts as 2, becomes 0x82 and then 0x20AC.
    for (; continuation > 0 && *text != '\0'; --continuation, ++text)
        code = (code << 6) | (static_cast<unsigned char>(*text) & 0x3F);
    return code;
}

constexpr char32_t kSupplementaryStart = 0x10000;

} // namespace

void JS_AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Surrogates take this branch as well, without a check: 0xD83D becomes ED A0 BD.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Works in two passes, one to count the units and one to fill them, so both must split at the same
// threshold. A null text counts as empty and returns before the second pass reads the pointer; no
// buffer is allocated then.
C_UTF16String::C_UTF16String(const char* utf8) {
    const char* counter = utf8 != nullptr ? utf8 : "";
    for (char32_t code = DecodeAt(counter); code != 0; code = DecodeAt(counter))
        m_length += code >= kSupplementaryStart ? 2 : 1;
    if (m_length == 0) return;
    m_units = static_cast<char16_t*>(
        MemoryManager_Alloc(static_cast<std::size_t>(m_length) * sizeof(char16_t), __FILE__, __LINE__, true));
    if (m_units == nullptr) throw std::bad_alloc();
    std::int32_t at = 0;
    for (char32_t code = DecodeAt(utf8); code != 0; code = DecodeAt(utf8)) {
        if (code < kSupplementaryStart) {
            m_units[at++] = static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00. The low half needs no
            // subtraction, since the low ten bits of 0x10000 are zero.
            m_units[at++] = static_cast<char16_t>(0xD800 + ((code - kSupplementaryStart) >> 10));
            m_units[at++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
}

C_UTF16String::~C_UTF16String() {
    MemoryManager_Free(m_units);
}

std::int32_t C_UTF16String::IndexOf(const C_UTF16String& search, std::int32_t start) const {
    if (start < 0) start = 0;
    if (search.m_length == 0) return start < m_length ? start : m_length;
    // Also keeps an empty text, which has no buffer, away from the comparison below.
    if (start >= m_length) return -1;
    const std::size_t bytes = static_cast<std::size_t>(search.m_length) * sizeof(char16_t);
    for (std::int32_t position = start; position + search.m_length <= m_length; ++position)
        if (std::memcmp(m_units + position, search.m_units, bytes) == 0) return position;
    return -1;
}

void C_UTF16String::ToUtf8(RValue* out, std::int32_t start, std::int32_t count) const {
    std::string text;
    const std::int32_t end = start + count <= m_length ? start + count : m_length;
    // The end was worked out from the start as given, so a negative start shortens the range: -2
    // with a count of 5 covers units 0 to 2.
    for (std::int32_t i = start < 0 ? 0 : start; i < end; ++i) {
        const char16_t unit = m_units[i];
        // Looks only as far as the range goes, so a pair cut by its end is not joined.
        if (JS_IsHighSurrogate(unit) && i + 1 < end) {
            const char16_t next = m_units[i + 1];
            // A high surrogate not followed by a low one is dropped; the next unit stands alone.
            if (!JS_IsLowSurrogate(next)) continue;
            JS_AppendUtf8(text, kSupplementaryStart + ((unit - 0xD800) << 10) + (next - 0xDC00));
            ++i;
            continue;
        }
        JS_AppendUtf8(text, unit);
    }
    *out = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_TakeString(out, SharedString_CreateFromBytes(text.data(), static_cast<std::int32_t>(text.size())));
}

char32_t Utf8Cursor::Next() {
    return DecodeAt(m_position);
}

// Decodes from the beginning on each call, so the cost grows with the index. In "a", U+1F600, "b",
// index 2 is the low surrogate and index 3 is "b".
char16_t Utf8_CodeUnitAt(const RValue* value, std::int32_t index) {
    const char* text = RValue_GetCString(value);
    if (text == nullptr || index < 0) return 0;
    for (char32_t code = DecodeAt(text); code != 0; code = DecodeAt(text)) {
        if (code < kSupplementaryStart) {
            if (index == 0) return static_cast<char16_t>(code);
            --index;
            continue;
        }
        if (index == 0) return static_cast<char16_t>(0xD800 + ((code - kSupplementaryStart) >> 10));
        if (index == 1) return static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        index -= 2;
    }
    return 0;
}

std::int32_t CString_AppendText(char* buffer, std::size_t capacity, const char* text) {
    if (text == nullptr) return 0;
    // A buffer without a terminator counts as full, so the size test below refuses the append.
    const std::size_t used = strnlen(buffer, capacity);
    const std::size_t length = std::strlen(text);
    // The terminator must fit too: with "ab" in 5 bytes, "cd" fits and "cde" does not.
    if (used + length + 1 > capacity) return 0;
    std::memcpy(buffer + used, text, length + 1);
    return static_cast<std::int32_t>(length + 1);
}

std::int32_t CString_AppendChar(char* buffer, std::size_t capacity, char character) {
    const char text[2] = {character, '\0'};
    return CString_AppendText(buffer, capacity, text);
}

} // namespace vornak
