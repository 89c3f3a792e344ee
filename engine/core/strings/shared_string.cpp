#include "engine/core/strings/shared_string.h"

#include <cstring>
#include <new>

#include "engine/core/values/rvalue.h"

namespace vornak {

namespace {

/// The record with room for `textBytes` bytes of text right after it, in one block of the
/// general heap: making a string value takes no allocator lock.
SharedString* NewRecord(std::size_t textBytes, std::int32_t length) {
    void* block = ::operator new(sizeof(SharedString) + textBytes);
    auto* record = new (block) SharedString{nullptr, {1}, length};
    if (textBytes > 0) record->text = reinterpret_cast<char*>(record + 1);
    return record;
}

} // namespace

void SharedString_Destroy(SharedString* record) {
    record->~SharedString();
    ::operator delete(record);
}

SharedString* SharedString_CreateSized(std::int32_t length) {
    SharedString* record = NewRecord(static_cast<std::size_t>(length) + 1, length);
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
        return NewRecord(0, 0);
    }
    return SharedString_CreateFromBytes(text, static_cast<std::int32_t>(std::strlen(text)));
}

const char* SharedString_Text(const SharedString* record) {
    return record != nullptr && record->text != nullptr ? record->text : String_Empty();
}

} // namespace vornak
