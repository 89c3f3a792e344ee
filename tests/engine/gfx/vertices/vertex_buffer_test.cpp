/*
 * Tests vertex formats and vertex buffers through the built-in functions that game code calls. A
 * format is built first, then vertices are written element by element between vertex_begin and
 * vertex_end, and the finished buffer is submitted. Results are checked against the pixels of the
 * same corners drawn with the draw_primitive functions, against recorded batches, or against the
 * exact error text. Formats, buffers, shaders and functions live in global tables, so the fixture
 * fills and empties them around each test.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/shaders/shader_table.h"
#include "engine/gfx/vertices/vertex_buffer.h"
#include "engine/gfx/vertices/vertex_builtins.h"
#include "engine/io/buffers/buffer_builtins.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/gfx/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/io/runtime_error_trap.h"

#include <string>
#include <vector>

namespace vornak::test {
namespace {

// One vertex for both drawing paths. The texture coordinates are left out of buffers with an
// untextured format, and the colour carries no alpha, because the helpers pass 0.75 separately.
struct Corner {
    float x, y, u, v;
    uint32_t colour;
};

/// Two overlapping triangles and a quad as a strip, in colours that blend where they meet.
const std::vector<Corner> kTriangles = {
    {4, 4, 0, 0, 0x0000FF},   {40, 6, 1, 0, 0x00FF00},  {10, 44, 0, 1, 0xFF0000},
    {20, 10, 1, 1, 0xFFFFFF}, {60, 30, 0, 1, 0x00FFFF}, {30, 60, 1, 0, 0xFF00FF},
};
const std::vector<Corner> kStrip = {
    {8, 8, 0, 0, 0x808080},
    {56, 12, 1, 0, 0x0000FF},
    {4, 50, 0, 1, 0x00FF00},
    {52, 60, 1, 1, 0xFF0000},
};

class VertexBufferTest : public GfxTest {
  protected:
    void SetUp() override {
        // The base set-up runs first and the base tear-down last, so what a test creates is
        // released within the base fixture's lifetime.
        GfxTest::SetUp();
        // The function table is global; emptying it first keeps registrations of an earlier test
        // out of this one.
        Function_FreeTable();
        Builtins_RegisterGraphicsPrimitives();
        Builtins_RegisterBuffers();
        Builtins_RegisterVertexBuffers();
        Builtins_RegisterVertexFormats();
    }
    void TearDown() override {
        // Textures are freed one by one by the ids noted in Texture(), while the tables below are
        // emptied whole.
        for (int32_t id : m_textures)
            Texture_Free(id);
        Shader_FreeAll();
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        Buffer_FreeAll();
        Function_FreeTable();
        GfxTest::TearDown();
    }

    static double Number(const char* name, std::vector<double> args) {
        RValue result = CallNumbers(name, std::move(args));
        // The number is copied out before the result is freed, so this suits built-ins whose
        // result is a number or is ignored.
        const double value = result.real;
        RValue_Free(&result);
        return value;
    }
    static void Do(const char* name, std::vector<double> args) { (void)Number(name, std::move(args)); }

    /// A format of 2-D positions, colours and, when asked, texture coordinates.
    static double Format(bool textured) {
        // The order of these calls sets the order in which the elements of a vertex must be
        // written later. A position takes 8 bytes, a colour 4 and a texture coordinate 8, so a
        // vertex is 12 bytes long, or 20 when textured.
        Do("vertex_format_begin", {});
        Do("vertex_format_add_position", {});
        Do("vertex_format_add_colour", {});
        if (textured) Do("vertex_format_add_texcoord", {});
        return Number("vertex_format_end", {});
    }

    static double Buffer(const std::vector<Corner>& corners, double format, bool textured) {
        const double vb = Number("vertex_create_buffer", {});
        Do("vertex_begin", {vb, format});
        // Elements are written in the order Format() declares them; another order is a runtime
        // error. `textured` must therefore agree with the format passed in.
        for (const Corner& c : corners) {
            Do("vertex_position", {vb, c.x, c.y});
            Do("vertex_colour", {vb, static_cast<double>(c.colour), 0.75});
            if (textured) Do("vertex_texcoord", {vb, c.u, c.v});
        }
        Do("vertex_end", {vb});
        return vb;
    }

    static void Primitive(const std::vector<Corner>& corners, int kind, int32_t texture) {
        // The reference path: the same corners and the same alpha of 0.75 as in Buffer(), so both
        // ways should blend to equal pixels. A texture of -1 means none.
        Do("draw_primitive_begin_texture", {static_cast<double>(kind), static_cast<double>(texture)});
        for (const Corner& c : corners)
            Do("draw_vertex_texture_colour", {c.x, c.y, c.u, c.v, static_cast<double>(c.colour), 0.75});
        Do("draw_primitive_end", {});
    }

    /// A 2 x 2 texture of four colours.
    int32_t Texture() {
        // Four different texels, one of them half transparent, so that swapped coordinates or a
        // lost alpha would change the picture.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
        const int32_t id = Texture_Create(2, 2, pixels);
        m_textures.push_back(id);
        return id;
    }

    std::vector<Rgba> Cleared() {
        // An opaque dark grey, returned as read back so that a test can tell whether anything was
        // drawn on it.
        GR_Device()->Clear({0xFF202020, 1.0f, 0, gpu::kClearAll});
        return ReadBack();
    }

  private:
    std::vector<int32_t> m_textures;
};

TEST_F(VertexBufferTest, SubmittedBuffersDrawThePixelsOfTheSamePrimitives) {
    struct Case {
        const char* name;
        const std::vector<Corner>* corners;
        int kind;
        bool textured;
    };
    // As a list, the six corners make two triangles; as a strip or a fan, the four corners make
    // two triangles sharing an edge. The line and point cases reuse the same corners.
    for (const Case c :
         {Case{"triangle list", &kTriangles, 4, false}, Case{"textured list", &kTriangles, 4, true},
          Case{"strip", &kStrip, 5, false}, Case{"textured fan", &kStrip, 6, true},
          Case{"line strip", &kTriangles, 3, false}, Case{"points", &kStrip, 1, false}}) {
        const int32_t texture = c.textured ? Texture() : -1;
        // Both drawings start from the same background, since the 0.75 alpha mixes it into the
        // result.
        Cleared();
        Primitive(*c.corners, c.kind, texture);
        const std::vector<Rgba> primitive = ReadBack();

        const std::vector<Rgba> before = Cleared();
        const double vb = Buffer(*c.corners, Format(c.textured), c.textured);
        Do("vertex_submit", {vb, static_cast<double>(c.kind), static_cast<double>(texture)});
        const std::vector<Rgba> submitted = ReadBack();
        // Without this check, two pictures in which nothing was drawn would also compare equal.
        EXPECT_NE(submitted, before) << c.name << ": something is drawn";
        EXPECT_EQ(submitted, primitive) << c.name;
    }
}

TEST_F(VertexBufferTest, ListsLongerThanOneDrawAreSplitIntoWholePrimitives) {
    const double format = Format(false);
    const double vb = Number("vertex_create_buffer", {});
    Do("vertex_begin", {vb, format});
    const int vertices = kVertexBatchCapacity + 5; // one triangle more and two stray vertices
    for (int i = 0; i < vertices; ++i) {
        // With y at 0 and x at 0, 1 or 2 the triangles are flat and cover nothing; this test looks
        // only at vertex counts.
        Do("vertex_position", {vb, static_cast<double>(i % 3), 0});
        Do("vertex_colour", {vb, 0xFFFFFF, 1});
    }
    Do("vertex_position", {vb, 1, 1}); // a vertex left without its colour is dropped
    Do("vertex_end", {vb});
    EXPECT_EQ(Number("vertex_get_number", {vb}), vertices);
    // A vertex has two 4-byte floats and a 4-byte colour. The dropped position adds nothing to the
    // size.
    EXPECT_EQ(Number("vertex_get_buffer_size", {vb}), vertices * 12);

    BatchRecorder recorder;
    Do("vertex_submit", {vb, 4, -1});
    int drawn = 0;
    for (const RecordedBatch& b : recorder.Batches()) {
        // A draw that ended inside a triangle would join corners of different triangles from there
        // on.
        EXPECT_EQ(b.count() % 3, 0);
        drawn += b.count();
    }
    // Integer division leaves out the two stray vertices: a capacity of 300 would give 305 / 3 * 3
    // = 303.
    EXPECT_EQ(drawn, vertices / 3 * 3);
    // A full batch, and one more for the single triangle left over.
    EXPECT_EQ(recorder.Batches().size(), 2u);
}

/// A game shader that shows the normal it reads, as 0.5 + normal / 2 per channel.
constexpr char kNormalVertexStage[] = R"(#version 330 core
in vec3 a_position;
in vec3 a_normal;
uniform mat4 u_world_view_projection;
out vec3 v_normal;
void main() { v_normal = a_normal; gl_Position = u_world_view_projection * vec4(a_position, 1.0); }
)";
// Maps the range -1 to 1 onto a colour channel: the normal (1, 0, 0) becomes (1, 0.5, 0.5), read
// back as about (255, 128, 128).
constexpr char kNormalFragmentStage[] = R"(#version 330 core
in vec3 v_normal;
out vec4 o;
void main() { o = vec4(v_normal * 0.5 + 0.5, 1.0); }
)";

TEST_F(VertexBufferTest, AGameShaderReadsTheBuffersOwnNormals) {
    CShader& shader = *Shader_Add({}, "sh_normal", 1, {}, {});
    ASSERT_TRUE(Shader_Compile(shader, kNormalVertexStage, kNormalFragmentStage));
    // The shader stays set for both submits below, so the buffer without normals is drawn by it as
    // well.
    ASSERT_TRUE(Shader_Set(shader.index));
    Cleared();

    // A list one triangle longer than a draw: the first triangle, in the first draw, points
    // along +x; the last, alone in the second draw, along +y; those between cover nothing.
    Do("vertex_format_begin", {});
    Do("vertex_format_add_position", {});
    Do("vertex_format_add_normal", {});
    const double withNormals = Number("vertex_format_end", {});
    const double vb = Number("vertex_create_buffer", {});
    Do("vertex_begin", {vb, withNormals});
    // The batch capacity is a multiple of 3, so the extra triangle starts exactly at the second
    // draw.
    const int triangles = kVertexBatchCapacity / 3 + 1;
    for (int t = 0; t < triangles; ++t) {
        const bool first = t == 0;
        const bool last = t == triangles - 1;
        const double left = last ? 36 : 4;
        // A size of 0 puts all three corners on one point, so the triangles in between fill the
        // first draw without touching a pixel.
        const double size = first || last ? 24 : 0;
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, std::pair{size, 0.0}, std::pair{0.0, size}}) {
            Do("vertex_position", {vb, left + dx, 4 + dy});
            // The first and last normals differ, so a second draw that read its normals from the
            // start of the buffer again would show +x and fail.
            Do("vertex_normal", {vb, first ? 1.0 : 0.0, last ? 1.0 : 0.0, 0});
        }
    }
    Do("vertex_end", {vb});
    Do("vertex_submit", {vb, 4, -1});
    // The first triangle has corners (4, 4), (28, 4) and (4, 28), the last the same shape moved 32
    // to the right; both sampled pixels lie well inside.
    EXPECT_TRUE(NearRgba(PixelAt(8, 8), {255, 128, 128, 255})) << "the first draw's normals";
    EXPECT_TRUE(NearRgba(PixelAt(40, 8), {128, 255, 128, 255})) << "the second draw's normals";

    // Vertices of no normal of their own face the camera.
    const double plain =
        Buffer({{4, 36, 0, 0, 0}, {28, 36, 0, 0, 0}, {4, 60, 0, 0, 0}}, Format(false), false);
    Do("vertex_submit", {plain, 4, -1});
    // A blue of 0 means a z of -1, since -1 * 0.5 + 0.5 = 0. This triangle lies below the other
    // two, so no clear is needed in between.
    EXPECT_TRUE(NearRgba(PixelAt(8, 40), {128, 128, 0, 255}));
}

TEST_F(VertexBufferTest, VerticesGoIntoByteBuffersAndBackUnchanged) {
    const double format = Format(true);
    const double vb = Buffer(kTriangles, format, true);
    const double bytes = Number("buffer_create_from_vertex_buffer", {vb, 1, 1});
    // Six vertices of 8 + 4 + 8 bytes, with nothing between them.
    EXPECT_EQ(Buffer_Get(static_cast<int32_t>(bytes))->Size(), 6 * 20);
    const double copy = Number("vertex_create_buffer_from_buffer", {bytes, format});
    // The offset of 20 bytes skips exactly one vertex, and the last argument takes two of the five
    // that remain.
    const double tail = Number("vertex_create_buffer_from_buffer_ext", {bytes, format, 20, 2});
    EXPECT_EQ(Number("vertex_get_number", {copy}), 6);
    EXPECT_EQ(Number("vertex_get_number", {tail}), 2);
    EXPECT_EQ(VertexBuffer_Get(static_cast<int32_t>(copy))->bytes,
              VertexBuffer_Get(static_cast<int32_t>(vb))->bytes);

    Cleared();
    Do("vertex_submit", {vb, 4, -1});
    const std::vector<Rgba> original = ReadBack();
    Cleared();
    // A buffer made from bytes counts as finished: it is submitted without vertex_begin or
    // vertex_end.
    Do("vertex_submit", {copy, 4, -1});
    EXPECT_EQ(ReadBack(), original);

    // Only the copy is frozen. Its vertices can then no longer be taken out into a byte buffer.
    Do("vertex_freeze", {copy});
    EXPECT_EQ(RuntimeErrorOf([&] {
                  Do("buffer_create_from_vertex_buffer", {copy, 1, 1});
              }),
              "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer.");
}

TEST_F(VertexBufferTest, MisuseIsReportedByName) {
    const double format = Format(false);
    // Three buffers in different states serve the table below: `vb` is never written, `frozen` is
    // complete and frozen, and `writing` stays open after vertex_begin with no element written.
    const double vb = Number("vertex_create_buffer", {});
    const double frozen = Buffer(kStrip, format, false);
    Do("vertex_freeze", {frozen});
    const double writing = Number("vertex_create_buffer", {});
    Do("vertex_begin", {writing, format});
    struct Case {
        const char* name;
        std::vector<double> args;
        const char* error;
    };
    // The rows run in order on the same buffers, so a refused call must leave its buffer as it
    // was. For example, vertex_begin with a bad format must not open `vb`, or the vertex_position
    // row after it would report another error.
    const Case cases[] = {
        {"vertex_submit", {99, 4, -1}, "vertex_submit: Illegal vertex buffer specified."},
        {"vertex_begin", {vb, 7}, "vertex_begin: Illegal vertex format specified."},
        {"vertex_position", {vb, 1, 2}, "vertex_position: vertex_begin must be called first."},
        {"vertex_colour",
         {writing, 0, 1},
         "vertex_colour: Vertex data written out of the vertex format's order."},
        {"vertex_position_3d",
         {writing, 0, 1, 2},
         "vertex_position_3d: Vertex data written out of the vertex format's order."},
        {"vertex_submit", {writing, 4, -1}, "vertex_submit: vertex_end must be called first."},
        {"vertex_submit", {vb, 4, -1}, "vertex_submit: Vertex buffer has never been written."},
        {"vertex_submit", {frozen, 9, -1}, "vertex_submit: Illegal primitive type."},
        {"vertex_submit", {frozen, 4, 12345}, "vertex_submit: Illegal texture supplied."},
        {"vertex_begin", {frozen, format}, "vertex_begin: Can't write to a frozen vertex buffer."},
        {"vertex_format_add_normal",
         {},
         "vertex_format_add_normal: vertex_format_begin must be called first."},
        {"vertex_format_end", {}, "vertex_format_end: vertex_format_begin must be called first."},
        {"vertex_format_delete", {format + 1}, "vertex_format_delete: Illegal vertex format specified."},
        {"vertex_delete_buffer", {-1}, "vertex_delete_buffer: Illegal vertex buffer specified."},
    };
    // The whole message is compared, so the name of the built-in in front of the colon is checked
    // too.
    for (const Case& c : cases)
        EXPECT_EQ(RuntimeErrorOf([&] { Do(c.name, c.args); }), c.error) << c.name;

    // Only one format can be under construction at a time, and it belongs to no buffer. The
    // refused second begin leaves the first one going, as the position added next shows.
    Do("vertex_format_begin", {});
    EXPECT_EQ(RuntimeErrorOf([&] { Do("vertex_format_begin", {}); }),
              "vertex_format_begin: A vertex format is already being built.");
    Do("vertex_format_add_position_3d", {});
    // The 2-D and 3-D positions count as the same element, so either one rules out the other.
    EXPECT_EQ(RuntimeErrorOf([&] { Do("vertex_format_add_position", {}); }),
              "vertex_format_add_position: A vertex format holds one position only.");
    Do("vertex_format_end", {});
    Do("vertex_format_begin", {});
    EXPECT_EQ(RuntimeErrorOf([&] { Do("vertex_format_end", {}); }),
              "vertex_format_end: A vertex format needs at least one element.");
}

} // namespace
} // namespace vornak::test
