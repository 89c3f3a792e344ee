/*
 * Implements the core of a buffer: its storage, its position, and typed, raw and text access. The
 * inline Write and Read handle a number that fits and pass everything else to WriteAnyCase and
 * ReadAnyCase, which align the position, check the room and then grow, wrap or refuse by kind. The
 * position may lie past the end after a seek, so each access checks it again, while the used size
 * is kept within the size. In wrap buffers the phase remembers, modulo the alignment, how many
 * bytes earlier laps covered, so alignment follows the endless stream and not the offset in the
 * block.
 */
#include "engine/io/buffers/buffer.h"

#include "engine/core/report/console.h"
#include "engine/io/buffers/buffer_codec.h"

#include <algorithm>
#include <cstring>

namespace vornak {
namespace {

// The result is always a power of two, which the masks below depend on: 5 gives 8 and 300 gives
// 512. 512 itself has remainder 0 and gives 1, as do negative requests.
int32_t AlignmentFor(int32_t requested) {
    int32_t remainder = requested % 512;
    if (remainder <= 1) return 1;
    int32_t alignment = 1;
    while (alignment < remainder)
        alignment <<= 1;
    return alignment;
}

// With address 1003 and alignment 8 the start moves to 1008, 5 bytes in. It moves by at most
// alignment - 1, so the block must have that many spare bytes.
uint8_t* AlignedStart(std::vector<uint8_t>& block, int32_t alignment) {
    auto address = reinterpret_cast<uintptr_t>(block.data());
    uintptr_t aligned =
        (address + static_cast<uintptr_t>(alignment) - 1) & ~(static_cast<uintptr_t>(alignment) - 1);
    return block.data() + (aligned - address);
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

} // namespace

IBuffer::IBuffer(BufferKind kind, int32_t alignment) : m_alignment(AlignmentFor(alignment)), m_kind(kind) {}

IBuffer::IBuffer(int32_t size, BufferKind kind, int32_t alignment) : IBuffer(kind, alignment) {
    m_size = std::max(size, 0);
    // The extra alignment bytes leave room for the shifted start; they are not part of the size.
    m_block.assign(static_cast<size_t>(m_size) + static_cast<size_t>(m_alignment), 0);
    m_data = AlignedStart(m_block, m_alignment);
}

std::unique_ptr<IBuffer> IBuffer::OnData(std::vector<uint8_t>&& bytes, BufferKind kind, int32_t alignment) {
    std::unique_ptr<IBuffer> buffer(new IBuffer(kind, alignment));
    // The size has to be taken before the move empties the vector.
    buffer->m_size = static_cast<int32_t>(std::min<size_t>(bytes.size(), kMaxSize));
    buffer->m_block = std::move(bytes);
    buffer->m_data = buffer->m_block.data();
    buffer->m_usedSize = buffer->m_size;
    return buffer;
}

std::unique_ptr<IBuffer> IBuffer::OnForeignData(uint8_t* bytes, int32_t size, BufferKind kind,
                                                int32_t alignment) {
    std::unique_ptr<IBuffer> buffer(new IBuffer(kind, alignment));
    buffer->m_size = bytes ? std::max(size, 0) : 0;
    // The block stays empty, so these bytes are not freed with the buffer.
    buffer->m_data = bytes;
    buffer->m_usedSize = buffer->m_size;
    return buffer;
}

std::unique_ptr<IBuffer> IBuffer::Empty() {
    return std::unique_ptr<IBuffer>(new IBuffer(buffer_grow, 1));
}

// Never lowers the count, and caps it at the size, so callers may pass an end that lies past it.
void IBuffer::RaiseUsedSize(int64_t end) {
    m_usedSize = static_cast<int32_t>(std::min<int64_t>(m_size, std::max<int64_t>(m_usedSize, end)));
}

void IBuffer::AlignPositionSlow() {
    if (m_alignment > 1) {
        // Rounds the stream position up, not the offset. With size 10, alignment 4, phase 0 and
        // position 9, the stream goes to 12; the wrap below then gives position 2 and phase 2, and
        // 2 + 2 is again a multiple of 4.
        int64_t stream = int64_t{m_position} + m_wrapPhase;
        stream = (stream + m_alignment - 1) & ~int64_t{m_alignment - 1};
        m_position = ClampToInt32(stream - m_wrapPhase);
    }
    if (m_kind == buffer_wrap && m_size > 0 && m_position >= m_size) {
        int64_t passed = int64_t{m_position} / m_size * m_size;
        m_position = static_cast<int32_t>(m_position - passed);
        m_wrapPhase = static_cast<int32_t>((m_wrapPhase + passed) % m_alignment);
    }
}

// Needs a size above 0 and a position below it, or a piece would be empty and the loop would not
// end. Input longer than the buffer goes round again over its own first bytes.
void IBuffer::StoreWrapping(const uint8_t* bytes, int64_t length) {
    while (length > 0) {
        int64_t piece = std::min<int64_t>(length, m_size - m_position);
        std::memcpy(m_data + m_position, bytes, static_cast<size_t>(piece));
        bytes += piece;
        length -= piece;
        m_position = static_cast<int32_t>(m_position + piece);
        // Differs from the script: a write crossing the end marks the whole buffer used (there the
        // count fell short, so Save dropped bytes).
        RaiseUsedSize(m_position);
        if (m_position == m_size) {
            m_position = 0;
            m_wrapPhase = (m_wrapPhase + m_size) % m_alignment;
        }
    }
}

// Leaves position and phase alone. A range that crosses the end marks the whole buffer used,
// because the end is capped at the size.
void IBuffer::StoreAt(int64_t offset, const uint8_t* bytes, int64_t length) {
    RaiseUsedSize(offset + length);
    while (length > 0) {
        int64_t piece = std::min<int64_t>(length, m_size - offset);
        std::memcpy(m_data + offset, bytes, static_cast<size_t>(piece));
        bytes += piece;
        length -= piece;
        offset = 0;
    }
}

// For the other kinds callers check beforehand that the range fits, so the loop runs once.
void IBuffer::LoadWrapping(int64_t offset, uint8_t* out, int64_t length) const {
    while (length > 0) {
        int64_t piece = std::min<int64_t>(length, m_size - offset);
        std::memcpy(out, m_data + offset, static_cast<size_t>(piece));
        out += piece;
        length -= piece;
        offset = 0;
    }
}

// Doubling keeps repeated small writes from copying the block each time: size 10 with end 25 goes
// to 20, then 40. The sum is 64-bit, so it cannot overflow before the cap, and the cap still holds
// any end accepted above.
bool IBuffer::GrowToFit(int64_t end) {
    if (end > kMaxSize) return false;
    int64_t newSize = std::max<int64_t>(m_size, 1);
    while (newSize < end)
        newSize *= 2;
    Resize(static_cast<int32_t>(std::min(newSize, kMaxSize)));
    return true;
}

int IBuffer::WriteAnyCase(int32_t type, const BufferValue& value) {
    if (m_kind == buffer_fast) return WriteFast(type, value);
    // The inline Write may have aligned already; an aligned position does not move again. A write
    // that fails below still leaves the position aligned.
    AlignPosition();
    // Also stops a wrap buffer of size 0, on which StoreWrapping could make no progress.
    if (m_position >= m_size && m_kind != buffer_grow) return -2;
    if (!Buffer_IsKnownType(type)) return -1;
    if (Buffer_IsTextType(type)) {
        if (value.kind != BufferValueKind::Text || value.text.data() == nullptr) return -1;
        return WriteText(type, value.text);
    }
    BufferEncoded encoded = BufferCodec_Encode(type, value);
    if (encoded.length < 0) return -1;
    int64_t end = int64_t{m_position} + encoded.length;
    if (end > m_size) {
        if (m_kind == buffer_wrap) {
            StoreWrapping(reinterpret_cast<const uint8_t*>(&encoded.bits), encoded.length);
            return 0;
        }
        if (m_kind != buffer_grow || !GrowToFit(end)) return -2;
    }
    BufferCodec_Store(m_data + m_position, encoded.bits, encoded.length);
    m_position = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return 0;
}

int IBuffer::WriteText(int32_t type, std::string_view text) {
    static const uint8_t kTerminator = 0;
    const bool terminated = type == buffer_string;
    int64_t end = int64_t{m_position} + static_cast<int64_t>(text.size()) + (terminated ? 1 : 0);
    if (end > m_size && m_kind == buffer_grow) {
        // Growing moves the bytes: a text read from this very buffer is copied first.
        auto* first = reinterpret_cast<const uint8_t*>(text.data());
        // The copy lies outside the block, so the nested call does not come back to this branch.
        if (first < m_data + m_size && first + text.size() > m_data) {
            std::string copy(text);
            return WriteText(type, copy);
        }
        if (!GrowToFit(end)) return -2;
    } else if (end > m_size && m_kind != buffer_wrap) {
        return -2;
    }
    auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (m_kind == buffer_wrap) {
        StoreWrapping(bytes, static_cast<int64_t>(text.size()));
        if (terminated) StoreWrapping(&kTerminator, 1);
        return 0;
    }
    std::memcpy(m_data + m_position, bytes, text.size());
    if (terminated) m_data[end - 1] = 0;
    m_position = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return 0;
}

int IBuffer::ReadAnyCase(int32_t type, BufferValue& result) {
    result.kind = BufferValueKind::Real;
    result.real = 0.0;
    if (m_kind == buffer_fast) return ReadFast(type, result);
    AlignPosition();
    // Reports -3 as the value as well as failing, while an unknown type further down fails with
    // the value 0.
    if (m_position >= m_size) {
        result = BufferValue::FromReal(-3.0);
        return -1;
    }
    if (Buffer_IsTextType(type)) {
        const uint8_t* start = m_data + m_position;
        size_t available = static_cast<size_t>(m_size - m_position);
        // The search stops at the end of the data even in a wrap buffer, so a text never continues
        // at byte 0. Without a zero byte the rest of the buffer is the text.
        const void* zero = std::memchr(start, 0, available);
        size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - start) : available;
        result = BufferValue::FromText(std::string_view(reinterpret_cast<const char*>(start), length));
        // Steps over the terminator, found or not: 6 unterminated bytes from position 4 of 10 lead
        // to position 11, from which a buffer that does not wrap reads nothing more.
        m_position = ClampToInt32(int64_t{m_position} + static_cast<int64_t>(length) + 1);
        return 0;
    }
    if (!Buffer_IsKnownType(type)) return -1;
    int32_t length = Buffer_SizeOfType(type);
    uint64_t bits = 0;
    if (m_kind == buffer_wrap) {
        LoadWrapping(m_position, reinterpret_cast<uint8_t*>(&bits), length);
        int64_t end = int64_t{m_position} + length;
        // Whole laps go into the phase: with size 10, 4 bytes from position 8 end at 12, giving
        // position 2 and 10 bytes passed.
        int64_t passed = end / m_size * m_size;
        m_position = static_cast<int32_t>(end - passed);
        m_wrapPhase = static_cast<int32_t>((m_wrapPhase + passed) % m_alignment);
    } else {
        if (int64_t{m_position} + length > m_size) {
            result = BufferValue::FromReal(-3.0);
            return -1;
        }
        bits = BufferCodec_Load(m_data + m_position, length);
        m_position += length;
    }
    BufferCodec_Decode(type, bits, result);
    return 0;
}

void IBuffer::Peek(int32_t offset, int32_t type, BufferValue& result) const {
    if (m_kind == buffer_fast) return PeekFast(offset, type, result);
    if (offset < 0 || !Buffer_IsKnownType(type)) return;
    int32_t length = Buffer_SizeOfType(type);
    if (m_kind == buffer_wrap) {
        if (m_size == 0) return;
        offset %= m_size;
    } else if (offset > m_size - length) {
        return;
    }
    if (Buffer_IsTextType(type)) {
        result = BufferValue::FromReal(0.0); // texts cannot be peeked
        return;
    }
    uint64_t bits = 0;
    LoadWrapping(offset, reinterpret_cast<uint8_t*>(&bits), length);
    BufferCodec_Decode(type, bits, result);
}

void IBuffer::Poke(int32_t offset, int32_t type, const BufferValue& value) {
    if (m_kind == buffer_fast) return PokeFast(offset, type, value);
    if (offset < 0 || !Buffer_IsKnownType(type)) return;
    const uint8_t* bytes;
    int64_t length;
    BufferEncoded encoded = BufferCodec_Encode(type, value);
    std::string text;
    if (Buffer_IsTextType(type)) {
        // The encoder gives length 0 for a text and -1 for a number, so a number poked as a text
        // type is dropped here.
        if (encoded.length < 0 || value.text.data() == nullptr) return;
        text.assign(value.text); // the text may lie in this buffer's own bytes
        if (type == buffer_string) text += '\0';
        bytes = reinterpret_cast<const uint8_t*>(text.data());
        length = static_cast<int64_t>(text.size());
    } else {
        if (encoded.length < 0) return;
        bytes = reinterpret_cast<const uint8_t*>(&encoded.bits);
        length = encoded.length;
    }
    if (m_kind == buffer_wrap) {
        if (m_size == 0) return;
        // Offset 23 in a buffer of size 10 lands on 3.
        offset %= m_size;
    } else if (offset > m_size - length) {
        return;
    }
    StoreAt(offset, bytes, length);
}

int32_t IBuffer::Seek(int32_t base, int32_t offset) {
    switch (base) {
    case buffer_seek_start:
        // A position past the size is kept; later reads fail there, grow buffers can extend to it
        // and wrap buffers fold it back.
        m_position = std::max(offset, 0);
        m_wrapPhase = 0;
        break;
    case buffer_seek_relative: {
        int64_t target = int64_t{m_position} + offset;
        if (m_kind == buffer_wrap && m_size > 0) {
            // Each lap keeps the phase continuous: a lap back removes the size from the stream.
            if (target < 0) {
                int64_t laps = (-target + m_size - 1) / m_size;
                target += laps * m_size;
                // Example with size 10, alignment 4, phase 0: from position 2, an offset of -5
                // gives -3, so one lap is added for position 7. The phase becomes 0 - 2 + 4 = 2,
                // and 7 + 2 matches -3 modulo 4. Reducing both factors first keeps the product
                // small.
                int64_t removed = laps % m_alignment * (m_size % m_alignment) % m_alignment;
                m_wrapPhase = static_cast<int32_t>((m_wrapPhase - removed + m_alignment) % m_alignment);
            }
            int64_t passed = target / m_size * m_size;
            target -= passed;
            m_wrapPhase = static_cast<int32_t>((m_wrapPhase + passed) % m_alignment);
        }
        m_position = ClampToInt32(target);
        break;
    }
    case buffer_seek_end:
        // The offset counts back from the end: 3 in a buffer of size 10 gives 7. Negative offsets
        // count as 0, and large ones stop at byte 0.
        m_position = m_size - std::min(m_size, std::max(offset, 0));
        m_wrapPhase = 0;
        break;
    default:
        break;
    }
    return m_position;
}

void IBuffer::Release() {
    if (--m_inUseCount < 0) DebugConsole().Output("Decrementing buffer ref count to less than zero\n");
}

// Always moves to a fresh, aligned block, so pointers into the old data no longer hold. Over
// foreign data this is the point where the buffer starts to own its bytes.
void IBuffer::Resize(int32_t newSize) {
    if (newSize < 0) return;
    std::vector<uint8_t> block(static_cast<size_t>(newSize) + static_cast<size_t>(m_alignment), 0);
    uint8_t* data = AlignedStart(block, m_alignment);
    if (m_data) std::memcpy(data, m_data, static_cast<size_t>(std::min(m_size, newSize)));
    // Swapping keeps the data pointer valid, and the old block lives until the function returns,
    // after the copy.
    m_block.swap(block);
    m_data = data;
    m_size = newSize;
    if (m_position >= newSize) {
        m_position = 0;
        m_wrapPhase = 0;
    }
    // Bytes before the position count as used even if a seek skipped them: used 4 and position 8
    // give 8 after growing to 16.
    m_usedSize = std::min(newSize, std::max(m_usedSize, m_position));
}

int IBuffer::WriteBytes(int32_t type, const uint8_t* bytes, int32_t count) {
    if (type != buffer_u8) return -4;
    if (count < 0 || (count > 0 && bytes == nullptr)) return -2;
    int64_t end = int64_t{m_position} + count;
    if (end > m_size) {
        if (m_kind != buffer_grow || end > kMaxSize) return -2;
        // Takes the larger of double the size and the exact need: from size 10, an end of 13 gives
        // 20 and an end of 38 gives 38.
        Resize(static_cast<int32_t>(std::min(std::max<int64_t>(2 * int64_t{m_size}, end), kMaxSize)));
    }
    if (count > 0) std::memcpy(m_data + m_position, bytes, static_cast<size_t>(count));
    m_position = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return 0;
}

int32_t IBuffer::WriteRaw(const void* bytes, int32_t elementSize, int32_t count) {
    if (elementSize <= 0 || count <= 0 || bytes == nullptr) return 0;
    int64_t length = int64_t{elementSize} * count;
    auto* source = static_cast<const uint8_t*>(bytes);
    if (m_kind == buffer_wrap) {
        // The length limit lets the byte count be returned as an int32.
        if (m_size == 0 || length > kMaxSize) return 0;
        m_position %= m_size;
        StoreWrapping(source, length);
        return static_cast<int32_t>(length);
    }
    int64_t end = int64_t{m_position} + length;
    if (m_kind == buffer_grow) {
        if (end > kMaxSize) return 0;
        // Grows to exactly the end, without the doubling used for typed writes.
        if (end > m_size) Resize(static_cast<int32_t>(end));
    } else {
        if (m_position >= m_size) return 0;
        // Clips by bytes, not whole elements: 3 elements of 4 bytes with 10 bytes left store 10.
        end = std::min<int64_t>(end, m_size);
        length = end - m_position;
    }
    std::memcpy(m_data + m_position, source, static_cast<size_t>(length));
    m_position = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return static_cast<int32_t>(length);
}

int32_t IBuffer::ReadRaw(void* destination, int32_t elementSize, int32_t count) {
    if (elementSize <= 0 || count <= 0 || destination == nullptr || m_size == 0) return 0;
    int64_t length = int64_t{elementSize} * count;
    auto* out = static_cast<uint8_t*>(destination);
    if (m_kind == buffer_wrap) {
        if (length > kMaxSize) return 0;
        m_position %= m_size;
        LoadWrapping(m_position, out, length);
        m_position = static_cast<int32_t>((m_position + length) % m_size);
        return static_cast<int32_t>(length);
    }
    if (m_position >= m_size) return 0;
    // The limit is the size, not the used size, so bytes never written can be read as well.
    length = std::min<int64_t>(length, m_size - m_position);
    std::memcpy(out, m_data + m_position, static_cast<size_t>(length));
    m_position = static_cast<int32_t>(m_position + length);
    return static_cast<int32_t>(length);
}

int IBuffer::WriteString(const char* text) {
    // A string_view must not be built from a null pointer, so null is replaced before the
    // conversion.
    return Write(buffer_string,
                 BufferValue::FromText(text ? std::string_view(text) : std::string_view("\x04")));
}

std::optional<std::string> IBuffer::ReadString() {
    BufferValue value;
    if (Read(buffer_string, value) != 0 || value.kind != BufferValueKind::Text) return std::nullopt;
    // Returns its own copy, so later writes or a resize do not affect the text.
    return std::string(value.text);
}

} // namespace vornak
