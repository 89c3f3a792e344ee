#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/core/shared_array.h"
#include "engine/core/value.h"
#include "engine/ds/ds_common.h"

namespace vornak::game {

/// The lengths of the requests: an instance's (mode and id), a sprite's (mode, sprite, frame, x
/// and y) and a sprite's with scales, angle, colour and alpha.
constexpr int32_t kInstanceRequest = 2, kSpriteRequest = 5, kExtendedLength = 10;

/// One request being filled: a record of the store, written in place.
class DrawRecord {
  public:
    explicit DrawRecord(Value& record) : m_record(record), m_elements(record.raw()->arr->rows[0].items) {}
    /// Element `index` (below the record's length) becomes `element`: a number over a number by
    /// its bits, as every element of a frame's sprite draws is.
    void Set(int32_t index, const Value& element) const { DsSlot_Store(&m_elements[index], element.raw()); }
    /// The request, to be queued.
    const Value& request() const { return m_record; }

  private:
    Value& m_record;
    /// The record's one row, which keeps its place while the record is filled.
    RValue* m_elements;
};

/// The draw queue's requests, kept from frame to frame. A request is an array of 2, 5 or 10
/// elements; making a new one for every draw of every frame, and freeing it again in the drain,
/// cost more than the drawing. A record is handed out again only once nothing but the store holds
/// it (the queue has given it up), so a request still queued, or kept by whoever read it from the
/// queue, is never written over; the requests themselves are the arrays they always were.
class DrawQueueRecords {
  public:
    /// A record of `length` elements (2, 5 or 10), holding what its last use wrote: the caller
    /// sets every element.
    DrawRecord Take(int32_t length);
    /// Hands each length's records out from its first again: the drain gives them back (those
    /// still held are passed over).
    void Rewind();
    /// Records made so far, of every length.
    size_t Made() const;

  private:
    struct Shelf {
        /// Stable addresses: the store's slot is the array's owner, which writes in place.
        std::deque<Value> records;
        size_t next = 0;
    };
    Shelf& ShelfOf(int32_t length);

    std::array<Shelf, 3> m_shelves;
};

/// The records of the game's draw queue.
DrawQueueRecords& DrawQueue_Records();

namespace detail {
/// The first row of an array value, or null.
inline const ArrayRow* FirstRow(const Value& value) {
    const RValue* raw = value.raw();
    if (RValue_Kind(raw) != KIND_ARRAY || raw->arr == nullptr || raw->arr->rowCount < 1) return nullptr;
    return &raw->arr->rows[0];
}
} // namespace detail

/// request[index], read where the request holds it; as `request.at(index)` for anything but an
/// element of the first row. Inline: the drain reads nine of them per draw.
[[gnu::always_inline]] inline Value DrawQueue_Element(const Value& request, int32_t index) {
    const ArrayRow* row = detail::FirstRow(request);
    if (row != nullptr && index >= 0 && index < row->length) [[likely]]
        return Value::CopyOf(row->items[index]);
    return request.at(index);
}
/// The elements of a request, as array_length_1d counts them: 0 for anything but an array.
inline int32_t DrawQueue_Length(const Value& request) {
    const ArrayRow* row = detail::FirstRow(request);
    return row != nullptr ? row->length : 0;
}

} // namespace vornak::game
