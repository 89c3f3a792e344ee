// Byte-range operations of buffers: copies between buffers and caller bytes, and fills.
#include "engine/io/buffers/buffer.h"

#include "engine/io/buffers/buffer_codec.h"

#include <algorithm>
#include <cstring>

namespace vornak {
namespace {

// The % operator keeps the sign of the value, so -3 with modulus 8 gives -3, corrected here to 5.
// The modulus must be above zero; the callers rule out empty buffers and sources first.
int64_t PositiveModulo(int64_t value, int64_t modulus) {
    int64_t rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

} // namespace

// Returns the position after the last byte written, or -1 if the copy is refused. Both ranges are
// settled first, then the bytes move in pieces that stop at whichever end comes first.
int64_t IBuffer::CopyRangeIn(const uint8_t* source, int32_t sourceLength, int32_t sourceOffset, int32_t count,
                             int32_t destinationOffset, bool sourceWraps) {
    if (source == nullptr || sourceLength <= 0) return -1;
    if (count == -1) count = sourceLength;
    if (count < 0) return -1;
    int64_t from = sourceOffset;
    int64_t remaining = count;
    if (sourceWraps) {
        from = PositiveModulo(from, sourceLength);
    } else {
        // A source that does not wrap is clipped: 10 bytes with offset 7 and count 5 yield 3
        // bytes. An offset past the end falls back to the last byte.
        from = std::clamp<int64_t>(from, 0, sourceLength - 1);
        remaining = std::min<int64_t>(remaining, sourceLength - from);
    }
    int64_t to = std::max(destinationOffset, 0);
    const bool wraps = m_kind == buffer_wrap;
    if (m_kind == buffer_grow) {
        if (to + remaining > kMaxSize) return -1;
        // Has to come before the loop, which takes m_data and m_size as they are after growing.
        if (to + remaining > m_size) Resize(static_cast<int32_t>(to + remaining));
    } else if (m_size == 0) {
        return -1;
    } else if (wraps) {
        to %= m_size;
    } else {
        if (to >= m_size) return -1;
        remaining = std::min<int64_t>(remaining, m_size - to);
    }
    int64_t end = to;
    while (remaining > 0) {
        // With a wrap buffer of 8 bytes, position 6 and 10 source bytes, the first piece is 2
        // bytes and the second fills positions 0 to 7.
        int64_t piece = std::min({remaining, int64_t{m_size} - to, int64_t{sourceLength} - from});
        std::memmove(m_data + to, source + from, static_cast<size_t>(piece));
        remaining -= piece;
        to += piece;
        from += piece;
        // Noted before the wrap below, so a copy ending exactly at the buffer's end returns m_size
        // and not 0.
        end = to;
        RaiseUsedSize(end);
        if (to == m_size) to = 0;
        if (from == sourceLength) from = 0;
    }
    return end;
}

int64_t IBuffer::CopyTo(int32_t sourceOffset, int32_t count, IBuffer& destination,
                        int32_t destinationOffset) {
    if (&destination == this) {
        // Growing or overlapping pieces would read bytes already moved or freed.
        std::vector<uint8_t> copy(m_data, m_data + m_size);
        return CopyRangeIn(copy.data(), m_size, sourceOffset, count, destinationOffset,
                           m_kind == buffer_wrap);
    }
    // The source's full size is offered, not just its used part, and a wrap source repeats when
    // the count exceeds it.
    return destination.CopyRangeIn(m_data, m_size, sourceOffset, count, destinationOffset,
                                   m_kind == buffer_wrap);
}

bool IBuffer::CopyIn(const uint8_t* bytes, int32_t length, int32_t sourceOffset, int32_t count,
                     int32_t destinationOffset) {
    if (bytes == nullptr) return false;
    // The outcome is dropped: true only means that bytes was not null, not that something was
    // copied.
    CopyRangeIn(bytes, length, sourceOffset, count, destinationOffset, false);
    return true;
}

// With wraps the size is taken literally, so -1 gives nothing, and the range covers the whole
// buffer. Without it, -1 means up to the end of the used bytes.
std::vector<uint8_t> IBuffer::CopyRangeOut(int32_t offset, int32_t size, bool wraps) const {
    if (wraps) {
        if (m_size == 0 || size < 0 || size > kMaxSize) return {};
        std::vector<uint8_t> out(static_cast<size_t>(size));
        LoadWrapping(PositiveModulo(offset, m_size), out.data(), size);
        return out;
    }
    if (m_usedSize == 0) return {};
    int64_t from = std::clamp<int64_t>(offset, 0, m_usedSize - 1);
    // With 10 used bytes, offset 8 and size 5 give 2 bytes.
    int64_t length = size == -1 ? m_usedSize - from : std::clamp<int64_t>(size, 0, m_usedSize - from);
    return std::vector<uint8_t>(m_data + from, m_data + from + length);
}

void IBuffer::Fill(int32_t offset, int32_t size, int32_t type, const BufferValue& value, int32_t stride,
                   bool zeroGaps) {
    if (m_size == 0 || !Buffer_IsKnownType(type)) return;
    BufferEncoded encoded = BufferCodec_Encode(type, value);
    // Type and value have to agree: text for a number type, or a number for a text type, encodes
    // to -1 and nothing is filled.
    if (encoded.length < 0) return;
    std::string text;
    // Points into the local encoding, whose low bytes come first in memory on the little-endian
    // platform the codec insists on.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&encoded.bits);
    int64_t length = encoded.length;
    if (Buffer_IsTextType(type)) {
        if (value.text.data() == nullptr) return;
        text.assign(value.text); // the text may lie in the range being filled
        if (type == buffer_string) text += '\0';
        bytes = reinterpret_cast<const uint8_t*>(text.data());
        length = static_cast<int64_t>(text.size());
    }
    int64_t start = offset;
    int64_t span = size == -1 ? m_size : size;
    if (span < 0) return;
    if (m_kind == buffer_wrap) {
        start = PositiveModulo(start, m_size);
    } else {
        if (start < 0 || start >= m_size) return;
        // Only a wrap buffer may be filled past its end; for others the span is cut, so the modulo
        // below changes nothing.
        span = std::min<int64_t>(span, m_size - start);
    }
    static const uint8_t kZeros[64] = {};
    auto zero = [&](int64_t at, int64_t count) {
        while (count > 0) {
            int64_t piece = std::min<int64_t>(count, sizeof kZeros);
            StoreAt(at % m_size, kZeros, piece);
            at += piece;
            count -= piece;
        }
    };
    // Positions run in the unwrapped range [start, start + span); copies start on the stride or
    // on each multiple of the alignment, and a copy that does not fit whole is not written.
    const int64_t end = start + span;
    // A stride shorter than the value cuts each copy: a 4-byte number with stride 2 stores just
    // its first 2 bytes.
    const int64_t copyLength = stride > 0 ? std::min<int64_t>(length, stride) : length;
    int64_t at = start;
    if (stride <= 0) {
        // Rounds up to the alignment. With alignment 4, start 1, size 10 and a 2-byte type, copies
        // land at 4 and 8, and zeroGaps clears 1 to 3, 6 to 7 and 10.
        int64_t aligned = (at + m_alignment - 1) / m_alignment * m_alignment;
        if (zeroGaps) zero(at, std::min(aligned, end) - at);
        at = aligned;
    }
    while (at < end) {
        int64_t written = 0;
        if (copyLength <= end - at) {
            StoreAt(at % m_size, bytes, copyLength);
            written = copyLength;
        }
        int64_t next =
            stride > 0 ? at + stride
                       : (at + std::max<int64_t>(written, 1) + m_alignment - 1) / m_alignment * m_alignment;
        if (zeroGaps) zero(at + written, std::min(next, end) - (at + written));
        at = next;
    }
}

} // namespace vornak
