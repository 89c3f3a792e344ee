#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/values/value_binary.h"

/// The binary value form over plain memory, little-endian as buffers store it: for tests, tools
/// and code that keeps values outside a buffer.
namespace vornak {

class ValueByteWriter final : public ValueBinaryWriter {
  public:
    bool WriteS32(std::int32_t number) override;
    bool WriteF64(double number) override;
    bool WriteU64(std::uint64_t number) override;
    bool WriteString(const char* text) override;

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

  private:
    void Append(const void* data, std::size_t size);

    std::vector<std::uint8_t> m_bytes;
};

class ValueByteReader final : public ValueBinaryReader {
  public:
    explicit ValueByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Remaining() const override { return m_bytes.size() - m_position; }
    bool ReadS32(std::int32_t* number) override;
    bool ReadF64(double* number) override;
    bool ReadU64(std::uint64_t* number) override;
    bool ReadString(std::string* text) override;

  private:
    bool Take(void* out, std::size_t size);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

} // namespace vornak
