/*
 * Moves surface pixels and vertex bytes into and out of buffers through the built-ins, with
 * FakeGraphics answering in place of a renderer. The fixture fills the fake's static arrays with
 * rising numbers and installs its four functions through BufferGraphics_Set, so a copied byte
 * tells where it came from. Tests compare the buffers with those arrays, the position left behind
 * and the texts of the errors.
 */
#include "engine/io/buffers/buffer_graphics.h"

#include "tests/engine/io/buffer_builtins_fixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vornak {
namespace {

/// One 2 × 2 surface (number 1) and vertex buffers 0 (four 3-byte vertices), 1 (frozen),
/// 2 (no vertices) and 3 (a format id that names no format).
struct FakeGraphics {
    // The 2 × 2 surface takes 16 bytes, four to a pixel. Both arrays are static because the
    // installed functions have no object to work on.
    static inline std::vector<uint8_t> surface;
    static inline std::vector<uint8_t> vertices;

    static bool SurfaceSize(int32_t id, int32_t* width, int32_t* height) {
        // An unknown number leaves width and height unset, so the caller has to look at the result
        // first.
        if (id != 1) return false;
        *width = 2;
        *height = 2;
        return true;
    }
    static void ReadSurface(int32_t, uint8_t* out) { std::copy(surface.begin(), surface.end(), out); }
    // Takes 16 bytes whatever it is given, so the caller must have a full surface ready. The
    // number is ignored, which leaves refusing a wrong surface to the size query.
    static void WriteSurface(int32_t, const uint8_t* pixels) { surface.assign(pixels, pixels + 16); }
    static bool VertexBuffer(int32_t index, BufferVertexSource* out) {
        // Of the values below, the second is the vertex count, the third tells whether the buffer
        // is frozen, and the last is the bytes per vertex: 4 × 3 gives the 12 bytes made in SetUp.
        // Zero bytes per vertex stands for a format that does not exist.
        if (index < 0 || index > 3) return false;
        *out = {vertices.data(), index == 2 ? 0 : 4, index == 1, 5, index == 3 ? 0 : 3};
        return true;
    }
};

class BufferGraphicsBuiltinsTest : public test::BufferBuiltinsTest {
  protected:
    void SetUp() override {
        BufferBuiltinsTest::SetUp();
        FakeGraphics::surface.resize(16);
        // Pixel bytes run from 100 to 115 and vertex bytes from 1 to 12, so vertex n starts with
        // the value 3n + 1.
        std::iota(FakeGraphics::surface.begin(), FakeGraphics::surface.end(), uint8_t{100});
        FakeGraphics::vertices.resize(12);
        std::iota(FakeGraphics::vertices.begin(), FakeGraphics::vertices.end(), uint8_t{1});
        // The previous functions are kept so that TearDown can put them back; the setting is
        // shared beyond this test.
        previous = BufferGraphics_Set({&FakeGraphics::SurfaceSize, &FakeGraphics::ReadSurface,
                                       &FakeGraphics::WriteSurface, &FakeGraphics::VertexBuffer});
    }
    void TearDown() override {
        BufferGraphics_Set(previous);
        BufferBuiltinsTest::TearDown();
    }
    // Copies the full size, so comparing with the vertices also proves that a buffer has no spare
    // bytes at its end.
    static std::vector<uint8_t> Bytes(double index) {
        IBuffer* buffer = Buffer_Get(static_cast<int32_t>(index));
        return {buffer->Data(), buffer->Data() + buffer->Size()};
    }

