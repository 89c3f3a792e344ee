#include "engine/io/buffers/buffer_table.h"

#include "engine/core/report/runtime_error.h"
#include "engine/core/threads/mutex.h"

#include <array>
#include <atomic>
#include <bit>
#include <mutex>

namespace vornak {
namespace {

// Block 0 holds the first 32 slots and block k > 0 the next 32 << (k - 1), so the capacity
// doubles with each block and slots never move.
constexpr int32_t kFirstBlockSlots = 32;
constexpr int kBlockCount = 27; // enough for every index an int32 can hold

struct Slot {
    std::atomic<IBuffer*> buffer{nullptr};
};

struct BufferTable {
    std::array<std::atomic<Slot*>, kBlockCount> blocks{};
    std::atomic<int32_t> capacity{0};
    Mutex alloc{"Buffer_Alloc"};
};

BufferTable& TheBufferTable() {
    static BufferTable* table = new BufferTable(); // lives until the process ends
    return *table;
}

/// The block and the place in it of a slot index.
std::pair<int, int32_t> Locate(int32_t index) {
    if (index < kFirstBlockSlots) return {0, index};
    int block = std::bit_width(static_cast<uint32_t>(index) / kFirstBlockSlots);
    return {block, index - (kFirstBlockSlots << (block - 1))};
}

int32_t BlockSlots(int block) {
    return block == 0 ? kFirstBlockSlots : kFirstBlockSlots << (block - 1);
}

Slot* SlotOf(int32_t index) {
    BufferTable& table = TheBufferTable();
    if (index < 0 || index >= table.capacity.load(std::memory_order_acquire)) return nullptr;
    auto [block, place] = Locate(index);
    return &table.blocks[block].load(std::memory_order_acquire)[place];
}

} // namespace

int32_t Buffer_Add(std::unique_ptr<IBuffer> buffer) {
    BufferTable& table = TheBufferTable();
    std::lock_guard lock(table.alloc);
    int32_t capacity = table.capacity.load(std::memory_order_relaxed);
    for (int32_t index = 0; index < capacity; ++index) {
        Slot* slot = SlotOf(index);
        if (slot->buffer.load(std::memory_order_relaxed) == nullptr) {
            slot->buffer.store(buffer.release(), std::memory_order_release);
            return index;
        }
    }
    int block = capacity == 0 ? 0 : Locate(capacity).first;
    if (block >= kBlockCount || capacity > INT32_MAX - BlockSlots(block)) return -1;
    table.blocks[block].store(new Slot[static_cast<size_t>(BlockSlots(block))], std::memory_order_release);
    table.capacity.store(capacity + BlockSlots(block), std::memory_order_release);
    SlotOf(capacity)->buffer.store(buffer.release(), std::memory_order_release);
    return capacity;
}

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    if (kind < buffer_fixed || kind > buffer_vbuffer) {
        Code_RuntimeError("Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, "
                          "buffer_fast, buffer_vbuffer");
        return -1;
    }
    return Buffer_Add(std::make_unique<IBuffer>(size, static_cast<BufferKind>(kind), alignment));
}

int32_t Buffer_CreateFromData(std::vector<uint8_t>&& bytes) {
    return Buffer_Add(IBuffer::OnData(std::move(bytes), buffer_fixed, 1));
}

IBuffer* Buffer_Get(int32_t index) {
    Slot* slot = SlotOf(index);
    return slot ? slot->buffer.load(std::memory_order_acquire) : nullptr;
}

void Buffer_Free(int32_t index) {
    if (Slot* slot = SlotOf(index)) delete slot->buffer.exchange(nullptr, std::memory_order_acq_rel);
}

void Buffer_FreeAll() {
    int32_t capacity = TheBufferTable().capacity.load(std::memory_order_acquire);
    for (int32_t index = 0; index < capacity; ++index)
        Buffer_Free(index);
}

int32_t Buffer_CountLive() {
    int32_t capacity = TheBufferTable().capacity.load(std::memory_order_acquire);
    int32_t live = 0;
    for (int32_t index = 0; index < capacity; ++index)
        live += Buffer_Get(index) != nullptr;
    return live;
}

int32_t Buffer_Capacity() {
    return TheBufferTable().capacity.load(std::memory_order_acquire);
}

int Buffer_WriteBytes(int32_t index, const uint8_t* bytes, int32_t count) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        Code_RuntimeError("Illegal Buffer Index %d", index);
        return -1;
    }
    return buffer->WriteBytes(buffer_u8, bytes, count);
}

int Buffer_WriteValue(int32_t index, int32_t type, const BufferValue& value) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        Code_RuntimeError("Illegal Buffer Index %d", index);
        return -1;
    }
    return buffer->Write(type, value);
}

} // namespace vornak
