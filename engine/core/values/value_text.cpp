/*
 * Turns values into text. RValue_ToString switches on the kind and appends to a PrintBuffer, and
 * arrays call it again for their items, so nested values land in the same buffer. Each call first
 * opens a PrintDepth, which advances the stamps that stop an array holding itself from recursing
 * forever. RValue_ToStdString and StringBuilder_AppendValue print into a temporary buffer and copy
 * the text out. The stamps are unlocked globals shared by all prints, so printing belongs on one
 * thread at a time.
 */
#include "engine/core/values/value_text.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/values/value.h"
#include "engine/core/values/value_alloc.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_error.h"

namespace vornak {

namespace {

// Print stamps stop a print at records it has already entered (an array holding itself).
struct PrintStamps {
    std::uint32_t counter = 0;
    std::int32_t depth = 0;
    // Counter value at the start of the outermost print; a record stamp at or above it was set
    // during this print. If the outermost call raises counter to 8, base is 8: a record stamped 5
    // by an earlier print is entered, one stamped 9 by a nested call is not.
    std::uint32_t base = 0;
};
PrintStamps g_printStamps;

class PrintDepth {
  public:
    PrintDepth() {
        ++g_printStamps.counter;
        // Nested calls must leave base alone; moving it would make records already entered look
        // new, and a cycle would never end.
        if (g_printStamps.depth == 0) {
            g_printStamps.base = g_printStamps.counter;
        }
        ++g_printStamps.depth;
    }
    PrintDepth(const PrintDepth&) = delete;
    PrintDepth& operator=(const PrintDepth&) = delete;
    ~PrintDepth() { --g_printStamps.depth; }
};

// Marks the record visited; false when this print had already visited it.
bool EnterOnce(std::uint32_t* stamp) {
    // Stamps are not cleared on leaving a record, so one reached twice without a cycle is also
    // printed in full only the first time.
    if (*stamp >= g_printStamps.base) {
        return false;
    }
    *stamp = g_printStamps.counter;
    return true;
}

void AppendNumber(PrintBuffer* buffer, double number) {
    // %.2f of the largest doubles takes 309 integer digits.
    char text[400];
    if (std::isnan(number)) {
        PrintBuffer_Append(buffer, "NaN");
        return;
    }
    // A number that survives the round trip through int64 prints without decimals: 3.0 gives "3",
    // while 2.5 gives "2.50" and 0.001 gives "0.00".
    const std::int64_t whole = TruncateToInt64(number);
    if (static_cast<double>(whole) == number) {
        std::snprintf(text, sizeof text, "%" PRId64, whole);
    } else {
        std::snprintf(text, sizeof text, "%.2f", number);
    }
    PrintBuffer_Append(buffer, text);
}

// One row holding 1 and 2 prints as "{ { 1,2 },  }", since every row, the last included, is closed
// with a comma. A null or already entered array prints as "{ undefined }".
void AppendArray(PrintBuffer* buffer, SharedArray* array) {
    PrintBuffer_Append(buffer, "{ ");
    if (array == nullptr || !EnterOnce(&array->visitStamp)) {
        PrintBuffer_Append(buffer, "undefined");
    } else {
        for (std::int32_t r = 0; r < array->rowCount; ++r) {
            const ArrayRow& row = array->rows[r];
            PrintBuffer_Append(buffer, "{ ");
            for (std::int32_t c = 0; c < row.length; ++c) {
                if (c > 0) {
                    PrintBuffer_Append(buffer, ",");
                }
                RValue_ToString(buffer, &row.items[c]);
            }
            PrintBuffer_Append(buffer, " }, ");
        }
    }
    PrintBuffer_Append(buffer, " }");
}

void AppendObject(PrintBuffer* buffer, WZObjectBase* object) {
    if (object == nullptr) {
        PrintBuffer_Append(buffer, "null");
        return;
    }
    std::uint32_t* stamp = g_valueObjectHooks.visitStamp(object);
    // An object without a stamp is printed with no cycle check.
    if (stamp != nullptr && !EnterOnce(stamp)) {
        return;
    }
    Value result;
    // The text comes from the object's own conversion hook; if that returns false or leaves
    // something other than a string, nothing is appended.
    if (g_valueObjectHooks.callToString(object, result.raw()) && result.kind() == KIND_STRING) {
        PrintBuffer_Append(buffer, SharedString_Text(result.raw()->str));
    }
}

// `format` must match the type of `number`. The longest decimal int64 takes 20 characters, so 32
// bytes leave room for the terminator.
void AppendFormatted(PrintBuffer* buffer, const char* format, auto number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    PrintBuffer_Append(buffer, text);
}

} // namespace

PrintBuffer::~PrintBuffer() {
    PrintBuffer_Free(this);
}

void PrintBuffer_Append(PrintBuffer* buffer, const char* text) {
    const std::size_t length = std::strlen(text);
    const std::size_t used =
        buffer->base != nullptr ? static_cast<std::size_t>(buffer->position - buffer->base) : 0;
    // The extra 1 is the terminator. Five characters into an empty buffer need 6 bytes and
    // allocate 7; five more need 11 and double it to 14.
    if (used + length + 1 > static_cast<std::size_t>(buffer->capacity)) {
        const std::size_t capacity =
            std::max<std::size_t>(2 * static_cast<std::size_t>(buffer->capacity), used + length + 2);
        buffer->base = static_cast<char*>(VALUE_REALLOC(buffer->base, capacity));
        buffer->capacity = static_cast<std::int32_t>(capacity);
        // Reallocation may move the block, so position is rebuilt from the saved offset.
        buffer->position = buffer->base + used;
    }
    std::memcpy(buffer->position, text, length + 1);
    // Leaves position on the terminator just copied, which the next append overwrites.
    buffer->position += length;
}

void PrintBuffer_Free(PrintBuffer* buffer) {
    ValueMemory_Free(buffer->base);
    // Clearing the fields lets the buffer be appended to again and leaves the destructor no stale
    // pointer.
    buffer->base = nullptr;
    buffer->position = nullptr;
    buffer->capacity = 0;
}

void RValue_ToString(PrintBuffer* buffer, const RValue* value) {
    const PrintDepth depth;
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
        AppendNumber(buffer, value->real);
        break;
    case KIND_STRING:
        PrintBuffer_Append(buffer, SharedString_Text(value->str));
        break;
    case KIND_ARRAY:
        AppendArray(buffer, value->arr);
        break;
    case KIND_PTR:
        AppendFormatted(buffer, "%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(value->ptr));
        break;
    case KIND_UNDEFINED:
        PrintBuffer_Append(buffer, "undefined");
        break;
    case KIND_OBJECT:
        AppendObject(buffer, value->obj);
        break;
    case KIND_INT32:
        AppendFormatted(buffer, "%" PRId32, value->v32);
        break;
    case KIND_INT64:
        AppendFormatted(buffer, "%" PRId64, value->v64);
        break;
    case KIND_BOOL:
        // A boolean keeps its value in `real`, as a number does.
        PrintBuffer_Append(buffer, value->real == 0.0 ? "0" : "1");
        break;
    case KIND_UNSET:
        Value_RuntimeError("STRING argument is unset");
        break;
    default:
        break;
    }
}

std::string RValue_ToStdString(const RValue* value) {
    PrintBuffer buffer;
    RValue_ToString(&buffer, value);
    return buffer.text();
}

StringBuilder::~StringBuilder() {
    ValueMemory_Free(m_data);
}

void StringBuilder::Append(const char* text, std::int32_t length) {
    // Summed in 64 bits so that lengths near the int32 limit do not wrap. Four characters into an
    // empty builder need 5 bytes and allocate 7; four more need 9 and allocate 13.
    const std::int64_t needed = static_cast<std::int64_t>(m_length) + length + 1;
    if (needed > m_capacity) {
        const std::int64_t capacity = std::max<std::int64_t>(m_capacity * 3 / 2, needed * 3 / 2);
        m_data = static_cast<char*>(VALUE_REALLOC(m_data, static_cast<std::size_t>(capacity)));
        m_capacity = static_cast<std::int32_t>(capacity);
    }
    std::memcpy(m_data + m_length, text, static_cast<std::size_t>(length));
    m_length += length;
    m_data[m_length] = '\0';
}

void StringBuilder_AppendValue(StringBuilder* builder, const RValue* value) {
    // Tested before printing because RValue_ToString would write the word "undefined"; an
    // undefined item inside an array still prints that way.
    if (RValue_Kind(value) == KIND_UNDEFINED) {
        Value_RuntimeError("unable to add undefined to a string");
        return;
    }
    PrintBuffer text;
    RValue_ToString(&text, value);
    builder->Append(text.text(), static_cast<std::int32_t>(std::strlen(text.text())));
}

char* String_Concat(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return String_Duplicate(a != nullptr ? a : b);
    }
    const std::size_t lengthA = std::strlen(a);
    const std::size_t lengthB = std::strlen(b);
    auto* text = static_cast<char*>(VALUE_ALLOC(lengthA + lengthB + 1, false));
    std::memcpy(text, a, lengthA);
    std::memcpy(text + lengthA, b, lengthB + 1);
    return text;
}

char* Int_ToText(std::int32_t value, char* buffer, int radix) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // An unsupported radix gives an empty text rather than an error.
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char reversed[33];
    int count = 0;
    const bool negative = radix == 10 && value < 0;
    // Negating as unsigned keeps the lowest int32 well defined: -2147483648 becomes 2147483648. In
    // radix 16, -1 keeps its bit pattern and gives "ffffffff".
    std::uint32_t rest =
        negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    // Digits come out lowest first, at most 32 of them in radix 2, and are reversed below. Testing
    // after the body makes 0 give "0".
    do {
        reversed[count++] = kDigits[rest % static_cast<std::uint32_t>(radix)];
        rest /= static_cast<std::uint32_t>(radix);
    } while (rest != 0);
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    while (count > 0) {
        *out++ = reversed[--count];
    }
    *out = '\0';
    return buffer;
}

} // namespace vornak
