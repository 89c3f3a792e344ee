#pragma once

#include "engine/io/buffers/buffer_codec.h"
#include "engine/io/buffers/buffer_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

/// A block of bytes with a read/write position, filled and read value by value. The kind decides
/// what happens at the end of the data (see BufferKind). Every operation checks its offsets and
/// lengths against the size: nothing is ever read or written outside the data.
///
/// A buffer has no lock; it belongs to the thread that uses it (the game thread for built-ins).
class IBuffer {
  public:
    /// Largest size a buffer takes, leaving room for the alignment in an int32 block size.
    static constexpr int64_t kMaxSize = INT32_MAX - 1024;

    /// `size` zeroed bytes, aligned to the smallest power of two at least `alignment` modulo 512
    /// (1 for 0 or 1). A negative size counts as 0.
    IBuffer(int32_t size, BufferKind kind, int32_t alignment);
    /// A buffer over caller bytes, not re-aligned, all of them counted as used. OnData keeps the
    /// bytes; over foreign data, `bytes` must outlive the buffer (or its first resize, which
    /// copies them).
    static std::unique_ptr<IBuffer> OnData(std::vector<uint8_t>&& bytes, BufferKind kind, int32_t alignment);
    static std::unique_ptr<IBuffer> OnForeignData(uint8_t* bytes, int32_t size, BufferKind kind,
                                                  int32_t alignment);
    /// Size 0, alignment 1, kind buffer_grow: what a load or a decode fills.
    static std::unique_ptr<IBuffer> Empty();

    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    /// Writes one value at the aligned position. 0 done; -1 unknown type or null text; -2 no room
    /// (the value is not written); -4 a type other than buffer_u8 in a buffer_fast buffer.
    int Write(int32_t type, const BufferValue& value) {
        // Inline for the common case: a number that fits in a buffer that neither wraps nor is fast.
        if (m_kind != buffer_wrap && m_kind != buffer_fast) {
            AlignPosition();
            BufferEncoded encoded = BufferCodec_Encode(type, value);
            int64_t end = int64_t{m_position} + encoded.length;
            if (encoded.length > 0 && end <= m_size) {
                BufferCodec_Store(m_data + m_position, encoded.bits, encoded.length);
                m_position = static_cast<int32_t>(end);
                if (end > m_usedSize) m_usedSize = static_cast<int32_t>(end);
                return 0;
            }
        }
        return WriteAnyCase(type, value);
    }
    /// Reads one value at the aligned position into `result`. 0 done; -1 failed (the result is
    /// the real -3 when the read ran past the end); in buffer_fast -2 at the end and -4 for a type
    /// other than buffer_u8.
    int Read(int32_t type, BufferValue& result) {
        if (m_kind != buffer_wrap && m_kind != buffer_fast) {
            AlignPosition();
            int32_t length = Buffer_SizeOfType(type); // 0 for the texts and unknown types
            if (length > 0 && int64_t{m_position} + length <= m_size) {
                BufferCodec_Decode(type, BufferCodec_Load(m_data + m_position, length), result);
                m_position += length;
                return 0;
            }
        }
        return ReadAnyCase(type, result);
    }
    /// Reads at `offset` without moving the position; out-of-range offsets leave `result` as it is.
    void Peek(int32_t offset, int32_t type, BufferValue& result) const;
    /// Writes at `offset` without moving the position or growing; out-of-range offsets do nothing.
    void Poke(int32_t offset, int32_t type, const BufferValue& value);
    /// Moves the position and returns it; never clamps it to the size.
    int32_t Seek(int32_t base, int32_t offset);
    /// Changes the size, keeping the bytes that still fit and zeroing new ones.
    void Resize(int32_t newSize);
    /// Copies `count` bytes (type must be buffer_u8, else -4) at the position, unaligned; grows a
    /// buffer_grow buffer, else -2 when they do not fit.
    int WriteBytes(int32_t type, const uint8_t* bytes, int32_t count);

    /// The file layer's raw access: writes or reads up to elementSize × count bytes at the
    /// position (grow buffers grow, wrap buffers wrap, others clip) and returns the bytes moved.
    int32_t WriteRaw(const void* bytes, int32_t elementSize, int32_t count);
    int32_t ReadRaw(void* destination, int32_t elementSize, int32_t count);
    /// Writes `text` as buffer_string; a null text writes the one-character text 04.
    int WriteString(const char* text);
    /// Reads a buffer_string; nothing when the read failed.
    std::optional<std::string> ReadString();

    // Range operations.

