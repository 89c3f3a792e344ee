#pragma once

#include <cstdint>
#include <memory>
#include <span>

/// The process-wide table of shader records. The shader chunk's reader empties it, appends one
/// record per entry in the chunk's order and hands each record to its compile step; the shader
/// built-ins and the draw code then reach a shader by its slot (the handle scripts hold). The
/// texts and blocks a record points to live in the loaded game data and are never freed with
/// it. Main thread only.
namespace vornak {

/// A data block of the game data together with the size word the entry gives for it.
struct ShaderSizedData {
    const std::uint8_t* data = nullptr;
    std::int32_t size = 0;
};

/// The eighteen stage values of an entry in their order: eight stage blocks, four sized pairs,
/// two extra blocks. Pointers are already converted from offsets (0 became null); sizes are the
/// entry's words unchanged.
struct ShaderStageValues {
    const std::uint8_t* stages[8] = {};
    ShaderSizedData pairs[4] = {};
    const std::uint8_t* extra[2] = {};
};

/// One shader record.
struct CShader {
    explicit CShader(const ShaderStageValues& values);

    std::int32_t index = -1;
    const char* name = nullptr;
    std::int32_t type = 1;
    /// Stages 7 and 8 are the vertex and pixel programs; with only one present it is an error text.
    const std::uint8_t* stageData[8] = {};
    const std::uint8_t* pairData[4] = {};
    const std::uint8_t* extraData[2] = {};
    std::int32_t pairSize[4] = {};
    /// Null while the shader is compiled (shader_is_compiled answers true exactly then).
    const char* errorText = nullptr;
    bool errorInPixelStage = false;
    std::int32_t attributeCount = 0;
    /// Owned by the record; the texts belong to the game data.
    std::unique_ptr<const char*[]> attributeNames;
    std::int32_t compiledIndex = -1;
    /// Written by a successful compile step; -1 (no handle) until then.
    std::int32_t baseTextureSampler = -1;
    std::int32_t matricesHandle = -1;
    std::int32_t lightsDirectionHandle = -1;
    std::int32_t lightsPosRangeHandle = -1;
    std::int32_t lightsColourHandle = -1;
    std::int32_t ambientColourHandle = -1;
    std::int32_t lightingEnabledHandle = -1;
};

/// Appends a record for `name` and `type` and returns it (it is also the last slot). The table
/// grows by exactly one slot. Each attribute offset becomes a pointer into `gameData`; an offset
/// of 0, or one that lies outside the game data, becomes null. Running out of memory ends the
/// process.
CShader* Shader_Add(std::span<const std::uint8_t> gameData, const char* name, std::int32_t type,
                    const ShaderStageValues& values, std::span<const std::uint32_t> attributeOffsets);

/// Frees every record; the count becomes 0 and the slot array stays for the next appends.
void ShaderTable_Clear();
std::int32_t ShaderTable_Count();
/// The record in `index`, or null outside the table.
CShader* ShaderTable_Get(std::int32_t index);

} // namespace vornak
