/*
 * Keeps one shared texture id, with -1 meaning none, so repeated make calls create nothing and a
 * free allows a later make.
 */
#include "engine/gfx/device/white_texture.h"

#include "engine/gfx/device/texture_table.h"

namespace vornak {

namespace {

int32_t g_whiteTexture = -1;

} // namespace

void GR_MakeWhiteTexture() {
    if (g_whiteTexture >= 0) return;
    const uint8_t white[4] = {255, 255, 255, 255};
    g_whiteTexture = Texture_Create(1, 1, white);
}

void GR_FreeWhiteTexture() {
    Texture_Free(g_whiteTexture);
    g_whiteTexture = -1;
}

int32_t GR_WhiteTexture() {
    return g_whiteTexture;
}

} // namespace vornak
