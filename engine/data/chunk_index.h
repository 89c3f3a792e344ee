#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vornak {

/// One non-empty chunk of the file: where its 8-byte frame and its body lie.
struct ChunkEntry {
    uint32_t tag = 0;
    uint32_t frameOffset = 0;
    uint32_t bodyOffset = 0;
    uint32_t bodySize = 0;
    uint32_t BodyEnd() const { return bodyOffset + bodySize; }
};

/// The chunks of a game-data file in file order. Differs from the script: building it checks the
/// whole container before any chunk is read (the magic, the length word against the file size,
/// every chunk frame against the end of the file, the tags, duplicates and the order rules), and
/// a fault fails the load; there a bad length word reports success with an empty game. Chunks
/// with an empty body are skipped, as both passes skip them.
class ChunkIndex {
  public:
    ChunkIndex() = default;

    /// Throws DataError naming the offset of the first fault.
    static ChunkIndex Build(std::span<const uint8_t> file);

    /// The chunk with this tag; for a header tag, whichever header the file has. Null when absent.
    const ChunkEntry* Find(uint32_t tag) const;
    const ChunkEntry* Header() const;
    const std::vector<ChunkEntry>& Chunks() const { return m_chunks; }

  private:
    std::vector<ChunkEntry> m_chunks;
};

} // namespace vornak
