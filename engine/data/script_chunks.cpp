#include "engine/data/script_chunks.h"

#include "engine/data/chunk_reader.h"

#include <string>

namespace vornak {

using namespace script_layout;

namespace {

int32_t CodeId(const ChunkReader& chunk, size_t at, uint32_t codeCount, bool noneAllowed) {
    const int32_t id = chunk.I32(at, "code id");
    if ((id == -1 && noneAllowed) || (id >= 0 && static_cast<uint32_t>(id) < codeCount)) return id;
    chunk.Fail(at, "code id " + std::to_string(id) + " names no code entry (the file has " +
                       std::to_string(codeCount) + ")");
}

} // namespace

std::vector<std::optional<ScriptRecord>> ReadScripts(const ChunkReader& chunk, uint32_t codeCount) {
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "script count");
    std::vector<std::optional<ScriptRecord>> scripts(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = chunk.RecordOffset(b + 4 + 4 * static_cast<size_t>(i), kRecordSize, "script offset");
        if (at == 0) continue;
        scripts[i] = ScriptRecord{chunk.String(at + kName, "script name"), CodeId(chunk, at + kCodeId, codeCount, true)};
    }
    return scripts;
}

std::vector<int32_t> ReadCodeIdList(const ChunkReader& chunk, uint32_t codeCount) {
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "code id count");
    std::vector<int32_t> ids(count);
    for (uint32_t i = 0; i < count; ++i) ids[i] = CodeId(chunk, b + 4 + 4 * static_cast<size_t>(i), codeCount, false);
    return ids;
}

} // namespace vornak
