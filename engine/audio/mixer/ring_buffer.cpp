/*
 * Moves bytes through a fixed ring in at most two copies, one up to the end of the storage and one
 * from its start. Each side reads the positions under the lock, copies without it, and locks again
 * to move its own position.
 */
#include "engine/audio/mixer/ring_buffer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace vornak {

RingBuffer::RingBuffer(uint32_t size) : m_data(size, 0), m_size(size) {}

uint32_t RingBuffer::Available() {
    std::lock_guard lock(m_mutex);
    // Adding m_size first keeps the unsigned difference from wrapping: size 8, read 6, write 2
    // gives 4 bytes.
    return m_size == 0 ? 0 : (m_write + m_size - m_read) % m_size;
}

uint32_t RingBuffer::Read(void* destination, uint32_t count) {
    const uint32_t available = Available();
    uint32_t start = 0;
    {
        std::lock_guard lock(m_mutex);
        start = m_read;
    }
    const uint32_t taken = std::min(available, count);
    const uint32_t first = std::min(taken, m_size - start);
    auto* out = static_cast<uint8_t*>(destination);
    std::memcpy(out, m_data.data() + start, first);
    std::memcpy(out + first, m_data.data(), taken - first);
    std::lock_guard lock(m_mutex);
    if (m_size != 0) m_read = (m_read + taken) % m_size;
    return taken;
}

uint32_t RingBuffer::Write(const void* source, uint32_t count) {
    uint32_t room = 0;
    uint32_t start = 0;
    {
        std::lock_guard lock(m_mutex);
        // With the same positions the room is 3, so bytes held and room add up to size - 1.
        room = m_size == 0 ? 0 : (m_read + m_size - m_write - 1) % m_size;
        start = m_write;
    }
    const uint32_t given = std::min(room, count);
    if (given == 0) return 0;
    const uint32_t first = std::min(given, m_size - start);
    const auto* in = static_cast<const uint8_t*>(source);
    std::memcpy(m_data.data() + start, in, first);
    std::memcpy(m_data.data(), in + first, given - first);
    std::lock_guard lock(m_mutex);
    // Moved only after the copy, so the reader is not offered bytes that are still being written.
    m_write = (m_write + given) % m_size;
    return given;
}

} // namespace vornak
