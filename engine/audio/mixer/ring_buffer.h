#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/threads/mutex.h"

namespace vornak {

/// A byte ring between one writer thread and one reader thread; it holds at most size - 1 bytes
/// (one byte always stays free, so full and empty differ). Positions are guarded by
/// "WZRingBufferMutex"; the copies run outside it, since each side only ever gains room.
class RingBuffer {
  public:
    explicit RingBuffer(uint32_t size);

    uint32_t Available();
    /// Copies up to `count` bytes out; answers how many.
    uint32_t Read(void* destination, uint32_t count);
    /// Copies up to `count` bytes in, as many as there is room for; answers how many.
    uint32_t Write(const void* source, uint32_t count);

  private:
    Mutex m_mutex{"WZRingBufferMutex"};
    std::vector<uint8_t> m_data;
    uint32_t m_size;
    uint32_t m_read = 0;
    uint32_t m_write = 0;
};

} // namespace vornak
