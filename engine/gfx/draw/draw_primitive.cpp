/*
 * Gathers vertices in one shared buffer between a begin and an end call, then copies them into the
 * vertex batch. A begin call must come first, as it empties the buffer and fixes the kind and
 * texture used by the later calls. Depth is taken from GR_Depth for each vertex as it is added.
 */
#include "engine/gfx/draw/draw_primitive.h"

#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"

#include <algorithm>

namespace vornak {

namespace {

// `entry` is set only for primitives begun on a page entry. The page size is kept beside it so
// that vertices need no texture lookup, and is 0 when the page was not found.
struct PrimitiveBuffer {
    int32_t kind = 0;
    int32_t texture = -1;
    const TexturePageEntry* entry = nullptr;
    float page_width = 0.0f;
    float page_height = 0.0f;
    int32_t count = 0;
    gpu::SpriteVertex vertices[kPrimitiveBufferVertices];
};

PrimitiveBuffer g_primitive;

[[noreturn]] void IllegalTexture() {
    Error_ShowFatal("Illegal texture supplied.", true);
    Process_Exit(1);
}

// The page size is left as it was, which is harmless because AppendTextured reads it only when
// `entry` is set.
void Start(int32_t kind) {
    g_primitive.count = 0;
    g_primitive.kind = kind;
    g_primitive.entry = nullptr;
    g_primitive.texture = -1;
}

void Append(float x, float y, float u, float v, uint32_t colour) {
    PrimitiveBuffer& p = g_primitive;
    if (p.count >= kPrimitiveBufferVertices) return;
    p.vertices[p.count++] = {u, v, colour, x, y, GR_Depth};
}

/// Texture coordinates from 0 to 1 over the entry's image on its page.
void AppendTextured(float x, float y, float u, float v, uint32_t colour) {
    // With an image at x 64, 32 wide, on a page 256 wide, u = 0.5 becomes (64 + 16) / 256 =
    // 0.3125. Without an entry or a page size the coordinates pass through unchanged, which also
    // avoids a division by zero.
    const PrimitiveBuffer& p = g_primitive;
    if (p.entry != nullptr && p.page_width > 0.0f && p.page_height > 0.0f) {
        u = (p.entry->x + u * p.entry->cropWidth) / p.page_width;
        v = (p.entry->y + v * p.entry->cropHeight) / p.page_height;
    }
    Append(x, y, u, v, colour);
}

// Five vertices make 5 primitives of kind 1, 2 of kind 2, 4 of kind 3, 1 of kind 4 and 3 of kinds
// 5 and 6. The result can be negative: one vertex of kind 5 gives -1, so callers must test for <=
// 0.
int32_t PrimitiveCount(int32_t kind, int32_t count) {
    switch (kind) {
    case 1:
        return count;
    case 2:
        return count / 2;
    case 3:
        return count - 1;
    case 4:
        return count / 3;
    case 5:
    case 6:
        return count - 2;
    default:
        return 0;
    }
}

} // namespace

void Draw_PrimitiveBegin(int32_t kind, int32_t texture) {
    Start(kind);
    if (Texture_Exists(texture))
        g_primitive.texture = texture;
    else if (texture != -1)
        IllegalTexture();
}

void Draw_PrimitiveBeginEntry(int32_t kind, const TexturePageEntry* entry) {
    Start(kind);
    if (entry == nullptr) IllegalTexture();
    g_primitive.entry = entry;
    g_primitive.texture = entry->texture;
    const TextureRecord* page = Texture_Get(entry->texture);
    g_primitive.page_width = page ? static_cast<float>(page->width) : 0.0f;
    g_primitive.page_height = page ? static_cast<float>(page->height) : 0.0f;
}

void Draw_Vertex(float x, float y) {
    Append(x, y, 0.0f, 0.0f, g_drawState.colour);
}

void Draw_VertexColour(float x, float y, uint32_t colour, float alpha) {
    Append(x, y, 0.0f, 0.0f, Colour_WithAlpha(colour, Colour_AlphaByte(alpha)));
}

void Draw_VertexTexture(float x, float y, float u, float v) {
    AppendTextured(x, y, u, v, g_drawState.colour);
}

void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha) {
    AppendTextured(x, y, u, v, Colour_WithAlpha(colour, Colour_AlphaByte(alpha)));
}

void Draw_PrimitiveEnd() {
    const PrimitiveBuffer& p = g_primitive;
    if (PrimitiveCount(p.kind, p.count) <= 0) return;
    // The texture is looked up again because it may have gone since the begin call; the primitive
    // is then drawn with none.
    const int32_t texture = Texture_Exists(p.texture) ? p.texture : -1;
    gpu::SpriteVertex* out =
        VertexBatch_AllocSprite(static_cast<gpu::PrimitiveKind>(p.kind), texture, p.count);
    if (out != nullptr) std::copy(p.vertices, p.vertices + p.count, out);
}

} // namespace vornak
