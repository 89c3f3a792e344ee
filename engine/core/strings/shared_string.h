#pragma once

#include <atomic>
#include <cstdint>

/// A reference-counted, immutable UTF-8 text shared by every value copied from the same string.
/// The record and its text share one block of the general heap. Counts are atomic, so
/// a release from a worker thread is safe; the text itself is never changed once shared.
namespace vornak {

struct SharedString {
    char* text; ///< NUL-terminated, or null (reads as the empty text)
    std::atomic<std::int32_t> refcount;
    std::int32_t length; ///< bytes, without the terminator
    /// The map-key hash of the text once a map has asked for it (bit 32 set), else 0. Texts
    /// never change after they are made, so the first hash holds for the record's life.
    std::atomic<std::uint64_t> keyHash{0};
    /// The script-object slot the text names, with the name-table generation it holds for in
    /// the high half, once a property read by key has asked; 0 before.
    std::atomic<std::uint64_t> nameSlot{0};
};

/// Frees the text and the record once the last reference is gone.
void SharedString_Destroy(SharedString* record);
/// Drops one reference; the last one frees the text and the record. Inline: every copy of a
/// string value ends here, and only the last release needs the call.
inline void SharedString_Release(SharedString* record) {
    if (record->refcount.fetch_sub(1, std::memory_order_acq_rel) == 1) SharedString_Destroy(record);
}
/// As SharedString_Release, accepting null.
inline void SharedString_ReleaseIfAny(SharedString* record) {
    if (record != nullptr) SharedString_Release(record);
}
/// refcount 1, `length` as given, an uninitialised text buffer of length + 1 bytes whose last
/// byte is already the terminator.
SharedString* SharedString_CreateSized(std::int32_t length);
/// refcount 1 and a private copy of `text` (null gives a record with null text and length 0).
SharedString* SharedString_CreateFromText(const char* text);
/// As SharedString_CreateFromText for a text of known length (it may hold NUL bytes).
SharedString* SharedString_CreateFromBytes(const char* bytes, std::int32_t length);

inline void SharedString_AddRef(SharedString* record) {
    record->refcount.fetch_add(1, std::memory_order_relaxed);
}

/// The text of a record, the empty text for a null record or a null text.
const char* SharedString_Text(const SharedString* record);

} // namespace vornak
