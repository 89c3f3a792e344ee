#pragma once

#include "engine/gfx/device/texture_page_entry.h"

#include <cstdint>

/// The user primitive of draw_primitive_begin ... draw_primitive_end: up to 1001 sprite vertices
/// gathered in one buffer and handed to the vertex batch at the end. Main thread only.
namespace vornak {

constexpr int kPrimitiveBufferVertices = 1001;

/// Starts a primitive of `kind` (1..6) with a texture id, or -1 for none. Any other id is the
/// fatal error "Illegal texture supplied." (the process ends).
void Draw_PrimitiveBegin(int32_t kind, int32_t texture);
/// Starts a primitive on the image of a texture page entry: u and v from 0 to 1 then address
/// that image on its page. A null entry is the same fatal error.
void Draw_PrimitiveBeginEntry(int32_t kind, const TexturePageEntry* entry);
/// Vertices past the 1001st are dropped without a message.
void Draw_Vertex(float x, float y);
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha);
void Draw_VertexTexture(float x, float y, float u, float v);
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
/// Submits the gathered vertices when they make at least one primitive of the kind; the buffer
/// is kept, so a second call submits them again.
void Draw_PrimitiveEnd();

} // namespace vornak
