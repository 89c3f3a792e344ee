#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

class ChunkReader;

/// The action lists through which object events and timeline moments name their code: an
/// action count (not read), the offset of the first action record, and in that record the
/// code id. Further actions are not read. Shared by reader and writer.
namespace action_layout {
inline constexpr uint32_t kListCount = 0;
inline constexpr uint32_t kListFirst = 4;
inline constexpr uint32_t kListSize = 8;
inline constexpr uint32_t kActionCodeId = 32;
inline constexpr uint32_t kActionSize = 36;
} // namespace action_layout

/// The code id at `at`: -1 ("no code") when `noneAllowed`, otherwise a code entry below
/// `codeCount`. Differs from the script: any other value throws DataError; there an
/// out-of-range id becomes code that does nothing.
int32_t ReadCodeId(const ChunkReader& chunk, size_t at, uint32_t codeCount, bool noneAllowed);

/// The code id of the first action of the action list at `at` (which lies inside a checked
/// record); -1 when the list names no action record.
int32_t ReadFirstActionCode(const ChunkReader& chunk, size_t at, uint32_t codeCount);

} // namespace vornak
