/*
 * Answers game code's questions about textures, sprite frames and tile sets, and holds a few
 * drawing switches. Texture queries work on page entries: a sprite or tile set is resolved to its
 * live entry, which is returned either as a pointer or as coordinates. A pointer that comes back
 * later is matched against the live fonts, sprites and backgrounds before it is used. The switches
 * sit in one shared object that the setters change and drawing code reads through
 * Graphics_Switches.
 */
#include "engine/gfx/textures/texture_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/result_arrays.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/texture_uvs.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/text/font_table.h"
#include "engine/gfx/textures/graphics_switches.h"
#include "engine/world/instances/instance.h"
#include "engine/world/layers/background_table.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

// Used only to choose the error text; what admits a sprite is the test for the bitmap kind.
constexpr int32_t kSpriteKindSkeleton = 2;

GraphicsSwitches g_switches;

// Numbers give null here without a search, which is how TextureFraction tells a plain texture id
// from an entry.
const TexturePageEntry* EntryArg(BuiltinArgs args, int32_t index) {
    return args.Kind(index) == KIND_PTR ? Entry_FromPointer(args.Value(index).ptr) : nullptr;
}

/// A pointer value holding the entry, or -1 without one.
void ReturnEntryPointer(RValue& result, const TexturePageEntry* entry) {
    if (entry == nullptr) {
        // -1 is a number, not a pointer, so passing it on to a texture query finds no entry.
        result = RValue_MakeReal(-1);
        return;
    }
    result = RValue_MakeEmpty(KIND_PTR);
    // The value's pointer field is not const, hence the cast. It must be the original address,
    // since Entry_FromPointer would not find a copy.
    result.ptr = const_cast<TexturePageEntry*>(entry);
}

/// The eight texture coordinates of an entry (0, 0, 1, 1, 0, 0, 1, 1 for none).
void ReturnEntryUVs(RValue& result, const TexturePageEntry* entry) {
    std::array<float, 4> uvs{0.0f, 0.0f, 1.0f, 1.0f};
    if (entry == nullptr || !Entry_PageUVs(*entry, true, uvs)) {
        ReturnRealArray(result, {0, 0, 1, 1, 0, 0, 1, 1});
        return;
    }
    // The last two numbers are the share of the full frame that the stored image covers: 48 pixels
    // of a 64-pixel frame give 0.75. A frame size of 0 or less gives 1 and avoids the division.
    const float w = entry->frameWidth > 0 ? static_cast<float>(entry->width) / entry->frameWidth : 1.0f;
    const float h = entry->frameHeight > 0 ? static_cast<float>(entry->height) / entry->frameHeight : 1.0f;
    // The order is fixed for the reader of the array: four page coordinates, the crop offset in
    // pixels, then the two shares.
    ReturnRealArray(result, {uvs[0], uvs[1], uvs[2], uvs[3], static_cast<double>(entry->cropX),
                             static_cast<double>(entry->cropY), w, h});
}

/// The fraction of a texture's width (height) its image covers; 1 when the argument names none.
double TextureFraction(BuiltinArgs args, bool height) {
    if (const TexturePageEntry* entry = EntryArg(args, 0)) {
        const TextureRecord* page = Texture_Get(entry->texture);
        if (page == nullptr) return 1.0;
        // The page's stored reciprocal replaces a division: an image 256 wide on a page 1024 wide
        // gives 0.25.
        return height ? entry->height * page->inv_height : entry->width * page->inv_width;
    }
    const TextureRecord* texture = Texture_Get(static_cast<int32_t>(args.PtrOrNumber(0)));
    if (texture == nullptr) return 1.0;
    // A texture named by its id is covered whole, so size times reciprocal comes to 1, give or
    // take float rounding.
    return height ? texture->height * texture->inv_height : texture->width * texture->inv_width;
}

