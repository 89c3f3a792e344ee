#pragma once

#include <cstdint>

namespace vornak {

class CInstance;

/// Registers the sprite drawing built-ins and the sprite table built-ins.
void Builtins_RegisterSprites();

/// Drawing entries compiled game code calls directly. A negative subimage is the instance's
/// image index (truncated); a missing sprite is the runtime error "Unable to render sprite %d".
void Draw_Self(CInstance* self);
void Draw_Sprite(CInstance* self, int32_t sprite, int32_t subimage, float x, float y);
void Draw_SpriteExt(CInstance* self, int32_t sprite, int32_t subimage, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, float alpha);
void Draw_SpritePart(CInstance* self, int32_t sprite, int32_t subimage, float left, float top, float width,
                     float height, float x, float y);

/// The instance drawing with draw_self, null otherwise.
CInstance* Sprite_CurrentDrawingInstance();

} // namespace vornak
