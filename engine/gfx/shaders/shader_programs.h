#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The shader records of the game data built for the graphics device, the shader drawing uses
/// (shader_set, layer shaders) and its uniforms. A shader that does not build is reported by name
/// with the compiler's log on the release console and answers not compiled; drawing then keeps
/// the device's own shaders. Main thread only.
namespace vornak {

struct GameData;
struct CShader;

/// Frees the previous shaders, enters every shader record of the game data into the shader
/// table in order and builds each one (its GLSL vertex and fragment texts).
void Shader_CompileAll(const GameData& data);
/// The compile step of one record; false (with the record's error text set) when it fails.
bool Shader_Compile(CShader& shader, std::string_view vertex, std::string_view fragment);
/// Frees the device's shaders and empties the table (shutdown).
void Shader_FreeAll();

bool Shader_IsCompiled(int32_t index);
/// Draws with the compiled shader from the next primitive on; false (nothing changed) for a
/// shader that does not exist or did not compile.
bool Shader_Set(int32_t index);
/// Back to the device's own shaders.
void Shader_Reset();
/// The shader drawing uses, -1 for the device's own.
int32_t Shader_Current();
/// Forgets the selection after the device's states were reset behind it.
void Shader_ForgetSelection();

/// The uniform's location in the shader, -1 when it has none of that name.
int32_t Shader_UniformLocation(int32_t index, std::string_view name);
/// The texture stage (1 to 7) a sampler of the shader reads, given on first asking; -1 when the
/// shader has no such sampler or every stage is taken.
int32_t Shader_SamplerStage(int32_t index, std::string_view name);
/// Sets a uniform of the current shader: whole elements of `components` values. False when no
/// shader is set or the location or count is wrong.
bool Shader_SetUniform(int32_t location, int32_t components, std::span<const float> values);
bool Shader_SetUniform(int32_t location, int32_t components, std::span<const int32_t> values);
/// Lets shaders sample the engine texture (-1: none) on a stage.
bool Shader_SetStageTexture(int32_t stage, int32_t texture);

} // namespace vornak