    BufferGraphicsAccess previous;
};

TEST_F(BufferGraphicsBuiltinsTest, SurfacePixelsGoIntoAndOutOfBuffers) {
    const double exact = CallReal("buffer_create", {Num(16), Num(buffer_fixed), Num(1)});
    Call("buffer_get_surface", {Num(exact), Num(1), Num(0), Num(0), Num(0)});
    EXPECT_EQ(Bytes(exact), FakeGraphics::surface);
    EXPECT_EQ(CallReal("buffer_tell", {Num(exact)}), 16);

    // Pixels are copied by rows of 8 bytes. The first fits into 12 bytes, while the second would
    // end at 16, so the position stops at 8.
    const double small = CallReal("buffer_create", {Num(12), Num(buffer_fixed), Num(1)});
    Call("buffer_get_surface", {Num(small), Num(1), Num(0), Num(0), Num(0)});
    EXPECT_EQ(CallReal("buffer_tell", {Num(small)}), 8) << "the row that does not fit is refused";

    // The poked 7 marks the buffer's first byte. Surface byte 0 stays 100 until a copy really
    // happens, which tells a refused call from a completed one.
    Call("buffer_poke", {Num(exact), Num(0), Num(buffer_u8), Num(7)});
    Call("buffer_set_surface", {Num(exact), Num(1), Num(0), Num(1), Num(0)});
    EXPECT_EQ(FakeGraphics::surface[0], 100) << "16 bytes from offset 1 do not fit: nothing is copied";
    Call("buffer_set_surface", {Num(exact), Num(1), Num(0), Num(0), Num(0)});
    EXPECT_EQ(FakeGraphics::surface[0], 7);
    // The surface already holds the 7, so this checks that the refused offset leaves it as it was.
    Call("buffer_set_surface", {Num(exact), Num(1), Num(0), Num(-4), Num(0)});
    EXPECT_EQ(FakeGraphics::surface[0], 7) << "a negative offset copies nothing";

    EXPECT_EQ(test::RuntimeErrorOf([&] {
                  Call("buffer_get_surface", {Num(exact), Num(3), Num(0), Num(0), Num(0)});
              }),
              "surface does not exist 3");
    EXPECT_EQ(test::RuntimeErrorOf([&] {
                  Call("buffer_set_surface", {Num(exact), Num(3), Num(0), Num(0), Num(0)});
              }),
              "surface does not exist 3");
}

TEST_F(BufferGraphicsBuiltinsTest, VertexBytesMakeAndFillBuffers) {
    const double whole = CallReal("buffer_create_from_vertex_buffer", {Num(0), Num(buffer_grow), Num(1)});
    EXPECT_EQ(Bytes(whole), FakeGraphics::vertices);
    // Start 3 with count 9 leaves 4 - 3 = 1 vertex, whose three bytes begin at 3 × 3 = 9 and hold
    // 10, 11 and 12.
    const double part =
        CallReal("buffer_create_from_vertex_buffer_ext", {Num(0), Num(buffer_fixed), Num(4), Num(3), Num(9)});
    EXPECT_EQ(Bytes(part), (std::vector<uint8_t>{10, 11, 12})) << "the count is clipped to the last vertex";
    EXPECT_EQ(CallReal("buffer_get_alignment", {Num(part)}), 4);

    // Two vertices from vertex 1 are six bytes, placed at offset 1. The 2-byte buffer grows to
    // exactly 1 + 6 = 7, and its untouched first byte stays zero.
    const double target = CallReal("buffer_create", {Num(2), Num(buffer_grow), Num(1)});
    Call("buffer_copy_from_vertex_buffer", {Num(0), Num(1), Num(2), Num(target), Num(1)});
    EXPECT_EQ(Bytes(target), (std::vector<uint8_t>{0, 4, 5, 6, 7, 8, 9})) << "a grow buffer grows";
}

TEST_F(BufferGraphicsBuiltinsTest, VertexFailuresEndTheRunWithTheirOwnTexts) {
    // A real destination lets the copy cases fail for the reason they name; the last case swaps it
    // for the number 7, which names no buffer.
    const double buffer = CallReal("buffer_create", {Num(4), Num(buffer_grow), Num(1)});
    // The cases spoil one argument and keep the others usable. A start of 4, for example, is out
    // of range because four vertices are numbered 0 to 3. Texts are compared whole, and the case
    // with buffer type 9 expects the name without `_ext`.
    const struct {
        const char* name;
        std::vector<double> args;
        const char* error;
    } cases[] = {
        {"buffer_create_from_vertex_buffer",
         {9, 1, 1},
         "buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist."},
        {"buffer_create_from_vertex_buffer",
         {1, 1, 1},
         "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer."},
        {"buffer_create_from_vertex_buffer",
         {2, 1, 1},
         "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer."},
        {"buffer_create_from_vertex_buffer",
         {0, 1, 2048},
         "buffer_create_from_vertex_buffer: Illegal alignment size"},
        {"buffer_create_from_vertex_buffer_ext",
         {0, 1, 1, 0, 0},
         "buffer_create_from_vertex_buffer_ext: Specified number of verts invalid."},
        {"buffer_create_from_vertex_buffer_ext",
         {0, 1, 1, 4, 1},
         "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range."},
        {"buffer_create_from_vertex_buffer_ext",
         {3, 1, 1, 0, 1},
         "buffer_create_from_vertex_buffer_ext: vertex format is invalid."},
        {"buffer_create_from_vertex_buffer_ext",
         {0, 9, 1, 0, 1},
         "buffer_create_from_vertex_buffer: Error occurred created buffer"},
        {"buffer_copy_from_vertex_buffer",
         {9, 0, 1, buffer, 0},
         "buffer_copy_from_vertex_buffer: Illegal Vertex Buffer Index"},
        {"buffer_copy_from_vertex_buffer",
         {1, 0, 1, buffer, 0},
         "buffer_copy_from_vertex_buffer: Can't copy from frozen vertex buffer."},
        {"buffer_copy_from_vertex_buffer",
         {0, -1, 1, buffer, 0},
         "buffer_copy_from_vertex_buffer: Specified start vertex out of range."},
        {"buffer_copy_from_vertex_buffer",
         {0, 0, 1, 7, 0},
         "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index"},
    };
    for (const auto& c : cases) {
        // Arguments are kept as plain numbers in the table and turned into values here, since Call
        // frees the values it is given.
        std::vector<RValue> args;
        for (double arg : c.args)
            args.push_back(Num(arg));
        EXPECT_EQ(test::RuntimeErrorOf([&] {
                      const SoftErrorScope soft; // fatal errors end the run whatever the mode
                      Call(c.name, args);
                  }),
                  c.error)
            << c.name;
    }
}

} // namespace
} // namespace vornak
