#pragma once

#include "tools/pack/chunk_builder.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vornak::pack {

/// Lays chunks out into a game-data file: the "FORM" container, each chunk framed in the
/// order added, and the strings chunk holding every string the other chunks refer to.
class FileBuilder {
  public:
    void Add(ChunkBuilder chunk);

    /// Places the STRG chunk here. Its list starts with `listed`, in order (the string indices
    /// that bytecode uses), followed by every other string referred to, in order of first
    /// reference. Without this call, a file that refers to strings gets its STRG chunk last.
    void AddStrings(std::vector<std::string_view> listed = {});

    /// Throws PackError when an offset names a chunk the file does not have.
    std::vector<uint8_t> Build() const;

  private:
    std::vector<ChunkBuilder> m_chunks;
    std::optional<size_t> m_stringsAt;
    std::vector<std::string_view> m_listed;
};

} // namespace vornak::pack
