/*
 * Moves bytes between script buffers and the graphics device: surface pixels in both directions,
 * and vertices into a new or an existing buffer. Device calls go through the shared g_access
 * pointers, which BufferGraphics_Set swaps as a whole; until they are installed, surfaces and
 * vertex buffers count as nonexistent. The vertex built-ins check the source first, then their
 * other arguments, and copy last. A bad vertex argument ends in VertexFatal, while a bad surface
 * reports a runtime error and the built-in returns without copying.
 */
#include "engine/io/buffers/buffer_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer_builtin_args.h"
#include "engine/io/buffers/buffer_graphics.h"
#include "engine/io/buffers/buffer_table.h"

#include <string>
#include <vector>

namespace vornak {
namespace {

// Starts with null pointers. An access that sets surfaceSize has to carry readSurface and
// writeSurface as well, because a passed size check leads straight to calling them.
BufferGraphicsAccess g_access;

constexpr const char* kCreateName = "buffer_create_from_vertex_buffer";
constexpr const char* kCreateExtName = "buffer_create_from_vertex_buffer_ext";
constexpr const char* kCopyName = "buffer_copy_from_vertex_buffer";

// Does not return, so the checks below need no else branch and the code after them can rely on the
// tested values.
[[noreturn]] void VertexFatal(const char* builtin, const char* text) {
    BufferArg_Fatal((std::string(builtin) + ": " + text).c_str());
}

/// Width and height of an existing surface; false after "surface does not exist %d".
bool SurfaceArg(int32_t surface, int32_t* width, int32_t* height) {
    // The sizes are looked at only after surfaceSize has succeeded. Negative ones count as no
    // surface, which keeps PixelBytes from going below zero.
    if (g_access.surfaceSize != nullptr && g_access.surfaceSize(surface, width, height) && *width >= 0 &&
        *height >= 0) {
        return true;
    }
    Code_RuntimeError("surface does not exist %d", surface);
    return false;
}

// Widened before multiplying, since a 32768 by 32768 surface takes 4294967296 bytes, more than an
// int32_t holds.
int64_t PixelBytes(int32_t width, int32_t height) {
    return int64_t{width} * height * 4;
}

VORNAK_BUILTIN(F_BufferGetSurface) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t surface = args.Int32(1);
    args.Int32(2); // mode, offset and modulo are read and have no effect
    args.Int32(3);
    args.Int32(4);
    int32_t width = 0;
    int32_t height = 0;
    // A surface larger than the biggest buffer is skipped without a message. The same test bounds
    // the temporary vector allocated next.
    if (!SurfaceArg(surface, &width, &height) || PixelBytes(width, height) > IBuffer::kMaxSize) return;
    std::vector<uint8_t> pixels(static_cast<size_t>(PixelBytes(width, height)));
    g_access.readSurface(surface, pixels.data());
    const int32_t rowBytes = width * 4;
    // The rows go in one after another: a 3 by 2 surface gives two writes of 12 bytes, taken from
    // pixel offsets 0 and 12.
    for (int32_t row = 0; row < height; ++row)
        buffer->WriteBytes(buffer_u8, pixels.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
}

VORNAK_BUILTIN(F_BufferSetSurface) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t surface = args.Int32(1);
    args.Int32(2); // mode and modulo have no effect
    const int32_t offset = args.Int32(3);
    args.Int32(4);
    int32_t width = 0;
    int32_t height = 0;
    if (!SurfaceArg(surface, &width, &height)) return;
    // All or nothing: a 4 by 4 surface at offset 16 needs a buffer of at least 80 bytes, otherwise
    // the surface stays as it was. The sum is 64-bit, so a large offset cannot wrap around and
    // pass.
    if (offset < 0 || buffer->Size() < int64_t{offset} + PixelBytes(width, height)) return;
    g_access.writeSurface(surface, buffer->Data() + offset);
}

/// The vertex buffer of argument 0 with the checks every vertex built-in makes; `verb` names
/// the action in the texts ("create buffer from" or "copy from").
BufferVertexSource CheckedVertexSource(BuiltinArgs args, const char* builtin, const char* missingText,
                                       const char* verb) {
    BufferVertexSource source;
    // A missing accessor is treated like an unknown index, so both give the caller's missingText.
    if (g_access.vertexBuffer == nullptr || !g_access.vertexBuffer(args.Int32(0), &source))
        VertexFatal(builtin, missingText);
    if (source.frozen)
        VertexFatal(builtin, (std::string("Can't ") + verb + " frozen vertex buffer.").c_str());
    // A vertex buffer without a format is reported with the same text as one without vertices.
    if (source.vertexCount <= 0 || source.format == -1)
        VertexFatal(builtin, (std::string("Can't ") + verb + " empty vertex buffer.").c_str());
    return source;
}

/// Checks a start vertex and count against the source and clips the count to the vertices left.
int32_t CheckedVertexCount(const BufferVertexSource& source, const char* builtin, int32_t start,
                           int32_t count) {
    if (count <= 0) VertexFatal(builtin, "Specified number of verts invalid.");
    if (start < 0 || start >= source.vertexCount)
        VertexFatal(builtin, "Specified start vertex out of range.");
    // Compares with the vertices left instead of adding start and count, which could overflow.
    // With 100 vertices, start 90 and count 50 this gives 10; the range check above guarantees at
    // least 1.
    if (count > source.vertexCount - start) count = source.vertexCount - start;
    if (source.vertexSize <= 0) VertexFatal(builtin, "vertex format is invalid.");
    return count;
}

/// A new buffer holding `count` vertices from `start`; the creation failure text is the
/// non-ext form's in both built-ins.
int32_t CreateFromVertices(const BufferVertexSource& source, int32_t start, int32_t count, int32_t kind,
                           int32_t alignment) {
    // Computed in 64 bits so that the size test sees the true length before it is narrowed.
    const int64_t length = int64_t{count} * source.vertexSize;
    int32_t index = -1;
    // Too long a length skips the creation and leaves the failure index -1, so both kinds of
    // failure meet in the lookup and message below.
    if (length <= IBuffer::kMaxSize) index = Buffer_Create(static_cast<int32_t>(length), kind, alignment);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) VertexFatal(kCreateName, "Error occurred created buffer");
    // The length is 0 when the vertex size is 0. The plain form can get here that way, because
    // only CheckedVertexCount rejects such a size; the new buffer then stays unfilled.
    if (length > 0) {
        const uint8_t* first = source.bytes + int64_t{start} * source.vertexSize;
        buffer->CopyIn(first, static_cast<int32_t>(length), 0, static_cast<int32_t>(length), 0);
    }
    return index;
}