VORNAK_BUILTIN(texture_get_width) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextureFraction(args, false));
}
VORNAK_BUILTIN(texture_get_height) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(TextureFraction(args, true));
}
VORNAK_BUILTIN(texture_get_uvs) {
    const BuiltinArgs args(argc, argv);
    ReturnEntryUVs(result, EntryArg(args, 0));
}
VORNAK_BUILTIN(texture_global_scale) {
    const BuiltinArgs args(argc, argv);
    const int32_t scale = args.Int32(0);
    // A power of two has a single bit set, so clearing the lowest one leaves 0: 8 & 7 is 0 and
    // passes, 6 & 5 is 4 and is refused. The sign test is needed as well, because 0 would pass the
    // bit test.
    if (scale <= 0 || (scale & (scale - 1)) != 0)
        Code_RuntimeError(
            "texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
    g_switches.textureGlobalScale = scale;
}
VORNAK_BUILTIN(texture_preload) {
    const BuiltinArgs args(argc, argv);
    // Textures live on the device from creation: preloading has nothing to do.
    (void)args.PtrOrNumber(0);
}
VORNAK_BUILTIN(texture_set_priority) {
    const BuiltinArgs args(argc, argv);
    // The device keeps every texture resident; priorities have nothing to order.
    (void)args.PtrOrNumber(0);
    (void)args.Real(1);
}

/// The frame entry a sprite texture query names; null after the error it raises.
const TexturePageEntry* SpriteFrameEntry(CInstance* self, BuiltinArgs args, const char* notBitmap,
                                         const char* notSkeleton) {
    const CSprite* sprite = Sprite_Data(args.Int32(0));
    float subimage = args.Float(1);
    if (sprite == nullptr) {
        Error_ShowFatal("Trying to get texture from non-existing sprite.", true);
        return nullptr;
    }
    // Vector and skeleton sprites have no page entry per frame to hand out, so they stop here with
    // the caller's wording.
    if (sprite->kind != kSpriteKindBitmap) {
        Code_RuntimeError("%s", sprite->kind == kSpriteKindSkeleton ? notSkeleton : notBitmap);
        return nullptr;
    }
    // A negative subimage stands for the calling instance's current image, or frame 0 without an
    // instance. Rounding down matters below zero: -0.5 becomes -1 and so the last frame, where
    // truncation would give 0.
    if (subimage < 0) subimage = self != nullptr ? std::floor(self->imageIndex) : 0.0f;
    // Also keeps the remainder below from dividing by zero.
    if (sprite->frameCount <= 0) return nullptr;
    // Frames wrap around: with 4 frames, subimage 6.7 becomes 6 and then 2.
    int32_t frame = static_cast<int32_t>(subimage) % sprite->frameCount;
    // The remainder keeps the sign of its left side: -1 with 4 frames stays -1 and becomes 3 here.
    if (frame < 0) frame += sprite->frameCount;
    // The entry list can be shorter than frameCount; a frame past its end has no entry.
    if (static_cast<size_t>(frame) >= sprite->entries.size()) return nullptr;
    const TexturePageEntry& entry = sprite->entries[static_cast<size_t>(frame)];
    // An entry without a texture is answered like a missing one, so callers have one case to
    // handle.
    return entry.texture >= 0 ? &entry : nullptr;
}

VORNAK_BUILTIN(sprite_get_texture) {
    const BuiltinArgs args(argc, argv);
    ReturnEntryPointer(result,
                       SpriteFrameEntry(self, args, "sprite_get_texture: not supported for vector sprites",
                                        "sprite_get_texture: not supported for skeleton based sprites"));
}
VORNAK_BUILTIN(sprite_get_uvs) {
    const BuiltinArgs args(argc, argv);
    // One message serves both refused kinds, so it is passed twice.
    const char* refused = "sprite_get_uvs: not supported for vector sprites";
    ReturnEntryUVs(result, SpriteFrameEntry(self, args, refused, refused));
}

/// The entry of a tile set query; null after the fatal error for a missing background, and for
/// a background without an image.
const TexturePageEntry* TilesetEntry(BuiltinArgs args) {
    const CBackground* background = Background_GetOrNull(args.Int32(0));
    if (background == nullptr) {
        Error_ShowFatal("Trying to get texture from non-existing background.", true);
        return nullptr;
    }
    // Points into the background itself, at the address Entry_FromPointer compares with.
    return background->hasEntry && background->entry.texture >= 0 ? &background->entry : nullptr;
}

VORNAK_BUILTIN(tileset_get_texture) {
    const BuiltinArgs args(argc, argv);
    ReturnEntryPointer(result, TilesetEntry(args));
}
VORNAK_BUILTIN(tileset_get_uvs) {
    const BuiltinArgs args(argc, argv);
    ReturnEntryUVs(result, TilesetEntry(args));
}

VORNAK_BUILTIN(draw_enable_swf_aa) {
    const BuiltinArgs args(argc, argv);
    g_switches.vectorAntiAliasing = args.Bool(0);
}
VORNAK_BUILTIN(draw_set_swf_aa_level) {
    const BuiltinArgs args(argc, argv);
    // The level is kept within 0 to 1: 1.7 is stored as 1, -2 as 0.
    g_switches.vectorAntiAliasingLevel = std::clamp(args.Float(0), 0.0f, 1.0f);
}
VORNAK_BUILTIN(draw_get_swf_aa_level) {
    result = RValue_MakeReal(g_switches.vectorAntiAliasingLevel);
}
VORNAK_BUILTIN(draw_enable_skeleton_blendmodes) {
    const BuiltinArgs args(argc, argv);
    g_switches.skeletonBlendModes = args.Bool(0);
    // The enabling call answers -1 whatever the new setting; the current one is read with the
    // getter, as 1 or 0.
    result = RValue_MakeReal(-1);
}
VORNAK_BUILTIN(draw_get_enable_skeleton_blendmodes) {
    result = RValue_MakeReal(g_switches.skeletonBlendModes ? 1 : 0);
}
VORNAK_BUILTIN(shader_enable_corner_id) {
    const BuiltinArgs args(argc, argv);
    // This switch belongs to the draw state, not to g_switches.
    Draw_SetCornerIds(args.Bool(0));
}

// The counts match the arguments the functions read; a function that starts to read another one
// needs its row changed too.
const BuiltinEntry kTextureBuiltins[] = {
    {"texture_get_width", texture_get_width, 1},
    {"texture_get_height", texture_get_height, 1},
    {"texture_get_uvs", texture_get_uvs, 1},
    {"texture_global_scale", texture_global_scale, 1},
    {"texture_preload", texture_preload, 1},
    {"texture_set_priority", texture_set_priority, 2},
    {"sprite_get_texture", sprite_get_texture, 2},
    {"sprite_get_uvs", sprite_get_uvs, 2},
    {"tileset_get_texture", tileset_get_texture, 1},
    {"tileset_get_uvs", tileset_get_uvs, 1},
    {"draw_enable_swf_aa", draw_enable_swf_aa, 1},
    {"draw_set_swf_aa_level", draw_set_swf_aa_level, 1},
    {"draw_get_swf_aa_level", draw_get_swf_aa_level, 0},
    {"draw_enable_skeleton_blendmodes", draw_enable_skeleton_blendmodes, 1},
    {"draw_get_enable_skeleton_blendmodes", draw_get_enable_skeleton_blendmodes, 0},
    {"shader_enable_corner_id", shader_enable_corner_id, 1},
};

} // namespace

