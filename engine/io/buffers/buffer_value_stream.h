#pragma once

#include "engine/core/values/value_binary.h"
#include "engine/io/buffers/buffer.h"

namespace vornak {

/// The binary value form written into and read from a buffer through its typed operations, at
/// the buffer's position. The buffer is borrowed and must outlive the stream.
class BufferValueWriter final : public ValueBinaryWriter {
  public:
    explicit BufferValueWriter(IBuffer& buffer) : m_buffer(buffer) {}
    bool WriteS32(std::int32_t number) override;
    /// A bool as the s32 0 or 1.
    bool WriteBool(bool value) { return WriteS32(value ? 1 : 0); }
    bool WriteS16(std::int16_t number);
    bool WriteU32(std::uint32_t number);
    bool WriteF32(float number);
    bool WriteF64(double number) override;
    bool WriteU64(std::uint64_t number) override;
    bool WriteString(const char* text) override;

  private:
    IBuffer& m_buffer;
};

class BufferValueReader final : public ValueBinaryReader {
  public:
    explicit BufferValueReader(IBuffer& buffer) : m_buffer(buffer) {}
    /// Bytes between the position and the end of the buffer's data (0 outside the data).
    std::size_t Remaining() const override;
    bool ReadS32(std::int32_t* number) override;
    /// An s32 read as a bool: anything but 0 is true.
    bool ReadBool(bool* value) {
        std::int32_t word = 0;
        if (!ReadS32(&word)) return false;
        *value = word != 0;
        return true;
    }
    /// A record count that leaves room for `count` records of at least `recordBytes` each: a
    /// negative count, or one the bytes left cannot hold, fails.
    bool ReadCount(std::size_t recordBytes, std::int32_t* count) {
        return ReadS32(count) && *count >= 0 && static_cast<std::size_t>(*count) <= Remaining() / recordBytes;
    }
    bool ReadS16(std::int16_t* number);
    bool ReadU32(std::uint32_t* number);
    bool ReadF32(float* number);
    bool ReadF64(double* number) override;
    bool ReadU64(std::uint64_t* number) override;
    bool ReadString(std::string* text) override;

  private:
    /// One number of `type`; the position stays where it was when the read fails.
    bool ReadNumber(std::int32_t type, BufferValue* value);
    template <typename T> bool ReadAs(std::int32_t type, T* number);
    IBuffer& m_buffer;
};

} // namespace vornak
