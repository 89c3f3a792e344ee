#pragma once

#include <cstdint>

// What the buffer built-ins need of the graphics device: surface pixels and vertex-buffer bytes.
// The renderer installs its access at start-up; until then no surface and no vertex buffer
// exists. Main thread only.
namespace vornak {

/// A vertex buffer as the buffer built-ins see it. `bytes` holds vertexCount × vertexSize bytes.
struct BufferVertexSource {
    const uint8_t* bytes = nullptr;
    int32_t vertexCount = 0;
    bool frozen = false;
    int32_t format = -1;    ///< the vertex format's id, -1 for none
    int32_t vertexSize = 0; ///< bytes per vertex; 0 when the format id names no known format
};

struct BufferGraphicsAccess {
    /// Width and height of a surface; false when it does not exist.
    bool (*surfaceSize)(int32_t surface, int32_t* width, int32_t* height) = nullptr;
    /// Reads the whole surface as width × height × 4 bytes (rows top to bottom) into `out`.
    void (*readSurface)(int32_t surface, uint8_t* out) = nullptr;
    /// Replaces the surface's pixels with width × height × 4 bytes.
    void (*writeSurface)(int32_t surface, const uint8_t* pixels) = nullptr;
    /// The vertex buffer of an index; false when it does not exist.
    bool (*vertexBuffer)(int32_t index, BufferVertexSource* out) = nullptr;
};

/// Installs the access (a default-made one: none) and returns the previous one.
BufferGraphicsAccess BufferGraphics_Set(const BufferGraphicsAccess& access);

} // namespace vornak