// Hands out the object itself, so a change by a built-in is seen at the next read.
GraphicsSwitches& Graphics_Switches() {
    return g_switches;
}

// The argument is only compared, and the answer is the table's own address. The search runs
// through fonts, then sprite frames, then backgrounds, so its cost grows with their number.
const TexturePageEntry* Entry_FromPointer(const void* pointer) {
    if (pointer == nullptr) return nullptr;
    for (int32_t i = 0; i < Font_Count(); ++i)
        if (const CFontTX* font = Font_Get(i); font != nullptr && pointer == &font->entry)
            return &font->entry;
    for (int32_t i = 0; i < Sprite_Count(); ++i) {
        const CSprite* sprite = Sprite_Data(i);
        // Table slots can be without a sprite; they are skipped, as null fonts and backgrounds
        // are.
        if (sprite == nullptr) continue;
        // Only the exact start of an entry matches; an address inside one does not.
        for (const TexturePageEntry& entry : sprite->entries)
            if (pointer == &entry) return &entry;
    }
    for (int32_t i = 0; i < Background_Count(); ++i)
        if (const CBackground* background = Background_GetOrNull(i);
            background != nullptr && pointer == &background->entry)
            return &background->entry;
    return nullptr;
}

void Builtins_RegisterTextures() {
    Builtins_AddAll(kTextureBuiltins);
}

} // namespace vornak
