#include "engine/data/script_chunks.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/code_ids.h"

namespace vornak {

std::vector<std::optional<ScriptRecord>> ReadScripts(const ChunkReader& chunk, uint32_t codeCount) {
    using namespace script_layout;
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "script count");
    std::vector<std::optional<ScriptRecord>> scripts(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at =
            chunk.RecordOffset(b + 4 + 4 * static_cast<size_t>(i), kRecordSize, "script offset");
        if (at == 0) continue;
        scripts[i] = ScriptRecord{chunk.String(at + kName, "script name"),
                                  ReadCodeId(chunk, at + kCodeId, codeCount, true)};
    }
    return scripts;
}

std::vector<int32_t> ReadCodeIdList(const ChunkReader& chunk, uint32_t codeCount) {
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "code id count");
    std::vector<int32_t> ids(count);
    for (uint32_t i = 0; i < count; ++i)
        ids[i] = ReadCodeId(chunk, b + 4 + 4 * static_cast<size_t>(i), codeCount, false);
    return ids;
}

} // namespace vornak
