#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vornak {

/// The bytes of a game-data file, kept for the whole run. A file is mapped rather than read: its
/// pages come into memory as they are first read, so what a run never touches (the collision
/// masks and pictures of levels not played) costs it no memory. Writes (code patched at load)
/// stay private to the process. Move-only; the bytes do not move with it.
class GameBytes {
  public:
    GameBytes() = default;
    /// Bytes already in memory (tests and tools, which build their files there).
    explicit GameBytes(std::vector<uint8_t> bytes);
    GameBytes(GameBytes&& other) noexcept;
    GameBytes& operator=(GameBytes&& other) noexcept;
    GameBytes(const GameBytes&) = delete;
    GameBytes& operator=(const GameBytes&) = delete;
    ~GameBytes();

    /// Maps the file at `path` in place of what this held; an empty text on success, else the
    /// reason ("Unable to find game!!: <path>" when it does not open or holds no byte).
    std::string Map(const std::string& path);

    /// Lets the system drop the mapped pages of bytes [offset, offset + length), which must have
    /// been only read: they are read from the file again when next needed, so the bytes read the
    /// same and a const holder may forget them. Nothing for bytes in memory.
    void Forget(size_t offset, size_t length) const;
    /// Forget for a view of these bytes; nothing for bytes that lie elsewhere.
    void Forget(std::span<const uint8_t> view) const;

    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    operator std::span<const uint8_t>() const { return {m_data, m_size}; }

  private:
    void Release();

    std::vector<uint8_t> m_owned;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
};

} // namespace vornak
