/*
 * Lights small triangles through the script functions and compares one pixel with a value worked
 * out by hand. A test defines and enables lights, switches lighting on and calls SubmitLit, which
 * builds a vertex format and a buffer and submits it; reading the pixel finishes the drawing. The
 * last test reads the same lights from a game's own shader, through uniforms. Lights, render
 * states and the function table are global, so the fixture resets them after each test.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/gpu_state_builtins.h"
#include "engine/gfx/device/matrix_builtins.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "engine/gfx/lighting/light_builtins.h"
#include "engine/gfx/lighting/lights.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/shaders/shader_table.h"
#include "engine/gfx/vertices/vertex_buffer.h"
#include "engine/gfx/vertices/vertex_builtins.h"
#include "engine/gfx/vertices/vertex_format.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/gfx/position_vertex_shader.h"

#include <vector>

namespace vornak::test {
namespace {

// Serves for normals as well as for corners.
struct Vertex {
    float x, y, z;
};

/// Covers (20, 20) and (32, 26).
const std::vector<Vertex> kTriangle = {{8, 8, 0}, {56, 8, 0}, {8, 56, 0}};
/// Every corner 20 pixels from (32, 32): a light above that point is as far from each, so the
/// triangle takes one colour. Covers (32, 26).
const std::vector<Vertex> kRound = {{32, 12, 0}, {52, 32, 0}, {12, 32, 0}};

class LightingTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        // Registration starts from an empty table, whatever an earlier test left in it.
        Function_FreeTable();
        Builtins_RegisterLighting();
        Builtins_RegisterGraphicsPrimitives();
        Builtins_RegisterGpuState();
        Builtins_RegisterMatrix();
        Builtins_RegisterVertexBuffers();
        Builtins_RegisterVertexFormats();
    }
    void TearDown() override {
        GfxTest::TearDown();
        Shader_FreeAll();
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        // Leaves no per-draw callback behind for the tests that follow.
        VertexBatch_SetEachDraw(nullptr);
        Lights_Reset();
        RenderState_Reset();
        Function_FreeTable();
    }

    /// Submits the triangle as a buffer of 3-D positions, each with the normal and the colour.
    static void SubmitLit(const std::vector<Vertex>& corners, Vertex normal, double colour) {
        // The elements are declared in the order in which the loop below writes them for each
        // corner: position, normal, colour.
        CallBuiltin("vertex_format_begin");
        CallBuiltin("vertex_format_add_position_3d");
        CallBuiltin("vertex_format_add_normal");
        CallBuiltin("vertex_format_add_colour");
        const double format = CallBuiltin("vertex_format_end").real();
        // Buffer and format outlive this call; the caller or TearDown frees them.
        const double vb = CallBuiltin("vertex_create_buffer").real();
        CallBuiltin("vertex_begin", {vb, format});
        for (const Vertex& v : corners) {
            CallBuiltin("vertex_position_3d", {vb, v.x, v.y, v.z});
            CallBuiltin("vertex_normal", {vb, normal.x, normal.y, normal.z});
            CallBuiltin("vertex_colour", {vb, colour, 1});
        }
        CallBuiltin("vertex_end", {vb});
        CallBuiltin("vertex_submit", {vb, 4, -1});
    }
};

constexpr Vertex kFacingViewer{0, 0, -1};
constexpr double kWhite = 0xFFFFFF;

TEST_F(LightingTest, VerticesWithNormalsTakeTheAmbientAndEveryEnabledLight) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything.
        void (*lights)();
        const std::vector<Vertex>* corners;
        double colour;
        Rgba expected;
    };
    // Worked by hand: each channel of the vertex colour times the light reaching it (at most 1).
    const Case cases[] = {
        {"ambient alone: a quarter of white",
         [] { CallBuiltin("draw_light_define_ambient", {0x404040}); },
         &kTriangle,
         kWhite,
         {64, 64, 64, 255}},
        {"a red light head-on",
         [] {
             // Index, direction, colour, with red in the colour's lowest byte. The light runs
             // straight against the normal, so white keeps its red channel and loses the other
             // two.
             CallBuiltin("draw_light_define_direction", {0, 0, 0, 1, 0x0000FF});
             CallBuiltin("draw_light_enable", {0, 1});
         },
         &kTriangle,
         kWhite,
         {255, 0, 0, 255}},
        {"a white light at N.L 0.8 with ambient 32: (64, 128, 255) x 0.9255",
         [] {
             CallBuiltin("draw_light_define_ambient", {0x202020});
             // (0, 3, 4) has length 5 and is normalised, so N.L = 4 / 5 = 0.8. Ambient adds 32 /
             // 255 = 0.1255, which makes 0.9255: 64 becomes 59, 128 becomes 118 and 255 becomes
             // 236.
             CallBuiltin("draw_light_define_direction", {4, 0, 3, 4, kWhite});
             CallBuiltin("draw_light_enable", {4, 1});
         },
         &kTriangle,
         0xFF8040,
         {59, 118, 236, 255}},
        {"a light from behind adds nothing",
         [] {
             CallBuiltin("draw_light_define_ambient", {0x404040});
             // N.L is -1 here and counts as 0; it does not darken the ambient 64.
             CallBuiltin("draw_light_define_direction", {1, 0, 0, -1, kWhite});
             CallBuiltin("draw_light_enable", {1, 1});
         },
         &kTriangle,
         kWhite,
         {64, 64, 64, 255}},
        {"a light defined but not enabled adds nothing",
         [] {
             CallBuiltin("draw_light_define_ambient", {0x404040});
             CallBuiltin("draw_light_define_direction", {2, 0, 0, 1, kWhite});
         },
         &kTriangle,
         kWhite,
         {64, 64, 64, 255}},
        {"a red point light 25 away, range 100: N.L 0.6 x 0.75, plus ambient 64",
         [] {
             CallBuiltin("draw_light_define_ambient", {0x404040});
             // Index, position, range, colour. Each corner is 20 away in the plane and 15 in
             // depth, so 25 in all: N.L = 15 / 25 = 0.6 and the fall-off 1 - 25 / 100 = 0.75. Red
             // is 255 x 0.45 + 64 = 178.75, rounded to 179.
             CallBuiltin("draw_light_define_point", {7, 32, 32, -15, 100, 0x0000FF});
             CallBuiltin("draw_light_enable", {7, 1});
         },
         &kRound,
         kWhite,
         {179, 64, 64, 255}},
        {"a point light out of range adds nothing",
         [] {
             CallBuiltin("draw_light_define_ambient", {0x404040});
             // The range equals the distance of the corners, so the fall-off 1 - 25 / 25 is
             // exactly 0: the edge of the range already gets no light.
             CallBuiltin("draw_light_define_point", {7, 32, 32, -15, 25, kWhite});
             CallBuiltin("draw_light_enable", {7, 1});
         },
         &kRound,
         kWhite,
         {64, 64, 64, 255}},
        {"two lights add up and stop at full",
         [] {
             CallBuiltin("draw_light_define_ambient", {0x808080});
             // Red would be 128 + 255 and green 128 + 192, both cut to 255; blue gets nothing from
             // this light and stays at the ambient 128.
             CallBuiltin("draw_light_define_direction", {0, 0, 0, 1, 0x00C0FF});
             CallBuiltin("draw_light_enable", {0, 1});
         },
         &kTriangle,
         kWhite,
         {255, 255, 128, 255}},
    };
    for (const Case& c : cases) {
        // Without the reset, light 0 from the second case would still shine in the later ones. The
        // back buffer isn't cleared between cases, but both triangles cover the pixel read and are
        // opaque, so each case paints over the last.
        Lights_Reset();
        CallBuiltin("draw_set_lighting", {1});
        c.lights();
        SubmitLit(*c.corners, kFacingViewer, c.colour);
        EXPECT_EQ(PixelAt(32, 26), c.expected) << c.name;
        // SubmitLit makes a new buffer and format for each case; they go once the pixel has been
        // read.
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
    }
}

TEST_F(LightingTest, LightsFollowTheWorldMatrix) {
    // The triangle is moved 10 pixels right by the world matrix; a point light defined in the
    // world lights it as if its vertices were given there.
    CallBuiltin("draw_set_lighting", {1});
    // The light stands over the centre of the moved triangle, (32 + 10, 32), so the moved corners
    // are again 25 away from it. Taken from the unmoved corners the distances would differ and the
    // colour would not be even.
    CallBuiltin("draw_light_define_point", {0, 42, 32, -15, 100, 0x0000FF});
    CallBuiltin("draw_light_enable", {0, 1});
    Value moved = CallBuiltin("matrix_build", {10, 0, 0, 0, 0, 0, 1, 1, 1});
    CallBuiltin("matrix_set", {2, moved});
    SubmitLit(kRound, kFacingViewer, kWhite);
    // 255 x 0.6 x 0.75 = 114.75, with no ambient to add.
    EXPECT_EQ(PixelAt(42, 26), (Rgba{115, 0, 0, 255}));
}

TEST_F(LightingTest, WithLightingOffOrWithoutNormalsVerticesKeepTheirColour) {
    // A red light is on in both halves, so grey that was lit by mistake would lose its green and
    // blue.
    CallBuiltin("draw_light_define_direction", {0, 0, 0, 1, 0x0000FF});
    CallBuiltin("draw_light_enable", {0, 1});
    SubmitLit(kTriangle, kFacingViewer, 0x808080);
    EXPECT_EQ(PixelAt(20, 20), (Rgba{128, 128, 128, 255})) << "lighting off";

    CallBuiltin("draw_set_lighting", {1});
    CallBuiltin("draw_set_colour", {0x808080});
    CallBuiltin("draw_rectangle", {4, 4, 20, 20, 0});
    EXPECT_EQ(PixelAt(10, 10), (Rgba{128, 128, 128, 255})) << "a shape carries no normal";
}

// Reads the number without checking its kind or the bounds, so the array must hold reals and more
// than `i` of them.
double Element(const Value& array, int i) {
    return array.raw()->arr->rows[0].items[i].real;
}

TEST_F(LightingTest, TheGettersAnswerWhatWasSet) {
    CallBuiltin("draw_light_define_ambient", {0x102030});
    EXPECT_EQ(CallBuiltin("draw_light_get_ambient").real(), 0x102030);

    // The direction is not of unit length on purpose: the getter gives it back as it was set, not
    // normalised.
    CallBuiltin("draw_light_define_direction", {3, 1, -2, 0.5, 0x00FF00});
    Value direction = CallBuiltin("draw_light_get", {3});
    // Two flags come first, both 0 for a directional light that isn't enabled; then the vector,
    // the range, which is 0 as a direction has none, and the colour.
    const std::vector<double> expected_direction = {0, 0, 1, -2, 0.5, 0, 0x00FF00};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Element(direction, i), expected_direction[static_cast<size_t>(i)]) << "direction " << i;

    CallBuiltin("draw_light_enable", {3, 1});
    // Light 3 turns from a direction into a point in the same slot, and the switch set just before
    // survives that.
    CallBuiltin("draw_light_define_point", {3, 10, 20, 30, 250, 0xFF0000});
    Value point = CallBuiltin("draw_light_get", {3});
    const std::vector<double> expected_point = {1, 1, 10, 20, 30, 250, 0xFF0000};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Element(point, i), expected_point[static_cast<size_t>(i)])
            << "point " << i << " (defining keeps the light enabled)";

    // There are eight lights, 0 to 7, so these are the nearest indices outside at either end. The
    // getter then answers the number -1 in place of an array.
    for (double bad : {-1.0, 8.0}) {
        CallBuiltin("draw_light_define_point", {bad, 1, 2, 3, 4, 5});
        CallBuiltin("draw_light_enable", {bad, 1});
        EXPECT_EQ(CallBuiltin("draw_light_get", {bad}).real(), -1) << bad;
    }
    // Had index 8 been clamped to the last light, light 7 would now be enabled.
    EXPECT_EQ(Element(CallBuiltin("draw_light_get", {7}), 0), 0) << "a bad index changes no light";
}

/// Shows the light uniforms it reads: ambient red, light 5's green along its direction's z, light
/// 6's range / 100 as blue; all blue while lighting is off.
constexpr char kLightsFragment[] = R"(#version 330 core
uniform vec4 tx_Lights_Direction[8];
uniform vec4 tx_Lights_PosRange[8];
uniform vec4 tx_Lights_Colour[8];
uniform vec4 tx_AmbientColour;
uniform bool tx_LightingEnabled;
out vec4 o_colour;
void main() {
    if (!tx_LightingEnabled) { o_colour = vec4(0.0, 0.0, 1.0, 1.0); return; }
    o_colour = vec4(tx_AmbientColour.r, tx_Lights_Colour[5].g * tx_Lights_Direction[5].z,
                    tx_Lights_PosRange[6].w / 100.0, 1.0);
}
)";
constexpr char kPlainFragment[] = R"(#version 330 core
out vec4 o_colour;
void main() { o_colour = vec4(1.0); }
)";

TEST_F(LightingTest, GameShadersReadTheLightsThroughTheirUniformsOnEachDraw) {
    CShader& lit = *Shader_Add({}, "sh_lights", 1, {}, {});
    ASSERT_TRUE(Shader_Compile(lit, kPositionVertexShader, kLightsFragment));
    CShader& plain = *Shader_Add({}, "sh_plain", 1, {}, {});
    ASSERT_TRUE(Shader_Compile(plain, kPositionVertexShader, kPlainFragment));
    // A GLSL compiler may drop uniforms that don't affect the output, so the fragment stage above
    // uses all five for their handles to be found.
    for (int32_t handle : {lit.lightsDirectionHandle, lit.lightsPosRangeHandle, lit.lightsColourHandle,
                           lit.ambientColourHandle, lit.lightingEnabledHandle})
        EXPECT_GE(handle, 0);
    EXPECT_EQ(plain.lightsColourHandle, -1) << "a shader without the uniform has no handle";

    CallBuiltin("draw_light_define_ambient", {0x000033});
    // The direction has length 2 and reaches the shader normalised: green is 128 x 1. Unnormalised
    // it would be 128 x 2, cut to 255.
    CallBuiltin("draw_light_define_direction", {5, 0, 0, 2, 0x008000});
    CallBuiltin("draw_light_enable", {5, 1});
    // The shader shows the range as blue: 40 / 100 x 255 = 102. Red is the ambient 0x33 = 51.
    CallBuiltin("draw_light_define_point", {6, 0, 0, 0, 40, kWhite});
    CallBuiltin("draw_light_enable", {6, 1});
    CallBuiltin("draw_set_lighting", {1});
    ASSERT_TRUE(Shader_Set(lit.index));
    // Reading the pixel forces the draw, so the lights are those of this moment. The shader stays
    // set throughout and is not set again after a change, which shows that the uniforms are
    // refreshed for each draw.
    const auto square = [this] {
        CallBuiltin("draw_rectangle", {4, 4, 20, 20, 0});
        return PixelAt(10, 10);
    };
    EXPECT_TRUE(NearRgba(square(), {51, 128, 102, 255}));

    // The lighting switch belongs to the pushed state, so the pop turns it on again without a call
    // of its own.
    CallBuiltin("gpu_push_state");
    CallBuiltin("draw_set_lighting", {0});
    EXPECT_TRUE(NearRgba(square(), {0, 0, 255, 255})) << "lighting switched off";
    CallBuiltin("gpu_pop_state");
    EXPECT_TRUE(NearRgba(square(), {51, 128, 102, 255})) << "switched on again by the pop";

    CallBuiltin("draw_light_enable", {5, 0});
    // Green falls to 0 because the colour of a light that is off is passed as black; the ambient
    // and light 6 are unchanged.
    EXPECT_TRUE(NearRgba(square(), {51, 0, 102, 255})) << "a light switched off has no colour";
}

} // namespace
} // namespace vornak::test
