/*
 * Builds the game's shaders, keeps track of the selected one and passes uniform and texture stage
 * changes to the device. A record in the shader table finds its device program through
 * compiledIndex, a position in g_programs.compiled, or carries an error text if the build failed;
 * Compiled tests both. Shader_CompileAll clears the previous set and fills the table and the
 * programs from the game data. Changes that affect drawing flush the vertex batch first, so
 * primitives already queued are drawn with the state they were submitted under.
 */
#include "engine/gfx/shaders/shader_programs.h"

#include "engine/core/report/console.h"
#include "engine/core/report/error_context.h"
#include "engine/core/report/error_report.h"
#include "engine/data/game_data.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/shaders/shader_table.h"

#include <string>
#include <vector>

namespace vornak {
namespace {

/// A built shader and the sampler names given stages, stage s at s - 1.
struct CompiledShader {
    gpu::ShaderHandle handle;
    std::vector<std::string> samplers;
};

struct ShaderPrograms {
    std::vector<CompiledShader> compiled;
    /// The error texts, by shader index (the records point at them).
    std::vector<std::string> errors;
    // An index into the shader table, not into compiled; -1 while no game shader is selected.
    int32_t current = -1;
};

ShaderPrograms g_programs;

const uint8_t* TextPointer(std::string_view text) {
    return text.empty() ? nullptr : reinterpret_cast<const uint8_t*>(text.data());
}

// Offset 0 stands for no block, and an offset at or past the end also gives null. In a block of
// 100 bytes, 99 points at the last byte and 100 gives null.
const uint8_t* BlockPointer(std::span<const uint8_t> block, uint32_t offset) {
    return offset != 0 && offset < block.size() ? block.data() + offset : nullptr;
}

/// The stage values of a record: the six texts, then the two blobs, the pairs and the extra blocks.
ShaderStageValues StageValues(const ShaderRecord& record, std::span<const uint8_t> block) {
    ShaderStageValues values;
    for (size_t i = 0; i < ShaderRecord::kTextCount; ++i)
        values.stages[i] = TextPointer(record.texts[i]);
    values.stages[6] = BlockPointer(block, record.vertexBlob);
    values.stages[7] = BlockPointer(block, record.pixelBlob);
    // The pairs lie flat, an offset followed by its number, so pair 1 is read from entries 2 and
    // 3.
    for (size_t pair = 0; pair < 4; ++pair)
        values.pairs[pair] = {BlockPointer(block, record.blobPairs[pair * 2]),
                              static_cast<int32_t>(record.blobPairs[pair * 2 + 1])};
    for (size_t i = 0; i < 2; ++i)
        values.extra[i] = BlockPointer(block, record.moreBlobs[i]);
    return values;
}

// Turns the attribute names back into offsets: a name whose text lies in the block gives its
// distance from the block's start, another gives 0. A name outside still takes an entry, so the
// offsets stay in step with the attributes.
std::vector<uint32_t> AttributeOffsets(const ShaderRecord& record, std::span<const uint8_t> block) {
    std::vector<uint32_t> offsets;
    for (std::string_view name : record.attributes) {
        const auto* text = reinterpret_cast<const uint8_t*>(name.data());
        const bool inside = text >= block.data() && text < block.data() + block.size();
        offsets.push_back(inside ? static_cast<uint32_t>(text - block.data()) : 0);
    }
    return offsets;
}

void SetError(CShader& shader, std::string text) {
    // The slots are by shader index, so a first failure at index 5 makes six of them.
    if (g_programs.errors.size() <= static_cast<size_t>(shader.index))
        g_programs.errors.resize(static_cast<size_t>(shader.index) + 1);
    std::string& stored = g_programs.errors[static_cast<size_t>(shader.index)];
    stored = std::move(text);
    shader.errorText = stored.c_str();
    shader.compiledIndex = -1;
}

// Null unless the index names a record with no error and a built program. The pointer aims into a
// vector that Shader_Compile appends to, so it must not be kept across a build.
const CompiledShader* Compiled(int32_t index) {
    const CShader* shader = ShaderTable_Get(index);
    if (shader == nullptr || shader->errorText != nullptr || shader->compiledIndex < 0) return nullptr;
    return &g_programs.compiled[static_cast<size_t>(shader->compiledIndex)];
}

/// The error report of a shader that did not build, headed by the stage that failed. It does not
/// end the game: the shader stays uncompiled (`shader_is_compiled` answers false) and the game
/// may draw without it.
void ReportCompileError(const CShader& shader) {
    ErrorEventContext& context = Error_EventContext();
    // The context is shared with other error reports, so it is put back once this one has been
    // shown.
    const ErrorEventContext saved = context;
    context.eventType = kEventTypeShaderCompilation;
    context.shaderName = shader.name;
    context.fragmentStageFailed = shader.errorInPixelStage;
    // Differs from the script: the report does not end the game; the shader stays uncompiled
    // and the game may draw without it.
    Error_ShowFatal(shader.errorText, false);
    context = saved;
}

/// The handles the draw code sets on a built shader: its base texture, matrices and lights.
void FindEngineUniforms(const gpu::GpuDevice& device, gpu::ShaderHandle built, CShader& shader) {
    shader.baseTextureSampler = device.ShaderUniformLocation(built, "tx_BaseTexture");
    shader.matricesHandle = device.ShaderUniformLocation(built, "tx_Matrices");
    shader.lightsDirectionHandle = device.ShaderUniformLocation(built, "tx_Lights_Direction");
    shader.lightsPosRangeHandle = device.ShaderUniformLocation(built, "tx_Lights_PosRange");
    shader.lightsColourHandle = device.ShaderUniformLocation(built, "tx_Lights_Colour");
    shader.ambientColourHandle = device.ShaderUniformLocation(built, "tx_AmbientColour");
    shader.lightingEnabledHandle = device.ShaderUniformLocation(built, "tx_LightingEnabled");
}

// Clears the selection along with the programs, since its index would otherwise name a shader that
// is gone. Without a device the handles are dropped with no call.
void DestroyCompiled() {
    gpu::GpuDevice* device = GR_Device();
    for (const CompiledShader& compiled : g_programs.compiled)
        if (device != nullptr && compiled.handle) (void)device->DestroyShader(compiled.handle);
    g_programs.compiled.clear();
    g_programs.current = -1;
}

} // namespace

bool Shader_Compile(CShader& shader, std::string_view vertex, std::string_view fragment) {
    gpu::GpuDevice* device = GR_Device();
    PlatformResult<gpu::ShaderHandle> built = PlatformStatus::Failure("");
    // With no device or with either source empty, nothing is sent to the device and the result
    // stays a failure.
    if (device != nullptr && !vertex.empty() && !fragment.empty())
        built = device->CreateShader({vertex, fragment});
    if (built) {
        FindEngineUniforms(*device, built.Value(), shader);
        // The size before the push is the position the new entry gets: with three shaders built,
        // the fourth gets 3.
        shader.compiledIndex = static_cast<int32_t>(g_programs.compiled.size());
        g_programs.compiled.push_back({built.Value(), {}});
        return true;
    }
    const std::string& log = built.Message();
    // A failure without a log only gets a console line and a stored error; one with a log is also
    // shown through ReportCompileError.
    if (log.empty()) {
        ReleaseConsole().Output(
            "Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n", shader.name);
        SetError(shader, "Invalid shader");
        return false;
    }
    ReleaseConsole().Output("Shader \"%s\" did not compile:\n%s\n", shader.name, log.c_str());
    // The log's opening word tells which stage failed. This has to be set before
    // ReportCompileError, which reads it.
    shader.errorInPixelStage = log.starts_with("Fragment");
    SetError(shader, log);
    ReportCompileError(shader);
    return false;
}

void Shader_CompileAll(const GameData& data) {
    // Drops the selection, programs, records and error texts of the previous set before new ones
    // are added.
    Shader_FreeAll();
    for (const std::optional<ShaderRecord>& record : data.resources.shaders) {
        // An empty slot still takes its index, so later shaders keep theirs.
        static const ShaderRecord kEmpty;
        const ShaderRecord& entry = record ? *record : kEmpty;
        const std::vector<uint32_t> attributes = AttributeOffsets(entry, data.block);
        // The record points at its name in the game data, which outlives the table.
        CShader* shader = Shader_Add(data.block, entry.name.data(), static_cast<int32_t>(entry.type),
                                     StageValues(entry, data.block), attributes);
        // The console messages print the name with %s, which needs a pointer that is not null.
        if (shader->name == nullptr) shader->name = "";
        Shader_Compile(*shader, entry.VertexSource(), entry.FragmentSource());
    }
}

void Shader_FreeAll() {
    // Deselects while the program still exists, because Shader_Reset flushes primitives that may
    // need it. Further down, the records are cleared before the error texts they point at.
    if (g_programs.current >= 0) Shader_Reset();
    DestroyCompiled();
    ShaderTable_Clear();
    g_programs.errors.clear();
}

bool Shader_IsCompiled(int32_t index) {
    return Compiled(index) != nullptr;
}

bool Shader_Set(int32_t index) {
    const CompiledShader* compiled = Compiled(index);
    gpu::GpuDevice* device = GR_Device();
    if (compiled == nullptr || device == nullptr) return false;
    // Selecting the same shader again must not flush, or it would split the batch for nothing.
    if (g_programs.current == index) return true;
    // Queued primitives belong to the old shader, so they are drawn before the device switches.
    // The current index changes only after that: the light uniforms set during the flush look up
    // Shader_Current, and would otherwise use the new shader's handles on the old program.
    VertexBatch_Flush();
    (void)device->SetShader(compiled->handle);
    g_programs.current = index;
    return true;
}

void Shader_Reset() {
    gpu::GpuDevice* device = GR_Device();
    // Without a device the selection is left as it is.
    if (g_programs.current < 0 || device == nullptr) return;
    VertexBatch_Flush();
    (void)device->SetShader({});
    g_programs.current = -1;
}

int32_t Shader_Current() {
    return g_programs.current;
}

// Unlike Shader_Reset, neither flushes nor tells the device. The next Shader_Set then goes through
// to the device even for the index that was selected before.
void Shader_ForgetSelection() {
    g_programs.current = -1;
}

// The shader has to be built but not selected; -1 if it is not built or there is no device.
int32_t Shader_UniformLocation(int32_t index, std::string_view name) {
    const CompiledShader* compiled = Compiled(index);
    gpu::GpuDevice* device = GR_Device();
    if (compiled == nullptr || device == nullptr) return -1;
    return device->ShaderUniformLocation(compiled->handle, name);
}

// Gives a sampler its texture stage, counting from 1 in the order names are first asked for. With
// two names recorded, a third gets stage 3, and asking for it again finds it in the list and
// returns 3 without touching the device.
int32_t Shader_SamplerStage(int32_t index, std::string_view name) {
    const CShader* shader = ShaderTable_Get(index);
    if (Compiled(index) == nullptr) return -1;
    CompiledShader& compiled = g_programs.compiled[static_cast<size_t>(shader->compiledIndex)];
    for (size_t i = 0; i < compiled.samplers.size(); ++i)
        if (compiled.samplers[i] == name) return static_cast<int32_t>(i) + 1;
    const int32_t location = Shader_UniformLocation(index, name);
    const auto stage = static_cast<int32_t>(compiled.samplers.size()) + 1;
    // Tested before the name is recorded, so an unknown name does not use up a stage.
    if (location < 0 || stage >= gpu::kSamplerStages) return -1;
    compiled.samplers.emplace_back(name);
    // The sampler reads its stage from then on; the uniform is set with the shader in use.
    const int32_t previous = g_programs.current;
    // Shader_SetUniform writes to the selected shader, so this one is selected for the call and
    // the previous selection is restored after it. If it was selected already, both calls to
    // Shader_Set return early.
    Shader_Set(index);
    const int32_t unit[] = {stage};
    Shader_SetUniform(location, 1, unit);
    if (previous < 0)
        Shader_Reset();
    else
        Shader_Set(previous);
    return stage;
}

// Shared by both overloads. The values lie flat and components is the size of one: 32 floats with
// 4 components are eight vectors. With no shader selected it answers false and flushes nothing.
template <typename T> bool SetUniformValues(int32_t location, int32_t components, std::span<const T> values) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr || g_programs.current < 0) return false;
    // Primitives already batched were drawn with the old value.
    VertexBatch_Flush();
    return device->SetShaderUniform(location, components, values).Ok();
}

bool Shader_SetUniform(int32_t location, int32_t components, std::span<const float> values) {
    return SetUniformValues(location, components, values);
}

bool Shader_SetUniform(int32_t location, int32_t components, std::span<const int32_t> values) {
    return SetUniformValues(location, components, values);
}

bool Shader_SetStageTexture(int32_t stage, int32_t texture) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return false;
    const TextureRecord* record = Texture_Get(texture);
    // -1 is let through without a record, to set a stage to no texture; another id without a
    // record is refused before the flush.
    if (record == nullptr && texture != -1) return false;
    // Primitives already queued must still be drawn with the stage's old texture.
    VertexBatch_Flush();
    return device->SetStageTexture(stage, Texture_KeptDeviceHandle(texture)).Ok();
}

} // namespace vornak