    /// Copies `count` bytes (-1: all) from `sourceOffset` of this buffer into `destination`,
    /// returning the end offset there, or -1 when refused.
    int64_t CopyTo(int32_t sourceOffset, int32_t count, IBuffer& destination, int32_t destinationOffset);
    /// Copies caller bytes in (grow buffers grow, wrap buffers wrap); false only for null bytes.
    bool CopyIn(const uint8_t* bytes, int32_t length, int32_t sourceOffset, int32_t count,
                int32_t destinationOffset);
    /// A copy of a range: without wrapping, clipped to the used size (size -1: up to it); with
    /// wrapping, taken modulo the size. Empty when nothing lies in range.
    std::vector<uint8_t> CopyRangeOut(int32_t offset, int32_t size, bool wraps) const;
    /// Writes copies of one value over a range (size -1: to the end); stride > 0 starts a copy
    /// every stride bytes, else at each multiple of the alignment. Gaps are zeroed on request.
    void Fill(int32_t offset, int32_t size, int32_t type, const BufferValue& value, int32_t stride,
              bool zeroGaps);
    /// Writes the used bytes of a range as the whole save-area file `name`.
    bool Save(std::string_view name, int32_t offset, int32_t size) const;
    /// Reads the file `name` (save area first, then the game folder) into this buffer.
    bool Load(std::string_view name, int32_t sourceOffset, int32_t count, int32_t destinationOffset);
    /// Digests of a range of the buffer's bytes (written or not), as lowercase hexadecimal;
    /// nothing for a buffer of size 0.
    std::optional<std::string> MD5(int32_t offset, int32_t size) const;
    std::optional<std::string> SHA1(int32_t offset, int32_t size) const;
    std::string Base64Encode(int32_t offset, int32_t size) const;
    /// Decodes `text` into the buffer at `destinationOffset`; false when it decodes to nothing.
    bool Base64Decode(std::string_view text, int32_t destinationOffset, int32_t count);
    /// zlib stream of the used bytes of a range; nothing when empty or on a zlib error.
    std::optional<std::vector<uint8_t>> Compress(int32_t offset, int32_t size) const;
    /// Inflates the used bytes from byte 0; nothing (and a debug line) on any zlib error.
    std::optional<std::vector<uint8_t>> Decompress() const;

    uint8_t* Data() { return m_data; }
    const uint8_t* Data() const { return m_data; }
    int32_t Size() const { return m_size; }
    int32_t Alignment() const { return m_alignment; }
    BufferKind Kind() const { return m_kind; }
    int32_t Position() const { return m_position; }
    int32_t UsedSize() const { return m_usedSize; }
    int32_t WrapPhase() const { return m_wrapPhase; }
    /// Pending asynchronous loads into this buffer; a buffer in use must not be deleted.
    int32_t& InUseCount() { return m_inUseCount; }
    /// Another user holds the buffer (a pending load, a sound playing its bytes).
    void AddRef() { ++m_inUseCount; }
    /// That user is done; going below zero is reported, as a release without a hold.
    void Release();

  private:
    IBuffer(BufferKind kind, int32_t alignment);
    /// Moves the position to the next multiple of the alignment in the stream (and back into a
    /// wrap buffer); nothing to do for unaligned buffers of the other kinds.
    void AlignPosition() {
        if (m_alignment > 1 || m_kind == buffer_wrap) AlignPositionSlow();
    }
    void AlignPositionSlow();
    /// Stores `length` bytes at the position, byte 0 following the last byte (buffer_wrap).
    void StoreWrapping(const uint8_t* bytes, int64_t length);
    void LoadWrapping(int64_t offset, uint8_t* out, int64_t length) const;
    void StoreAt(int64_t offset, const uint8_t* bytes, int64_t length);
    bool GrowToFit(int64_t end);
    void RaiseUsedSize(int64_t end);
    int WriteAnyCase(int32_t type, const BufferValue& value);
    int ReadAnyCase(int32_t type, BufferValue& result);
    int WriteText(int32_t type, std::string_view text);
    /// The copy core: `count` bytes (-1: all) of a source of `sourceLength` bytes go to
    /// `destinationOffset`, wrapping on either side as asked; a buffer_grow destination grows,
    /// a buffer_wrap destination wraps. Returns the end offset, or -1 when refused.
    int64_t CopyRangeIn(const uint8_t* source, int32_t sourceLength, int32_t sourceOffset, int32_t count,
                        int32_t destinationOffset, bool sourceWraps);

    int WriteFast(int32_t type, const BufferValue& value);
    int ReadFast(int32_t type, BufferValue& result);
    void PeekFast(int32_t offset, int32_t type, BufferValue& result) const;
    void PokeFast(int32_t offset, int32_t type, const BufferValue& value);

    template <typename Visit> void ForEachHashPiece(int32_t offset, int32_t size, Visit visit) const;

    std::vector<uint8_t> m_block; // owned bytes (empty over foreign data)
    uint8_t* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_alignment = 1;
    BufferKind m_kind = buffer_grow;
    int32_t m_position = 0;
    int32_t m_usedSize = 0;
    int32_t m_wrapPhase = 0;
    int32_t m_inUseCount = 0;
};

} // namespace vornak
