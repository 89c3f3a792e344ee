#pragma once

#include <cstdint>
#include <string>

#include "engine/core/values/rvalue.h"

/// The text form of values: the print buffer that RValue_ToString appends to, the string
/// builder of the operator errors, and small text helpers.
namespace vornak {

/// A growable text from the value allocator, always NUL-terminated once anything was appended.
/// `position` points at the terminating NUL. Freed on destruction or by PrintBuffer_Free.
struct PrintBuffer {
    PrintBuffer() = default;
    PrintBuffer(const PrintBuffer&) = delete;
    PrintBuffer& operator=(const PrintBuffer&) = delete;
    ~PrintBuffer();

    const char* text() const { return base != nullptr ? base : ""; }

    char* base = nullptr;
    char* position = nullptr;
    std::int32_t capacity = 0;
};

/// Appends `text`; grows to the larger of twice the capacity and what is needed plus 2.
void PrintBuffer_Append(PrintBuffer* buffer, const char* text);
void PrintBuffer_Free(PrintBuffer* buffer);

/// Appends the text form of `value`. Arrays and objects already being printed (a cycle) print
/// as "undefined" and nothing respectively. An unset value reports "STRING argument is unset".
void RValue_ToString(PrintBuffer* buffer, const RValue* value);

/// The text form of `value` as RValue_ToString makes it.
std::string RValue_ToStdString(const RValue* value);

/// A text assembled piece by piece; frees itself.
class StringBuilder {
  public:
    StringBuilder() = default;
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;
    ~StringBuilder();

    void Append(const char* text, std::int32_t length);
    const char* text() const { return m_data != nullptr ? m_data : ""; }
    std::int32_t length() const { return m_length; }

  private:
    char* m_data = nullptr;
    std::int32_t m_capacity = 0;
    std::int32_t m_length = 0;
};

/// Appends the text form of `value`; undefined reports "unable to add undefined to a string"
/// and appends nothing.
void StringBuilder_AppendValue(StringBuilder* builder, const RValue* value);

/// A new text (value allocator) holding a then b; a null side counts as the other's copy,
/// both null give null.
char* String_Concat(const char* a, const char* b);

/// Writes `value` in `radix` (2 to 36) by the C runtime's itoa rules: a sign only in radix 10,
/// other radixes show the 32-bit pattern. `buffer` needs 34 bytes. Returns buffer.
char* Int_ToText(std::int32_t value, char* buffer, int radix);

} // namespace vornak
