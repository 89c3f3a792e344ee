/*
 * Reads the code ids by which other records refer to CODE entries, either directly or through the
 * first action of a list, and rejects ids outside the code list.
 */
#include "engine/data/code_ids.h"

#include "engine/data/chunk_reader.h"

#include <string>

namespace vornak {

int32_t ReadCodeId(const ChunkReader& chunk, size_t at, uint32_t codeCount, bool noneAllowed) {
    const int32_t id = chunk.I32(at, "code id");
    // With a `codeCount` of 10, ids 0 to 9 pass and 10 throws.
    if ((id == -1 && noneAllowed) || (id >= 0 && static_cast<uint32_t>(id) < codeCount)) return id;
    chunk.Fail(at, "code id " + std::to_string(id) + " names no code entry (the file has " +
                       std::to_string(codeCount) + ")");
}

int32_t ReadFirstActionCode(const ChunkReader& chunk, size_t at, uint32_t codeCount) {
    using namespace action_layout;
    const uint32_t action = chunk.RecordOffset(at + kListFirst, kActionSize, "action offset");
    if (action == 0) return -1;
    return ReadCodeId(chunk, action + kActionCodeId, codeCount, true);
}

} // namespace vornak
