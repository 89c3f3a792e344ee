#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/values/shared_array.h"
#include "engine/core/values/value.h"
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
    /// Elements 0, 1, ... become `elements` (no more than the record's length), each as Set makes
    /// it, in one run of stores.
    template <typename... Elements> void Fill(const Elements&... elements) const {
        int32_t index = 0;
        (Set(index++, elements), ...);
    }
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
    DrawRecord Take(int32_t length) {
        Shelf& shelf = m_shelves[ShelfIndex(length)];
        if (shelf.next < shelf.records.size() && IsFree(*shelf.records[shelf.next])) [[likely]]
            return DrawRecord(*shelf.records[shelf.next++]);
        return TakeFurther(shelf, length);
    }
    /// Hands each length's records out from its first again: the drain gives them back (those
    /// still held are passed over).
    void Rewind();
    /// Records made so far, of every length.
    size_t Made() const;

  private:
    struct Shelf {
        /// Stable addresses: the store's slot is the array's owner, which writes in place.
        std::vector<std::unique_ptr<Value>> records;
        size_t next = 0;
    };
    static size_t ShelfIndex(int32_t length) {
        return length == kInstanceRequest ? 0 : length == kSpriteRequest ? 1 : 2;
    }
    /// Nothing but the store's own slot holds the record.
    static bool IsFree(const Value& record) {
        return record.raw()->arr->refcount.load(std::memory_order_relaxed) == 1;
    }
    /// Take past a record still held, or at the end of the shelf.
    DrawRecord TakeFurther(Shelf& shelf, int32_t length);

    std::array<Shelf, 3> m_shelves;
};

/// The records of the game's draw queue.
DrawQueueRecords& DrawQueue_Records();

/// A request taken from the queue, its elements read where the request holds them: the drain
/// reads nine of them per draw. Read before anything runs that could write the request.
class DrawRequest {
  public:
    explicit DrawRequest(const Value& request) : m_request(request), m_row(FirstRow(request)) {}

    /// request[index]; as `request.at(index)` for anything but an element of the first row.
    [[gnu::always_inline]] Value At(int32_t index) const {
        if (const RValue* element = InRow(index)) [[likely]]
            return Value::CopyOf(*element);
        return m_request.at(index);
    }
    /// bool(At(index)), the truth read without a copy.
    [[gnu::always_inline]] bool Truth(int32_t index) const {
        if (const RValue* element = InRow(index)) [[likely]]
            return RValue_GetBool(element);
        return static_cast<bool>(At(index));
    }
    /// At(index).real(), a number read without a copy.
    [[gnu::always_inline]] double Number(int32_t index) const {
        const RValue* element = InRow(index);
        if (element != nullptr && RValue_Kind(element) == KIND_NUMBER) [[likely]]
            return element->real;
        return At(index).real();
    }
    /// (At(index) - origin).real(), two numbers subtracted without a copy.
    [[gnu::always_inline]] double Offset(int32_t index, const Value& origin) const {
        const RValue* element = InRow(index);
        if (element != nullptr && BothNumbers(element, origin.raw())) [[likely]]
            return element->real - origin.raw()->real;
        return (At(index) - origin).real();
    }
    /// The elements, as array_length_1d counts them: 0 for anything but an array.
    int32_t Length() const { return m_row != nullptr ? m_row->length : 0; }

  private:
    /// The first row of an array value, or null.
    static const ArrayRow* FirstRow(const Value& value) {
        const RValue* raw = value.raw();
        if (RValue_Kind(raw) != KIND_ARRAY || raw->arr == nullptr || raw->arr->rowCount < 1) return nullptr;
        return &raw->arr->rows[0];
    }
    const RValue* InRow(int32_t index) const {
        return m_row != nullptr && index >= 0 && index < m_row->length ? &m_row->items[index] : nullptr;
    }

    const Value& m_request;
    const ArrayRow* m_row;
};

} // namespace vornak::game
