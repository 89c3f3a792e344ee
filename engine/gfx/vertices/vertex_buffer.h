#pragma once

#include "engine/gfx/vertices/vertex_format.h"

#include <cstdint>
#include <span>
#include <vector>

/// Vertex buffers made by game code: the bytes of whole vertices in one vertex format, written
/// element by element in the format's order between VertexBuffer_Begin and VertexBuffer_End,
/// then submitted any number of times. Main thread only.
namespace vornak {

struct VertexBufferRecord {
    std::vector<uint8_t> bytes; ///< vertexCount whole vertices, then the one being written
    int32_t format = -1;        ///< -1 until the buffer is first begun
    int32_t vertexCount = 0;
    bool frozen = false;
    bool writing = false;
    size_t nextElement = 0; ///< the element of the format the next write fills
};

enum class VertexBufferError {
    None,
    NoBuffer,
    NoFormat,
    Frozen,
    NotWriting,
    StillWriting,
    WrongElement,
    Empty,
    BadPrimitive,
    TooLong,
    BadTexture,
};

/// A new, empty buffer with room for `reserve` bytes; its id.
int32_t VertexBuffer_Create(int32_t reserve);
/// A new buffer holding `count` whole vertices of `format` copied from `bytes`.
int32_t VertexBuffer_CreateFrom(std::span<const uint8_t> bytes, int32_t format, int32_t count);
/// The buffer of an id, or null.
VertexBufferRecord* VertexBuffer_Get(int32_t id);
bool VertexBuffer_Delete(int32_t id);
void VertexBuffer_FreeAll();

/// Starts writing the buffer over from no vertices in `format`.
VertexBufferError VertexBuffer_Begin(int32_t id, int32_t format);
/// Writes the next element: `type` must be its type, and `usage` (when not null) its usage.
VertexBufferError VertexBuffer_Write(int32_t id, VertexElementType type, const VertexUsage* usage,
                                     const void* data);
/// Ends writing; a vertex left part-written is dropped.
VertexBufferError VertexBuffer_End(int32_t id);
/// Stops further writing for good.
VertexBufferError VertexBuffer_Freeze(int32_t id);
/// Draws the buffer's vertices as primitives of `kind` (pr_* value) with a texture id (-1: none)
/// through the vertex batch, under the current transforms and render states. While lighting is
/// on and no game shader is set, vertices with a normal take the colour the lights give them;
/// a game shader reads their normals as "a_normal".
VertexBufferError VertexBuffer_Submit(int32_t id, int32_t kind, int32_t texture);

/// Lets the buffer built-ins copy vertex bytes out of the buffers.
void VertexBuffer_InstallBufferAccess();

} // namespace vornak