// Both create forms take the alignment as argument 2. The limits 1 and 1024 are themselves
// allowed.
int32_t CheckedAlignment(BuiltinArgs args, const char* builtin) {
    const int32_t alignment = args.Int32(2);
    if (alignment < 1 || alignment > 1024) VertexFatal(builtin, "Illegal alignment size");
    return alignment;
}

VORNAK_BUILTIN(F_BufferCreateFromVertexBuffer) {
    const BuiltinArgs args(argc, argv);
    const BufferVertexSource source = CheckedVertexSource(
        args, kCreateName, "Specified vertex buffer doesn't exist.", "create buffer from");
    const int32_t alignment = CheckedAlignment(args, kCreateName);
    result = RValue_MakeReal(CreateFromVertices(source, 0, source.vertexCount, args.Int32(1), alignment));
}

VORNAK_BUILTIN(F_BufferCreateFromVertexBufferExt) {
    const BuiltinArgs args(argc, argv);
    const BufferVertexSource source = CheckedVertexSource(
        args, kCreateExtName, "Specified vertex buffer doesn't exist.", "create buffer from");
    const int32_t alignment = CheckedAlignment(args, kCreateExtName);
    const int32_t start = args.Int32(3);
    // The count comes back clipped, so a request running past the last vertex makes a shorter
    // buffer instead of an error.
    const int32_t count = CheckedVertexCount(source, kCreateExtName, start, args.Int32(4));
    result = RValue_MakeReal(CreateFromVertices(source, start, count, args.Int32(1), alignment));
}

VORNAK_BUILTIN(F_BufferCopyFromVertexBuffer) {
    const BuiltinArgs args(argc, argv);
    const BufferVertexSource source =
        CheckedVertexSource(args, kCopyName, "Illegal Vertex Buffer Index", "copy from");
    const int32_t start = args.Int32(1);
    const int32_t count = CheckedVertexCount(source, kCopyName, start, args.Int32(2));
    // Looked up after the vertex checks, so a bad source is reported before a bad destination.
    IBuffer* buffer = Buffer_Get(args.Int32(3));
    if (buffer == nullptr) VertexFatal(kCopyName, "Illegal Destination Buffer Index");
    const int64_t length = int64_t{count} * source.vertexSize;
    if (length > IBuffer::kMaxSize) return;
    // The destination's kind decides what happens at its end: a grow buffer is enlarged, a wrap
    // buffer continues at its start, and others cut the copy short.
    buffer->CopyIn(source.bytes + int64_t{start} * source.vertexSize, static_cast<int32_t>(length), 0,
                   static_cast<int32_t>(length), args.Int32(4));
}

// The number in each row matches the arguments its function reads, optional-looking ones without
// effect included.
constexpr BuiltinEntry kBufferGraphicsBuiltins[] = {
    {"buffer_get_surface", F_BufferGetSurface, 5},    {"buffer_set_surface", F_BufferSetSurface, 5},
    {kCreateName, F_BufferCreateFromVertexBuffer, 3}, {kCreateExtName, F_BufferCreateFromVertexBufferExt, 5},
    {kCopyName, F_BufferCopyFromVertexBuffer, 5},
};

} // namespace

// The old access is copied out before the overwrite, so a caller can restore it with a second
// call.
BufferGraphicsAccess BufferGraphics_Set(const BufferGraphicsAccess& access) {
    BufferGraphicsAccess previous = g_access;
    g_access = access;
    return previous;
}

namespace detail {

void Builtins_RegisterBufferGraphics() {
    Builtins_AddAll(kBufferGraphicsBuiltins);
}

} // namespace detail
} // namespace vornak
