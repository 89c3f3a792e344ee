/*
 * Implements a byte buffer with a moving position, whose kind decides what happens at the end: a
 * grow buffer gets larger, a wrap buffer continues at its start, and others refuse or cut the
 * access. Typed reads and writes align the position first and pass values through the codec, while
 * the raw and byte variants copy without aligning. Peek and Poke work at a given offset and leave
 * the position alone. Three values move together: position_, usedSize_, which is the furthest byte
 * written, and wrapPhase_, which keeps alignment continuous over the laps of a wrap buffer. The
 * fast kind is sent to its own routines before any of this.
 */
#include "engine/io/buffer.h"

#include "engine/io/buffer_codec.h"

#include <algorithm>
#include <cstring>

namespace vornak {
namespace {

// Gives a power of two from 1 to 512, which the bit masks in AlignedStart and AlignPositionSlow
// depend on. Only the remainder modulo 512 counts: 3 gives 4, 300 gives 512, while 0, 512 and
// negative requests give 1.
int32_t AlignmentFor(int32_t requested) {
    int32_t remainder = requested % 512;
    if (remainder <= 1) return 1;
    int32_t alignment = 1;
    while (alignment < remainder)
        alignment <<= 1;
    return alignment;
}

// Rounds the start of the block up to the alignment, so the block must hold that many bytes more
// than the usable size. At address 0x1003 with alignment 16 the result is 0x1010, 13 bytes in.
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

IBuffer::IBuffer(BufferKind kind, int32_t alignment) : alignment_(AlignmentFor(alignment)), kind_(kind) {}

// The alignment is settled by the delegated constructor first, because the block's length depends
// on it. A negative size counts as 0, and the bytes start as zeros.
IBuffer::IBuffer(int32_t size, BufferKind kind, int32_t alignment) : IBuffer(kind, alignment) {
    size_ = std::max(size, 0);
    block_.assign(static_cast<size_t>(size_) + static_cast<size_t>(alignment_), 0);
    data_ = AlignedStart(block_, alignment_);
}

// Takes over the vector without copying, so the bytes start wherever the vector put them, not at
// an aligned address; a later Resize moves them into an aligned block. All bytes count as used.
std::unique_ptr<IBuffer> IBuffer::OnData(std::vector<uint8_t>&& bytes, BufferKind kind, int32_t alignment) {
    std::unique_ptr<IBuffer> buffer(new IBuffer(kind, alignment));
    buffer->size_ = static_cast<int32_t>(std::min<size_t>(bytes.size(), kMaxSize));
    buffer->block_ = std::move(bytes);
    buffer->data_ = buffer->block_.data();
    buffer->usedSize_ = buffer->size_;
    return buffer;
}

// The buffer works directly on the caller's memory, which must stay alive while it is in use.
// Resize copies the bytes into a block of the buffer's own and from then on the caller's memory is
// no longer touched.
std::unique_ptr<IBuffer> IBuffer::OnForeignData(uint8_t* bytes, int32_t size, BufferKind kind,
                                                int32_t alignment) {
    std::unique_ptr<IBuffer> buffer(new IBuffer(kind, alignment));
    buffer->size_ = bytes ? std::max(size, 0) : 0;
    buffer->data_ = bytes;
    buffer->usedSize_ = buffer->size_;
    return buffer;
}

std::unique_ptr<IBuffer> IBuffer::Empty() {
    return std::unique_ptr<IBuffer>(new IBuffer(buffer_grow, 1));
}

// Only ever raises the mark and caps it at the size, so callers may pass an end that lies past a
// wrap.
void IBuffer::RaiseUsedSize(int64_t end) {
    usedSize_ = static_cast<int32_t>(std::min<int64_t>(size_, std::max<int64_t>(usedSize_, end)));
}

// Aligns the place in the endless stream, not the place in the block. With size 10 and alignment
// 4, one lap leaves wrapPhase_ at 10 % 4 = 2; position 1 is then stream place 3, rounded to 4,
// which gives position 2.
void IBuffer::AlignPositionSlow() {
    if (alignment_ > 1) {
        int64_t stream = int64_t{position_} + wrapPhase_;
        stream = (stream + alignment_ - 1) & ~int64_t{alignment_ - 1};
        position_ = ClampToInt32(stream - wrapPhase_);
    }
    // Aligning, or an earlier seek, can put the position at or past the end; a wrap buffer folds
    // it back and adds the skipped bytes to the phase.
    if (kind_ == buffer_wrap && size_ > 0 && position_ >= size_) {
        int64_t passed = int64_t{position_} / size_ * size_;
        position_ = static_cast<int32_t>(position_ - passed);
        wrapPhase_ = static_cast<int32_t>((wrapPhase_ + passed) % alignment_);
    }
}

// Needs position_ below size_, or a piece would be empty and the loop would not end. Data longer
// than the buffer goes round more than once, and later bytes overwrite earlier ones.
void IBuffer::StoreWrapping(const uint8_t* bytes, int64_t length) {
    while (length > 0) {
        int64_t piece = std::min<int64_t>(length, size_ - position_);
        std::memcpy(data_ + position_, bytes, static_cast<size_t>(piece));
        bytes += piece;
        length -= piece;
        position_ = static_cast<int32_t>(position_ + piece);
        RaiseUsedSize(position_);
        if (position_ == size_) {
            position_ = 0;
            wrapPhase_ = (wrapPhase_ + size_) % alignment_;
        }
    }
}

// Copies to an offset without moving the position. With size 8, offset 6 and 4 bytes, two go to 6
// and 7 and two to 0 and 1. Callers make sure the offset is inside the buffer.
void IBuffer::StoreAt(int64_t offset, const uint8_t* bytes, int64_t length) {
    RaiseUsedSize(offset + length);
    while (length > 0) {
        int64_t piece = std::min<int64_t>(length, size_ - offset);
        std::memcpy(data_ + offset, bytes, static_cast<size_t>(piece));
        bytes += piece;
        length -= piece;
        offset = 0;
    }
}

void IBuffer::LoadWrapping(int64_t offset, uint8_t* out, int64_t length) const {
    while (length > 0) {
        int64_t piece = std::min<int64_t>(length, size_ - offset);
        std::memcpy(out, data_ + offset, static_cast<size_t>(piece));
        out += piece;
        length -= piece;
        offset = 0;
    }
}

// Doubles from the current size, or from 1 when empty: size 0 and end 5 give 8. The sum runs in 64
// bits and is capped at kMaxSize, which still covers the end tested above.
bool IBuffer::GrowToFit(int64_t end) {
    if (end > kMaxSize) return false;
    int64_t newSize = std::max<int64_t>(size_, 1);
    while (newSize < end)
        newSize *= 2;
    Resize(static_cast<int32_t>(std::min(newSize, kMaxSize)));
    return true;
}

// Returns 0 on success, -1 for a type or value that cannot be written and -2 when there is no
// room.
int IBuffer::WriteAnyCase(int32_t type, const BufferValue& value) {
    if (kind_ == buffer_fast) return WriteFast(type, value);
    AlignPosition();
    if (position_ >= size_ && kind_ != buffer_grow) return -2;
    if (!Buffer_IsKnownType(type)) return -1;
    if (Buffer_IsTextType(type)) {
        if (value.kind != BufferValueKind::Text || value.text.data() == nullptr) return -1;
        return WriteText(type, value.text);
    }
    BufferEncoded encoded = BufferCodec_Encode(type, value);
    if (encoded.length < 0) return -1;
    int64_t end = int64_t{position_} + encoded.length;
    // A grow buffer whose position lies past its size also comes here. At size 4 and position 10,
    // one byte needs end 11, so the size becomes 16 and bytes 4 to 9 read as zero.
    if (end > size_) {
        if (kind_ == buffer_wrap) {
            StoreWrapping(reinterpret_cast<const uint8_t*>(&encoded.bits), encoded.length);
            return 0;
        }
        if (kind_ != buffer_grow || !GrowToFit(end)) return -2;
    }
    BufferCodec_Store(data_ + position_, encoded.bits, encoded.length);
    position_ = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return 0;
}

int IBuffer::WriteText(int32_t type, std::string_view text) {
    static const uint8_t kTerminator = 0;
    const bool terminated = type == buffer_string;
    // Only buffer_string gets a closing zero byte; the other text type stores the bare characters.
    int64_t end = int64_t{position_} + static_cast<int64_t>(text.size()) + (terminated ? 1 : 0);
    if (end > size_ && kind_ == buffer_grow) {
        // Growing moves the bytes: a text read from this very buffer is copied first.
        auto* first = reinterpret_cast<const uint8_t*>(text.data());
        // The copy lies outside the buffer, so the nested call skips this branch and goes on to
        // grow.
        if (first < data_ + size_ && first + text.size() > data_) {
            std::string copy(text);
            return WriteText(type, copy);
        }
        if (!GrowToFit(end)) return -2;
    } else if (end > size_ && kind_ != buffer_wrap) {
        return -2;
    }
    auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (kind_ == buffer_wrap) {
        StoreWrapping(bytes, static_cast<int64_t>(text.size()));
        if (terminated) StoreWrapping(&kTerminator, 1);
        return 0;
    }
    std::memcpy(data_ + position_, bytes, text.size());
    if (terminated) data_[end - 1] = 0;
    position_ = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return 0;
}

int IBuffer::ReadAnyCase(int32_t type, BufferValue& result) {
    // A known starting value, so an unknown type leaves 0 behind. Reading past the end gives -3
    // instead, together with the return code -1.
    result.kind = BufferValueKind::Real;
    result.real = 0.0;
    if (kind_ == buffer_fast) return ReadFast(type, result);
    AlignPosition();
    if (position_ >= size_) {
        result = BufferValue::FromReal(-3.0);
        return -1;
    }
    if (Buffer_IsTextType(type)) {
        const uint8_t* start = data_ + position_;
        size_t available = static_cast<size_t>(size_ - position_);
        // The text ends at the first zero byte or, without one, at the end of the buffer. The
        // position then skips the zero too: "ab" read at position 5 leaves it at 8.
        const void* zero = std::memchr(start, 0, available);
        size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - start) : available;
        result = BufferValue::FromText(std::string_view(reinterpret_cast<const char*>(start), length));
        position_ = ClampToInt32(int64_t{position_} + static_cast<int64_t>(length) + 1);
        return 0;
    }
    if (!Buffer_IsKnownType(type)) return -1;
    int32_t length = Buffer_SizeOfType(type);
    uint64_t bits = 0;
    if (kind_ == buffer_wrap) {
        LoadWrapping(position_, reinterpret_cast<uint8_t*>(&bits), length);
        int64_t end = int64_t{position_} + length;
        // With size 10, position 8 and a length of 4, the end is 12, so one lap of 10 is taken off
        // and the position becomes 2.
        int64_t passed = end / size_ * size_;
        position_ = static_cast<int32_t>(end - passed);
        wrapPhase_ = static_cast<int32_t>((wrapPhase_ + passed) % alignment_);
    } else {
        if (int64_t{position_} + length > size_) {
            result = BufferValue::FromReal(-3.0);
            return -1;
        }
        bits = BufferCodec_Load(data_ + position_, length);
        position_ += length;
    }
    BufferCodec_Decode(type, bits, result);
    return 0;
}

// Refused offsets and types leave the result as the caller set it, which F_BufferPeek uses to
// notice them.
void IBuffer::Peek(int32_t offset, int32_t type, BufferValue& result) const {
    if (kind_ == buffer_fast) return PeekFast(offset, type, result);
    if (offset < 0 || !Buffer_IsKnownType(type)) return;
    int32_t length = Buffer_SizeOfType(type);
    if (kind_ == buffer_wrap) {
        if (size_ == 0) return;
        // After this the read may run over the end, and LoadWrapping continues it at byte 0. In
        // the other kinds the range test keeps it in one piece.
        offset %= size_;
    } else if (offset > size_ - length) {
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
    if (kind_ == buffer_fast) return PokeFast(offset, type, value);
    if (offset < 0 || !Buffer_IsKnownType(type)) return;
    const uint8_t* bytes;
    int64_t length;
    BufferEncoded encoded = BufferCodec_Encode(type, value);
    std::string text;
    if (Buffer_IsTextType(type)) {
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
    if (kind_ == buffer_wrap) {
        if (size_ == 0) return;
        offset %= size_;
    } else if (offset > size_ - length) {
        return;
    }
    StoreAt(offset, bytes, length);
}

// Returns the new position. An unknown base changes nothing. Seeking from the start has no upper
// limit, and seeking from the end counts backwards: with size 10, offset 3 gives 7, and 20 gives
// 0.
int32_t IBuffer::Seek(int32_t base, int32_t offset) {
    switch (base) {
    case buffer_seek_start:
        position_ = std::max(offset, 0);
        wrapPhase_ = 0;
        break;
    case buffer_seek_relative: {
        int64_t target = int64_t{position_} + offset;
        if (kind_ == buffer_wrap && size_ > 0) {
            // Each lap keeps the phase continuous: a lap back removes the size from the stream.
            if (target < 0) {
                // Rounds up to the whole laps needed to reach zero or more. With size 10,
                // alignment 4, position 2 and offset -5, the target -3 takes one lap and becomes
                // 7, and the phase goes from 0 to (0 - 2 + 4) % 4 = 2.
                int64_t laps = (-target + size_ - 1) / size_;
                target += laps * size_;
                int64_t removed = laps % alignment_ * (size_ % alignment_) % alignment_;
                wrapPhase_ = static_cast<int32_t>((wrapPhase_ - removed + alignment_) % alignment_);
            }
            int64_t passed = target / size_ * size_;
            target -= passed;
            wrapPhase_ = static_cast<int32_t>((wrapPhase_ + passed) % alignment_);
        }
        position_ = ClampToInt32(target);
        break;
    }
    case buffer_seek_end:
        position_ = size_ - std::min(size_, std::max(offset, 0));
        wrapPhase_ = 0;
        break;
    default:
        break;
    }
    return position_;
}

// Moves the bytes to a new zeroed block, so pointers into the old one become invalid. A negative
// size is ignored. A position at or past the new end returns to 0: size 8 with position 6, resized
// to 4, starts again at 0.
void IBuffer::Resize(int32_t newSize) {
    if (newSize < 0) return;
    std::vector<uint8_t> block(static_cast<size_t>(newSize) + static_cast<size_t>(alignment_), 0);
    uint8_t* data = AlignedStart(block, alignment_);
    if (data_) std::memcpy(data, data_, static_cast<size_t>(std::min(size_, newSize)));
    // Swapping vectors keeps the addresses of their elements, so data still points into the block
    // now owned. The old bytes are released on return, after the copy.
    block_.swap(block);
    data_ = data;
    size_ = newSize;
    if (position_ >= newSize) {
        position_ = 0;
        wrapPhase_ = 0;
    }
    usedSize_ = std::min(newSize, std::max(usedSize_, position_));
}

int IBuffer::WriteBytes(int32_t type, const uint8_t* bytes, int32_t count) {
    if (type != buffer_u8) return -4;
    if (count < 0 || (count > 0 && bytes == nullptr)) return -2;
    int64_t end = int64_t{position_} + count;
    if (end > size_) {
        if (kind_ != buffer_grow || end > kMaxSize) return -2;
        // Grows to twice the size or to the end, whichever is larger: from 100, end 130 gives 200
        // and end 500 gives 500.
        Resize(static_cast<int32_t>(std::min(std::max<int64_t>(2 * int64_t{size_}, end), kMaxSize)));
    }
    if (count > 0) std::memcpy(data_ + position_, bytes, static_cast<size_t>(count));
    position_ = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return 0;
}

// Returns the number of bytes stored, 0 when nothing could be. A grow buffer is enlarged to
// exactly the end needed, and a wrap buffer takes everything. Other kinds cut the data: size 8 at
// position 6 takes 2 of 4 bytes.
int32_t IBuffer::WriteRaw(const void* bytes, int32_t elementSize, int32_t count) {
    if (elementSize <= 0 || count <= 0 || bytes == nullptr) return 0;
    int64_t length = int64_t{elementSize} * count;
    auto* source = static_cast<const uint8_t*>(bytes);
    if (kind_ == buffer_wrap) {
        if (size_ == 0 || length > kMaxSize) return 0;
        // StoreWrapping needs a position inside the buffer, and a seek from the start may have set
        // a larger one.
        position_ %= size_;
        StoreWrapping(source, length);
        return static_cast<int32_t>(length);
    }
    int64_t end = int64_t{position_} + length;
    if (kind_ == buffer_grow) {
        if (end > kMaxSize) return 0;
        if (end > size_) Resize(static_cast<int32_t>(end));
    } else {
        if (position_ >= size_) return 0;
        end = std::min<int64_t>(end, size_);
        length = end - position_;
    }
    std::memcpy(data_ + position_, source, static_cast<size_t>(length));
    position_ = static_cast<int32_t>(end);
    RaiseUsedSize(end);
    return static_cast<int32_t>(length);
}

int32_t IBuffer::ReadRaw(void* destination, int32_t elementSize, int32_t count) {
    if (elementSize <= 0 || count <= 0 || destination == nullptr || size_ == 0) return 0;
    int64_t length = int64_t{elementSize} * count;
    auto* out = static_cast<uint8_t*>(destination);
    if (kind_ == buffer_wrap) {
        if (length > kMaxSize) return 0;
        position_ %= size_;
        LoadWrapping(position_, out, length);
        position_ = static_cast<int32_t>((position_ + length) % size_);
        return static_cast<int32_t>(length);
    }
    if (position_ >= size_) return 0;
    // Near the end the read is short, and the returned byte count tells the caller so.
    length = std::min<int64_t>(length, size_ - position_);
    std::memcpy(out, data_ + position_, static_cast<size_t>(length));
    position_ = static_cast<int32_t>(position_ + length);
    return static_cast<int32_t>(length);
}

// A null pointer is written as a text holding the single byte 4, which keeps it distinct from an
// empty text.
int IBuffer::WriteString(const char* text) {
    return Write(buffer_string,
                 BufferValue::FromText(text ? std::string_view(text) : std::string_view("\x04")));
}

std::optional<std::string> IBuffer::ReadString() {
    BufferValue value;
    if (Read(buffer_string, value) != 0 || value.kind != BufferValueKind::Text) return std::nullopt;
    // Copied out, because the value's text may lie in the buffer's bytes, which later writes can
    // change or move. An empty text is a valid result, apart from nullopt.
    return std::string(value.text);
}

} // namespace vornak
