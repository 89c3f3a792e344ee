/*
 * Packs a small game with five shader entries, loads it and compiles the lot, then drives the
 * shaders through the script functions and judges them by a pixel. What the compile step prints is
 * captured once in SetUp, for the test of the error reports. The shapes drawn are plain green, so
 * green means the device's own shaders ran and another colour comes from a game shader. Shader
 * indices are positions in the packed list, and the tests rely on them.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_context.h"
#include "engine/core/strings/shared_string.h"
#include "engine/data/game_data.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "engine/gfx/draw/draw_pass_walk.h"
#include "engine/gfx/shaders/shader_builtins.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/shaders/shader_table.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/gfx/position_vertex_shader.h"
#include "tools/pack/game_description.h"
#include "tools/pack/json_description.h"

#include <memory>
#include <string>

namespace vornak::test {
namespace {

constexpr char kTint[] = R"(#version 330 core
uniform vec4 u_tint;
out vec4 o_colour;
void main() { o_colour = u_tint; }
)";
// The missing expression fails in the fragment stage, while the vertex stage it is paired with is
// valid, so the error has to be put down to the pixel stage.
constexpr char kBroken[] = R"(#version 330 core
out vec4 o_colour;
void main() { o_colour = ; }
)";
// Reads the second element of the array, so a test can tell whether the whole array arrived or
// just its start.
constexpr char kStage[] = R"(#version 330 core
uniform sampler2D u_extra;
uniform float u_scale[2];
out vec4 o_colour;
void main() { o_colour = texture(u_extra, vec2(0.5)) * u_scale[1]; }
)";

constexpr char kMagenta[] = R"(#version 330 core
out vec4 o_colour;
void main() { o_colour = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// The vertex stage goes in text 0 and the fragment stage in text 1; the vertex stage is the same
// for all of them.
ShaderRecord Shader(std::string_view name, std::string_view fragment) {
    ShaderRecord record;
    record.name = name;
    record.type = 1;
    record.texts[0] = kPositionVertexShader;
    record.texts[1] = fragment;
    return record;
}

/// Shaders 0 "sh_tint" (draws its vec4 uniform u_tint), 1 "sh_broken" (a syntax error),
/// 2 empty, 3 "sh_stage" (texture stage u_extra times u_scale[1]), 4 "sh_magenta".
std::unique_ptr<GameData> PackedShaders() {
    pack::GameDescription g = pack::ReadJsonDescription(
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Shaders"}})");
    // The empty entry still takes index 2, so the shaders after it are 3 and 4.
    g.resources.shaders = {Shader("sh_tint", kTint), Shader("sh_broken", kBroken), std::nullopt,
                           Shader("sh_stage", kStage), Shader("sh_magenta", kMagenta)};
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(pack::PackGame(g), nullptr, data);
    // An ASSERT can't be used in a function that returns a value; SetUp stops the test if the data
    // is null.
    EXPECT_TRUE(status.ok()) << status.error;
    return data;
}

class ShaderProgramsTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        m_data = PackedShaders();
        ASSERT_NE(m_data, nullptr);
        // Captures just the compile step, so the log holds its reports and nothing from other
        // tests.
        testing::internal::CaptureStdout();
        Shader_CompileAll(*m_data);
        m_log = testing::internal::GetCapturedStdout();
        Function_FreeTable();
        Builtins_RegisterGraphicsPrimitives();
        Builtins_RegisterShaders();
    }
    void TearDown() override {
        Function_FreeTable();
        Shader_FreeAll();
        // Drops the colour that DrawSquare set, along with the rest of the draw state.
        Draw_InitState();
        GfxTest::TearDown();
    }

    // Draws in green with whatever shader is current and reads a pixel inside the square, which
    // also forces the draw.
    Rgba DrawSquare() {
        CallBuiltin("draw_set_colour", {0x00FF00});
        CallBuiltin("draw_rectangle", {4, 4, 20, 20, 0});
        return PixelAt(10, 10);
    }

    std::unique_ptr<GameData> m_data;
    std::string m_log;
};

TEST_F(ShaderProgramsTest, RecordsEnterTheTableInOrderAndAFailureIsReportedByName) {
    ASSERT_EQ(ShaderTable_Count(), 5);
    struct Case {
        double index;
        const char* name;
        bool compiled;
    };
    const Case cases[] = {{0, "sh_tint", true},
                          {1, "sh_broken", false},
                          {2, "", false},
                          {3, "sh_stage", true},
                          {4, "sh_magenta", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(CallBuiltin("shader_get_name", {c.index})), c.name);
        // The empty entry answers like a failed one: it has a place in the table, an empty name
        // and counts as not compiled.
        EXPECT_EQ(CallBuiltin("shader_is_compiled", {c.index}).real(), c.compiled ? 1 : 0) << c.name;
    }
    const CShader* broken = ShaderTable_Get(1);
    ASSERT_NE(broken->errorText, nullptr);
    EXPECT_TRUE(broken->errorInPixelStage);
    EXPECT_THAT(m_log, ::testing::HasSubstr(
                           "Shader \"sh_broken\" did not compile:\nFragment shader failed to compile: "));
    EXPECT_THAT(m_log, ::testing::HasSubstr(broken->errorText)) << "the compiler's log is shown";
    // The failure is printed in two forms, a short line with the compiler's log and a full error
    // report; both must name the shader.
    EXPECT_THAT(m_log, ::testing::HasSubstr(
                           "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_broken\n\n\n"))
        << "the error report names the stage and the shader: " << m_log;
    EXPECT_EQ(Error_EventContext().eventType, 0) << "the report leaves the event context as it was";
    EXPECT_STREQ(ShaderTable_Get(2)->errorText, "Invalid shader");
    EXPECT_THAT(m_log, ::testing::HasSubstr(
                           "Invalid shader (is it marked as incompatible type for this target?) \"\":\n"));
}

TEST_F(ShaderProgramsTest, AUniformSetOnTheCurrentShaderColoursWhatItDraws) {
    EXPECT_TRUE(CallBuiltin("shader_set", {0}).real());
    EXPECT_EQ(CallBuiltin("shader_current").real(), 0);
    const Value tint = CallBuiltin("shader_get_uniform", {0, "u_tint"});
    ASSERT_GE(tint.real(), 0);
    // An unknown name gives -1, so a handle of 0 is a valid one.
    EXPECT_EQ(CallBuiltin("shader_get_uniform", {0, "u_missing"}).real(), -1);
    // The four numbers fill the vec4 and become the pixel directly: 0.5 x 255 is about 128. The
    // green set for the shape plays no part, as the shader doesn't read it.
    CallBuiltin("shader_set_uniform_f", {tint, 1, 0.5, 0, 1});
    EXPECT_TRUE(NearRgba(DrawSquare(), {255, 128, 0, 255}));
    CallBuiltin("shader_reset");
    EXPECT_EQ(CallBuiltin("shader_current").real(), -1);
    EXPECT_TRUE(NearRgba(DrawSquare(), {0, 255, 0, 255})) << "the device's own shaders again";
}

TEST_F(ShaderProgramsTest, AShaderThatDidNotCompileIsNeverSet) {
    EXPECT_FALSE(CallBuiltin("shader_set", {1}).real());
    // Beyond the end of the table, which has five entries; it is refused in the same way as a
    // shader that failed.
    EXPECT_FALSE(CallBuiltin("shader_set", {9}).real());
    EXPECT_EQ(CallBuiltin("shader_current").real(), -1);
    EXPECT_EQ(CallBuiltin("shader_get_uniform", {1, "o_colour"}).real(), -1);
    // The refused calls left the device's own shaders in use.
    EXPECT_TRUE(NearRgba(DrawSquare(), {0, 255, 0, 255}));
}

TEST_F(ShaderProgramsTest, SamplersReadTheTextureOfTheirStage) {
    const uint8_t blue[4] = {0, 0, 255, 255};
    const int32_t texture = Texture_Create(1, 1, blue);
    ASSERT_GE(texture, 0);
    const Value stage = CallBuiltin("shader_get_sampler_index", {3, "u_extra"});
    // The shader's one sampler gets stage 1 and not 0. Asking again must not hand out a further
    // stage.
    EXPECT_EQ(stage.real(), 1);
    EXPECT_EQ(CallBuiltin("shader_get_sampler_index", {3, "u_extra"}).real(), 1) << "the same stage again";
    CallBuiltin("shader_set", {3});
    CallBuiltin("texture_set_stage", {stage, texture});
    Value scale = CallBuiltin("shader_get_uniform", {3, "u_scale"});
    RValue array = RValue_MakeEmpty(KIND_UNDEFINED);
    for (int i = 0; i < 2; ++i) {
        // Element 0 is 0, so a shader that got the wrong element would draw nothing visible.
        RValue item = RValue_MakeReal(i == 0 ? 0.0 : 0.5);
        Array_SetValue(&array, &item, i);
    }
    // The shader gives (0, 0, 0.5, 0.5). Blending weighs that by its alpha: blue is 0.5 x 0.5 =
    // 0.25, or 64, and alpha 0.5 x 0.5 + 1 x 0.5 = 0.75, or 191.
    CallBuiltin("shader_set_uniform_f_array", {scale, Value::Adopt(array)});
    // Blue at half, alpha one half, blended normally over opaque black.
    EXPECT_TRUE(NearRgba(DrawSquare(), {0, 0, 64, 191}, 2));
    // The stage lets go of the texture before it is freed, so no later draw finds a dead texture
    // there.
    CallBuiltin("texture_set_stage", {stage, -1});
    CallBuiltin("shader_reset");
    Texture_Free(texture);
}

TEST_F(ShaderProgramsTest, ALayersShaderDrawsItsElementsOnly) {
    CRoom room;
    CLayer* layer = Layer_Create(&room, 0, "Shaded");
    auto* fill = LayerPool_Take<CLayerBackgroundElement>();
    fill->data.emplace();
    // Opaque green; the element has no sprite, so it fills the view with this colour.
    fill->data->blend = 0xFF00FF00;
    Layer_InsertElement(&room, layer, fill, true);
    struct Case {
        int32_t shader;
        Rgba drawn;
    };
    // A shader that did not compile leaves the layer to the device's own shaders.
    const Case cases[] = {{4, {255, 0, 255, 255}}, {1, {0, 255, 0, 255}}, {-1, {0, 255, 0, 255}}};
    // Each walk fills the view anew with an opaque colour, so no clearing is needed between the
    // cases. The last one, -1, is a layer with no shader of its own.
    for (const Case& c : cases) {
        layer->shader = c.shader;
        DrawPass_Walk(room, EV_DRAW_NORMAL);
        EXPECT_EQ(PixelAt(30, 30), c.drawn) << "shader " << c.shader;
        EXPECT_EQ(Shader_Current(), -1) << "reset after the layer";
    }
    // The room is a local variable, so its layers and the element from the pool are given up
    // before it goes out of scope.
    Layer_ClearRoom(&room);
}

} // namespace
} // namespace vornak::test
