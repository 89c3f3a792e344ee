/*
 * Keeps the shader records in one array of raw pointers that owns them; a record's position in the
 * array is the handle by which other code finds it. Appending may move the array, so a pointer to
 * a record stays good across appends while a pointer to a slot does not. Clearing deletes the
 * records, so no pointer or handle taken before it may be used afterwards.
 */
#include "engine/gfx/shaders/shader_table.h"

#include <algorithm>

#include "engine/core/memory/memory_manager.h"

namespace vornak {

namespace {

struct ShaderTableState {
    std::int32_t count = 0;
    CShader** slots = nullptr; ///< a memory-manager block of exactly `count` slots
};

ShaderTableState g_shaderTable;

} // namespace

CShader::CShader(const ShaderStageValues& values) {
    std::copy(std::begin(values.stages), std::end(values.stages), stageData);
    for (int pair = 0; pair < 4; ++pair) {
        pairData[pair] = values.pairs[pair].data;
        pairSize[pair] = values.pairs[pair].size;
    }
    std::copy(std::begin(values.extra), std::end(values.extra), extraData);
}

CShader* Shader_Add(std::span<const std::uint8_t> gameData, const char* name, std::int32_t type,
                    const ShaderStageValues& values, std::span<const std::uint32_t> attributeOffsets) {
    const std::int32_t slot = g_shaderTable.count;
    const std::size_t bytes = (static_cast<std::size_t>(slot) + 1) * sizeof(CShader*);
    auto* grown =
        static_cast<CShader**>(MemoryManager_Realloc(g_shaderTable.slots, bytes, __FILE__, __LINE__));
    // Never write into a table the manager could not grow.
    if (grown == nullptr) OutOfMemoryHandler(bytes);
    // Stored at once, because the reallocation may have moved the block and ended the old pointer.
    g_shaderTable.slots = grown;
    g_shaderTable.count = slot + 1;

    auto record = std::make_unique<CShader>(values);
    const std::size_t attributes = attributeOffsets.size();
    record->attributeCount = static_cast<std::int32_t>(attributes);
    record->attributeNames = std::make_unique<const char*[]>(attributes);
    for (std::size_t k = 0; k < attributes; ++k) {
        const std::uint32_t offset = attributeOffsets[k];
        record->attributeNames[k] = offset != 0 && offset < gameData.size()
                                        ? reinterpret_cast<const char*>(gameData.data() + offset)
                                        : nullptr;
    }
    record->index = slot;
    record->name = name;
    record->type = type;
    // Ownership passes from the unique_ptr to the table here; ShaderTable_Clear deletes the
    // record.
    grown[slot] = record.release();
    return grown[slot];
}

void ShaderTable_Clear() {
    for (std::int32_t slot = 0; slot < g_shaderTable.count; ++slot) {
        delete g_shaderTable.slots[slot];
        g_shaderTable.slots[slot] = nullptr;
    }
    g_shaderTable.count = 0;
}

std::int32_t ShaderTable_Count() {
    return g_shaderTable.count;
}

CShader* ShaderTable_Get(std::int32_t index) {
    // As unsigned, a negative index becomes huge (-1 is 4294967295), so one comparison rejects
    // both ends, and every index while the table is empty.
    if (static_cast<std::uint32_t>(index) >= static_cast<std::uint32_t>(g_shaderTable.count)) return nullptr;
    return g_shaderTable.slots[index];
}

} // namespace vornak
