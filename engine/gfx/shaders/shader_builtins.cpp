/*
 * Connects the script's shader calls to the shader functions: a built-in unpacks its arguments,
 * makes the call and boxes the answer. The uniform setters write to whichever shader is selected
 * at that moment, so a script selects a shader first and passes locations it got for that same
 * shader. One template serves the vector setters and another the array setters, stamped out for
 * float and int in the table that Builtins_RegisterShaders adds.
 */
#include "engine/gfx/shaders/shader_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/shared_array.h"
#include "engine/gfx/device/texture_page_entry.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/shaders/shader_table.h"
#include "engine/gfx/textures/texture_builtins.h"

#include <array>
#include <vector>

namespace vornak {
namespace {

VORNAK_BUILTIN(shader_set) {
    const BuiltinArgs args(argc, argv);
    // False means the shader is not built or there is no device; the earlier selection then stays.
    result = RValue_MakeBool(Shader_Set(args.Int32(0)));
}
VORNAK_BUILTIN(shader_reset) {
    Shader_Reset();
}
VORNAK_BUILTIN(shader_current) {
    result = RValue_MakeReal(Shader_Current());
}
VORNAK_BUILTIN(shader_is_compiled) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Shader_IsCompiled(args.Int32(0)));
}
VORNAK_BUILTIN(shader_get_name) {
    const BuiltinArgs args(argc, argv);
    const CShader* shader = ShaderTable_Get(args.Int32(0));
    // The name comes from the record, so a shader that failed to compile still answers with it.
    Builtin_SetText(result, shader != nullptr ? shader->name : "<undefined>");
}
VORNAK_BUILTIN(shaders_are_supported) {
    result = RValue_MakeBool(true);
}
VORNAK_BUILTIN(shader_get_uniform) {
    const BuiltinArgs args(argc, argv);
    const int32_t shader = args.Int32(0);
    // The shader asked about need not be the selected one, but the setters will write to the
    // selected one.
    result = RValue_MakeReal(Shader_UniformLocation(shader, args.String(1)));
}
VORNAK_BUILTIN(shader_get_sampler_index) {
    const BuiltinArgs args(argc, argv);
    const int32_t shader = args.Int32(0);
    // More than a lookup: the first request for a name gives that sampler a stage, which later
    // requests get back.
    result = RValue_MakeReal(Shader_SamplerStage(shader, args.String(1)));
}

// Picks the argument reader at compile time, so one setter body serves both element types.
template <typename T> T ReadValue(const BuiltinArgs& args, int32_t index) {
    if constexpr (std::is_same_v<T, float>)
        return args.Float(index);
    else
        return args.Int32(index);
}

/// (location, one to four values): a float or int vector uniform of the current shader.
template <typename T, const char* Name> VORNAK_BUILTIN(SetUniformVector) {
    const BuiltinArgs args(argc, argv);
    // Registered with -1 in place of a fixed count, so the count is tested here: the location plus
    // 1 to 4 values makes 2 to 5.
    if (argc < 2 || argc > 5) {
        Code_RuntimeError("%s() - wrong number of arguments (a uniform and 1 to 4 values)", Name);
        return;
    }
    const int32_t location = args.Int32(0);
    std::array<T, 4> values{};
    for (int32_t i = 1; i < argc; ++i)
        values[static_cast<size_t>(i - 1)] = ReadValue<T>(args, i);
    // The number of values is the vector's size: (location, 0.5, 1.0) has argc 3, fills the first
    // two slots and sends 2 components.
    Shader_SetUniform(location, argc - 1, std::span<const T>(values.data(), static_cast<size_t>(argc - 1)));
}
// Named arrays, because a string literal cannot be a template argument; the error messages print
// them.
constexpr char kSetUniformF[] = "shader_set_uniform_f";
constexpr char kSetUniformI[] = "shader_set_uniform_i";

/// (location, array): a uniform array of single floats or ints, from the array's first row.
template <typename T, const char* Name> VORNAK_BUILTIN(SetUniformArray) {
    const BuiltinArgs args(argc, argv);
    const int32_t location = args.Int32(0);
    const RValue& array = args.Value(1);
    // The kind is tested before the array pointer is read, and the row count before row 0 is used
    // below.
    if (RValue_Kind(&array) != KIND_ARRAY || array.arr == nullptr || array.arr->rowCount < 1) {
        Code_RuntimeError("%s() - argument 2 is not an array", Name);
        return;
    }
    const ArrayRow& row = array.arr->rows[0];
    // Treating the row as an argument list converts its items by the same rules as values passed
    // directly.
    const BuiltinArgs items(row.length, row.items);
    std::vector<T> values(static_cast<size_t>(row.length));
    for (int32_t i = 0; i < row.length; ++i)
        values[static_cast<size_t>(i)] = ReadValue<T>(items, i);
    // One component per value: a row of 8 floats goes over as eight single floats, not as two
    // vectors of four.
    Shader_SetUniform(location, 1, std::span<const T>(values));
}
constexpr char kSetUniformFArray[] = "shader_set_uniform_f_array";
constexpr char kSetUniformIArray[] = "shader_set_uniform_i_array";

/// (stage, texture): the texture as a texture-page entry pointer, a texture id or -1.
VORNAK_BUILTIN(texture_set_stage) {
    const BuiltinArgs args(argc, argv);
    const int32_t stage = args.Int32(0);
    int32_t texture = -1;
    // A pointer that leads to no entry ends up as -1, the same as a script passing -1.
    if (args.Kind(1) == KIND_PTR) {
        const TexturePageEntry* entry = Entry_FromPointer(args.Value(1).ptr);
        texture = entry != nullptr ? entry->texture : -1;
    } else {
        texture = args.Int32(1);
    }
    Shader_SetStageTexture(stage, texture);
}

constexpr BuiltinEntry kShaderBuiltins[] = {
    {"shader_set", shader_set, 1},
    {"shader_reset", shader_reset, 0},
    {"shader_current", shader_current, 0},
    {"shader_is_compiled", shader_is_compiled, 1},
    {"shader_get_name", shader_get_name, 1},
    {"shaders_are_supported", shaders_are_supported, 0},
    {"shader_get_uniform", shader_get_uniform, 2},
    {"shader_get_sampler_index", shader_get_sampler_index, 2},
    {"shader_set_uniform_f", SetUniformVector<float, kSetUniformF>, -1},
    {"shader_set_uniform_i", SetUniformVector<int32_t, kSetUniformI>, -1},
    {"shader_set_uniform_f_array", SetUniformArray<float, kSetUniformFArray>, 2},
    {"shader_set_uniform_i_array", SetUniformArray<int32_t, kSetUniformIArray>, 2},
    {"texture_set_stage", texture_set_stage, 2},
};

} // namespace

void Builtins_RegisterShaders() {
    Builtins_AddAll(kShaderBuiltins);
}

} // namespace vornak
