/*
 * Builds and frees reference-counted text records whose text sits in its own buffer from the value
 * allocator. Non-null text is measured, then copied into a sized record that starts with one
 * reference.
 */
#include "engine/core/shared_string.h"

#include <cstring>

#include "engine/core/rvalue.h"
#include "engine/core/value_alloc.h"

namespace vornak {

void SharedString_Destroy(SharedString* record) {
    ValueMemory_Free(record->text);
    record->text = nullptr;
    record->length = 0;
    delete record;
}

SharedString* SharedString_CreateSized(std::int32_t length) {
    auto* record = new SharedString{nullptr, {1}, length};
    // One byte beyond `length` holds the terminator: "abc" takes 4 bytes, with the NUL at index 3.
    record->text = static_cast<char*>(VALUE_ALLOC(static_cast<std::size_t>(length) + 1, false));
    record->text[length] = '\0';
    return record;
}

SharedString* SharedString_CreateFromBytes(const char* bytes, std::int32_t length) {
    SharedString* record = SharedString_CreateSized(length);
    if (length > 0) {
        std::memcpy(record->text, bytes, static_cast<std::size_t>(length));
    }
    return record;
}

SharedString* SharedString_CreateFromText(const char* text) {
    if (text == nullptr) {
        // Null text gets no buffer; SharedString_Text covers the null pointer on reading.
        return new SharedString{nullptr, {1}, 0};
    }
    return SharedString_CreateFromBytes(text, static_cast<std::int32_t>(std::strlen(text)));
}

const char* SharedString_Text(const SharedString* record) {
    return record != nullptr && record->text != nullptr ? record->text : String_Empty();
}

} // namespace vornak
