// 100 lines of 50 characters per frame in DejaVu Sans 12 on the null device, so only the CPU side
// is measured: Text_Draw (UTF-8 decoding, glyph look-up, kerning, alignment, colour, quads into
// the vertex batch) against a loop that writes the same glyph quads from glyph pointers looked
// up beforehand, with no layout at all. No target is filed for it: it shows what layout costs.
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/text/font_table.h"
#include "engine/gfx/text/text_draw.h"
#include "engine/io/files/save_area.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vornak {
namespace {

constexpr int kLines = 100;
constexpr const char* kLine = "The quick brown fox jumps over the lazy dog, AVAVA!";

int32_t SharedFont() {
    static const int32_t font = [] {
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Null, {}, 1280, 720};
        if (!GR_InitDisplay(config)) {
            std::fprintf(stderr, "No null device\n");
            std::exit(1);
        }
        SaveAreaRoots roots;
        roots.saveRoot = roots.gameFolder = roots.workingDirectory = roots.currentDirectory =
            "/usr/share/fonts/truetype/dejavu/";
        SaveArea_Global().Configure(roots);
        const int32_t index = Font_AddFromFile("DejaVuSans.ttf", 12, false, false, 0, 255);
        if (Font_Get(index)->Glyphs().empty()) {
            std::fprintf(stderr, "DejaVuSans.ttf (fonts-dejavu-core) not found\n");
            std::exit(1);
        }
        return index;
    }();
    return font;
}

void BM_TextDraw(benchmark::State& state) {
    Draw_SetFont(SharedFont());
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line)
            Text_Draw(10, static_cast<float>(line * 7), kLine, -1, -1);
        VertexBatch_Flush();
    }
    state.SetItemsProcessed(state.iterations() * kLines * 51);
}
BENCHMARK(BM_TextDraw)->Unit(benchmark::kMicrosecond);

void BM_PrelaidGlyphQuads(benchmark::State& state) {
    const CFontTX& font = *Font_Get(SharedFont());
    const TextureRecord& page = *Texture_Get(font.entry.texture);
    std::vector<const FontGlyph*> glyphs;
    for (const char* c = kLine; *c != '\0'; ++c)
        glyphs.push_back(font.Glyph(static_cast<unsigned char>(*c)));
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line) {
            float pen = 10;
            const float top = static_cast<float>(line * 7), bottom = top + font.LineHeight();
            for (const FontGlyph* g : glyphs) {
                gpu::SpriteVertex* v =
                    VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, font.entry.texture, 6);
                const float left = pen + g->offset, right = left + g->width;
                const float u0 = g->x * page.inv_width, u1 = (g->x + g->width) * page.inv_width;
                const float v0 = g->y * page.inv_height, v1 = (g->y + g->height) * page.inv_height;
                v[0] = {u0, v0, 0xFFFFFFFF, left, top, 0};
                v[1] = {u1, v0, 0xFFFFFFFF, right, top, 0};
                v[2] = {u1, v1, 0xFFFFFFFF, right, bottom, 0};
                v[3] = v[2];
                v[4] = {u0, v1, 0xFFFFFFFF, left, bottom, 0};
                v[5] = v[0];
                pen += g->shift;
            }
        }
        VertexBatch_Flush();
    }
    state.SetItemsProcessed(state.iterations() * kLines * 51);
}
BENCHMARK(BM_PrelaidGlyphQuads)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
