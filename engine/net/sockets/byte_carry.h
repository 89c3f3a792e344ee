#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vornak {

/// The bytes of an incomplete packet or frame, kept until the rest arrives.
class ByteCarry {
  public:
    /// The bytes to work on: when the carry holds bytes, they followed by `bytes` (the carry is
    /// left empty); else `bytes` themselves. Valid until the next Join.
    std::span<const uint8_t> Join(std::span<const uint8_t> bytes) {
        if (m_kept.empty()) return bytes;
        m_kept.insert(m_kept.end(), bytes.begin(), bytes.end());
        m_work.swap(m_kept);
        m_kept.clear();
        return m_work;
    }
    /// Keeps `bytes` (which may lie in what Join answered) for the next Join.
    void Keep(std::span<const uint8_t> bytes) { m_kept.assign(bytes.begin(), bytes.end()); }
    bool Empty() const { return m_kept.empty(); }
    int32_t Fill() const { return static_cast<int32_t>(m_kept.size()); }

  private:
    std::vector<uint8_t> m_kept;
    std::vector<uint8_t> m_work;
};

} // namespace vornak
