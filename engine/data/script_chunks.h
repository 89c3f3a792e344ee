#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// One script of the SCPT chunk: its name and the code id of its compiled function.
struct ScriptRecord {
    std::string_view name;
    int32_t codeId = -1;
    bool operator==(const ScriptRecord&) const = default;
};

/// The SCPT, GLOB and TXEN layouts, shared by reader and writer.
namespace script_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kCodeId = 4;
inline constexpr uint32_t kRecordSize = 8;
} // namespace script_layout

/// SCPT: an offset list of script records; an empty slot stays empty. Code ids must be -1
/// or below `codeCount`.
std::vector<std::optional<ScriptRecord>> ReadScripts(const ChunkReader& chunk, uint32_t codeCount);

/// GLOB and TXEN: a count, then that many code ids, each below `codeCount`.
std::vector<int32_t> ReadCodeIdList(const ChunkReader& chunk, uint32_t codeCount);

} // namespace vornak
