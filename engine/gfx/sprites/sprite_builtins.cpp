/*
 * Gives scripts their sprite functions and gives native callers a few direct drawing entries. A
 * script call arrives as an argument list: its function unpacks the values, looks the sprite up by
 * index, fills in defaults such as white and the current draw alpha, and hands the work to the
 * drawing, loading or surface code. A table at the end ties script names to these functions for
 * registration. A missing sprite ends the process in the script draw calls, while the direct
 * entries that take a sprite index report a runtime error and draw nothing. Drawing an instance's
 * own sprite also records that instance for the length of the call.
 */
#include "engine/gfx/sprites/sprite_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/builtins/number_direct_form.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/report/runtime_error.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/images/image_loader.h"
#include "engine/gfx/images/png_writer.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/sprite_from_surface.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_pages.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/sprites/sprite_url.h"
#include "engine/world/instances/instance.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vornak {

namespace {

// Set only while Draw_Self is inside Sprite_DrawFrame and null otherwise; the instance is
// borrowed, not owned.
CInstance* g_drawingInstance = nullptr;

// Shows the message and ends the process with exit code 1. Callers rely on it not returning: they
// dereference the pointer they have just tested without a return of their own.
[[noreturn]] void SpriteFatal(const char* message) {
    Error_ShowFatal(message, true);
    Process_Exit(1);
}

/// The sprite of argument 0, and the subimage of argument 1 (negative: the caller's image index
/// rounded down).
struct Resolved {
    // Not null once ResolveArgs has returned, because a missing sprite ends the process there.
    const CSprite* sprite;
    // A whole number held as a float, the type the drawing calls take. It can still be negative,
    // when the image index is below 0 or there is no calling instance.
    float subimage;
};

// Expects the sprite index at position 0 and the subimage at position 1, so callers read their own
// arguments from position 2 on.
Resolved ResolveArgs(CInstance* self, BuiltinArgs args) {
    const CSprite* sprite = Sprite_Data(args.Int32(0));
    if (sprite == nullptr) SpriteFatal("Trying to draw non-existing sprite.");
    int32_t subimage = args.Int32(1);
    // With subimage -1 and an image index of 2.7 the result is 2; an image index of -0.5 gives -1,
    // since floor rounds away from zero there. DirectSubimage truncates instead and would give 0.
    if (subimage < 0 && self != nullptr) subimage = static_cast<int32_t>(std::floor(self->imageIndex));
    return {sprite, static_cast<float>(subimage)};
}

/// Part drawing works on bitmap frames only.
void RequireBitmap(const CSprite& sprite, const char* name) {
    // Returns only for a bitmap sprite. A kind that is neither bitmap nor vector is reported as a
    // skeleton sprite, and `name` starts the message so that it tells which script function was
    // called.
    if (sprite.kind == kSpriteKindBitmap) return;
    const std::string what = sprite.kind == kSpriteKindVector ? "vector sprites" : "skeleton based sprites";
    SpriteFatal((std::string(name) + ": not supported for " + what).c_str());
}

// Draws the whole image as one part, with scales chosen so that it fills `width` by `height`: a
// sprite 32 wide drawn at width 64 gets an xscale of 2. A negative width or height gives a
// negative scale.
void Stretched(const CSprite& sprite, float subimage, float x, float y, float width, float height,
               uint32_t colour, float alpha) {
    // The size is the divisor below, so a sprite without a positive size draws nothing.
    if (sprite.width <= 0 || sprite.height <= 0) return;
    const float xscale = width / static_cast<float>(sprite.width),
                yscale = height / static_cast<float>(sprite.height);
    Sprite_DrawPart(sprite, subimage, 0, 0, static_cast<float>(sprite.width),
                    static_cast<float>(sprite.height), x, y, xscale, yscale, colour, alpha);
}

/// Tiles cover the current room.
void Tiled(const CSprite& sprite, float subimage, float x, float y, float xscale, float yscale,
           uint32_t colour, float alpha) {
    const CRoom* room = Room_Current();
    // The room supplies the area to cover; without a current room nothing is drawn and no error is
    // raised.
    if (room == nullptr) return;
    Sprite_DrawTiled(sprite, subimage, x, y, xscale, yscale, colour, alpha, static_cast<float>(room->width),
                     static_cast<float>(room->height));
}

/// The frames side by side, top-aligned; false when there are none or the strip is too large.
bool MakeStrip(const std::vector<RgbaImage>& frames, RgbaImage* strip) {
    // Summed in 64 bits so that many wide frames cannot wrap a 32-bit total and slip past the size
    // check with a small number.
    uint64_t width = 0, height = 0;
    for (const RgbaImage& frame : frames) {
        width += frame.width;
        height = std::max<uint64_t>(height, frame.height);
    }
    // Has to come before the allocation and the casts to 32 bits, which depend on the limits it
    // sets. An empty list of frames ends here too, with width 0.
    if (width == 0 || height == 0 || !Image_SizeAllowed(width, height)) return false;
    *strip = RgbaImage{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                       std::vector<uint8_t>(width * height * 4, 0)};
    // The column, in pixels, where the next frame starts. Frames of 10 x 4 and 6 x 8 make a strip
    // of 16 x 8, with the second frame starting at column 10.
    size_t left = 0;
    for (const RgbaImage& frame : frames) {
        // Copies row by row because a strip row is longer than a frame row: in the 16-wide
        // example, row 1 of the second frame goes to pixel 1 * 16 + 10 = 26, which is byte 104.
        // Rows below a shorter frame keep the zeros from the allocation, so they are fully
        // transparent.
        for (uint32_t y = 0; y < frame.height && !frame.Empty(); ++y) {
            std::copy_n(&frame.pixels[size_t{y} * frame.width * 4], size_t{frame.width} * 4,
                        &strip->pixels[(y * width + left) * 4]);
        }
        // Advances for an empty frame as well, because its width was counted in the total.
        left += frame.width;
    }
    return true;
}

// The outcome of the write is dropped on purpose by the cast, so a script gets no sign that saving
// failed.
void SavePng(const char* name, const RgbaImage& image) {
    (void)write_png_file(name, image.pixels, static_cast<int32_t>(image.width),
                         static_cast<int32_t>(image.height));
}

/// The direct entries' sprite: null after reporting a runtime error.
const CSprite* DirectSprite(int32_t index) {
    // Callers must test the answer and skip the drawing on null; the message carries the index
    // that was asked for.
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) Code_RuntimeError("Unable to render sprite %d\n", index);
    return sprite;
}

// A negative subimage means the instance's image index with its fraction cut off: 2.7 gives 2 and
// -0.5 gives 0. Without an instance the negative number is passed on as it is.
float DirectSubimage(const CInstance* self, int32_t subimage) {
    if (subimage < 0 && self != nullptr) return std::trunc(self->imageIndex);
    return static_cast<float>(subimage);
}

VORNAK_BUILTIN(draw_self) {
    Draw_Self(self);
}
VORNAK_BUILTIN(draw_sprite) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    const auto [x, y] = args.Read<float, float>(2);
    // Unscaled and unrotated, in plain white; the alpha comes from the current draw state because
    // this form has no argument for it.
    Sprite_DrawFrame(*r.sprite, r.subimage, x, y, 1, 1, 0, kColourWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_sprite_ext) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    const auto [x, y, scaleX, scaleY, angle, colour, alpha] =
        args.Read<float, float, float, float, float, arg::Int32Bits, float>(2);
    Sprite_DrawFrame(*r.sprite, r.subimage, x, y, scaleX, scaleY, angle, colour, alpha);
}
VORNAK_BUILTIN(draw_sprite_part) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    // Comes after the sprite lookup, which must succeed first, and before any drawing, so an
    // unsupported kind never reaches Sprite_DrawPart.
    RequireBitmap(*r.sprite, "draw_sprite_part");
    const auto [left, top, width, height, x, y] = args.Read<float, float, float, float, float, float>(2);
    Sprite_DrawPart(*r.sprite, r.subimage, left, top, width, height, x, y, 1, 1, kColourWhite,
                    Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_sprite_part_ext) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    RequireBitmap(*r.sprite, "draw_sprite_part_ext");
    const auto [left, top, width, height, x, y, scaleX, scaleY, colour, alpha] =
        args.Read<float, float, float, float, float, float, float, float, arg::Int32Bits, float>(2);
    Sprite_DrawPart(*r.sprite, r.subimage, left, top, width, height, x, y, scaleX, scaleY, colour, alpha);
}
VORNAK_BUILTIN(draw_sprite_general) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    RequireBitmap(*r.sprite, "draw_sprite_general");
    // The arguments are taken in two reads: nine floats from positions 2 to 10, then four colours
    // and the alpha from 11 to 15, sixteen in all with the sprite and subimage. Adding a value to
    // the first read moves the start of the second.
    const auto [left, top, width, height, x, y, scaleX, scaleY, angle] =
        args.Read<float, float, float, float, float, float, float, float, float>(2);
    const auto [colour1, colour2, colour3, colour4, alpha] =
        args.Read<arg::Int32Bits, arg::Int32Bits, arg::Int32Bits, arg::Int32Bits, float>(11);
    // Each colour is masked with kColourWhite before the alpha is put in, so stray high bits in a
    // script's number do not reach the result. All four share the one alpha.
    Sprite_DrawGeneral(*r.sprite, r.subimage, left, top, width, height, x, y, scaleX, scaleY, angle,
                       {Colour_WithAlphaFloat(colour1 & kColourWhite, alpha),
                        Colour_WithAlphaFloat(colour2 & kColourWhite, alpha),
                        Colour_WithAlphaFloat(colour3 & kColourWhite, alpha),
                        Colour_WithAlphaFloat(colour4 & kColourWhite, alpha)});
}
VORNAK_BUILTIN(draw_sprite_pos) {
    const BuiltinArgs args(argc, argv);
    // Looks the sprite up itself instead of calling ResolveArgs, because the subimage is read as a
    // float below: its fraction is kept, and a negative one is not replaced by the caller's image
    // index.
    const CSprite* sprite = Sprite_Data(args.Int32(0));
    if (sprite == nullptr) SpriteFatal("Trying to draw non-existing sprite.");
    RequireBitmap(*sprite, "draw_sprite_pos");
    const auto [subimage, x1, y1, x2, y2, x3, y3, x4, y4, alpha] =
        args.Read<float, float, float, float, float, float, float, float, float, float>(1);
    Sprite_DrawPos(*sprite, subimage, {Point{x1, y1}, Point{x2, y2}, Point{x3, y3}, Point{x4, y4}}, alpha);
}
VORNAK_BUILTIN(draw_sprite_tiled) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    const auto [x, y] = args.Read<float, float>(2);
    Tiled(*r.sprite, r.subimage, x, y, 1, 1, kColourWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_sprite_tiled_ext) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    const auto [x, y, scaleX, scaleY, colour, alpha] =
        args.Read<float, float, float, float, arg::Int32Bits, float>(2);
    Tiled(*r.sprite, r.subimage, x, y, scaleX, scaleY, colour, alpha);
}
VORNAK_BUILTIN(draw_sprite_stretched) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    const auto [x, y, width, height] = args.Read<float, float, float, float>(2);
    Stretched(*r.sprite, r.subimage, x, y, width, height, kColourWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_sprite_stretched_ext) {
    const BuiltinArgs args(argc, argv);
    const Resolved r = ResolveArgs(self, args);
    const auto [x, y, width, height, colour, alpha] =
        args.Read<float, float, float, float, arg::Int32Bits, float>(2);
    Stretched(*r.sprite, r.subimage, x, y, width, height, colour, alpha);
}

/// Sprite_Add: a file, or an address whose frames arrive later.
int32_t AddSprite(const char* name, int32_t frames, bool precise, bool transparent, bool smooth, bool preload,
                  int32_t originX, int32_t originY) {
    // The name alone decides the route; both loaders take the same arguments in the same order.
    if (Sprite_IsUrl(name))
        return Sprite_AddFromUrl(name, frames, precise, transparent, smooth, preload, originX, originY);
    return Sprite_AddFromFile(name, frames, precise, transparent, smooth, preload, originX, originY);
}

/// Sprite_Replace: a file, or an address (false: the frames arrive later).
bool ReplaceSprite(int32_t index, const char* name, int32_t frames, bool precise, bool transparent,
                   bool smooth, bool preload, int32_t originX, int32_t originY) {
    if (Sprite_IsUrl(name))
        return Sprite_ReplaceFromUrl(index, name, frames, precise, transparent, smooth, preload, originX,
                                     originY);
    return Sprite_ReplaceFromFile(index, name, frames, precise, transparent, smooth, preload, originX,
                                  originY);
}

VORNAK_BUILTIN(sprite_add) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    int32_t index = -1;
    // The number of arguments selects the form. The short one has no precise or preload argument
    // and passes false for both; sprite_replace passes true for both in its short form.
    if (argc == 6) {
        const auto [frames, transparent, smooth, originX, originY] =
            args.Read<std::int32_t, float, float, std::int32_t, std::int32_t>(1);
        index = AddSprite(name, frames, false, transparent > 0.0f, smooth > 0.0f, false, originX, originY);
    } else if (argc == 8) {
        // Flags are read as floats and count as set only when above 0, so 0.5 is true and -1 is
        // false.
        const auto [frames, precise, transparent, smooth, preload, originX, originY] =
            args.Read<std::int32_t, float, float, float, float, std::int32_t, std::int32_t>(1);
        index = AddSprite(name, frames, precise > 0.0f, transparent > 0.0f, smooth > 0.0f, preload > 0.0f,
                          originX, originY);
    } else {
        SpriteFatal("sprite_add() - wrong number of arguments");
    }
    result = RValue_MakeReal(index);
}
VORNAK_BUILTIN(sprite_replace) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    const char* name = args.String(1);
    bool done = false;
    if (argc == 7) {
        const auto [frames, transparent, smooth, originX, originY] =
            args.Read<std::int32_t, float, float, std::int32_t, std::int32_t>(2);
        // True for precise and for preload, which the short form cannot state.
        done = ReplaceSprite(index, name, frames, true, transparent > 0.0f, smooth > 0.0f, true, originX,
                             originY);
    } else if (argc == 9) {
        const auto [frames, precise, transparent, smooth, preload, originX, originY] =
            args.Read<std::int32_t, float, float, float, float, std::int32_t, std::int32_t>(2);
        done = ReplaceSprite(index, name, frames, precise > 0.0f, transparent > 0.0f, smooth > 0.0f,
                             preload > 0.0f, originX, originY);
    } else {
        // Does not return, so no result is stored for a wrong argument count.
        SpriteFatal("sprite_replace() - wrong number of arguments");
    }
    result = RValue_MakeBool(done);
}
VORNAK_BUILTIN(sprite_duplicate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Sprite_Duplicate(args.Int32(0)));
}
VORNAK_BUILTIN(sprite_assign) {
    const BuiltinArgs args(argc, argv);
    const auto [destination, source] = args.Read<std::int32_t, std::int32_t>();
    result = RValue_MakeBool(Sprite_Assign(destination, source));
}
VORNAK_BUILTIN(sprite_delete) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Sprite_Delete(args.Int32(0)));
}
VORNAK_BUILTIN(sprite_merge) {
    const BuiltinArgs args(argc, argv);
    CSprite* destination = Sprite_Data(args.Int32(0));
    const CSprite* source = Sprite_Data(args.Int32(1));
    // A missing sprite on either side makes the call do nothing, without an error.
    if (destination == nullptr || source == nullptr) return;
    // Frames without bitmaps cannot be appended to, so such a destination is refused. One with no
    // frames at all passes, and takes its size from the first frame added.
    if (destination->bitmaps.empty() && destination->frameCount > 0) {
        Code_RuntimeError("sprite_merge() requires the destination sprite to have been duplicated");
    } else if (source->bitmaps.empty()) {
        Code_RuntimeError("sprite_merge() requires the source sprite to have been duplicated");
    } else {
        // The answer can be ignored: Merge says false only for a source without bitmaps, which the
        // branch above has already turned away.
        destination->Merge(*source);
    }
}
VORNAK_BUILTIN(sprite_save) {
    const BuiltinArgs args(argc, argv);
    const CSprite* sprite = Sprite_Data(args.Int32(0));
    std::vector<RgbaImage> frames;
    // The frame count is tested here because FrameIndex needs it above 0. Any failure leaves
    // without writing a file or reporting an error.
    if (sprite == nullptr || sprite->frameCount <= 0 || !Sprite_ReadBackFrames(*sprite, &frames)) return;
    // The subimage is rounded down, so 2.7 in a sprite of four frames saves frame 2. The index
    // comes from the sprite's frame count, hence the separate check against the number of frames
    // actually read back.
    const auto frame = static_cast<size_t>(sprite->FrameIndex(args.Float(1)));
    if (frame < frames.size()) SavePng(args.String(2), frames[frame]);
}
VORNAK_BUILTIN(sprite_save_strip) {
    const BuiltinArgs args(argc, argv);
    const CSprite* sprite = Sprite_Data(args.Int32(0));
    std::vector<RgbaImage> frames;
    RgbaImage strip;
    // The order matters: MakeStrip may only run on frames that the read-back has filled, and the
    // short-circuit ensures that.
    if (sprite == nullptr || !Sprite_ReadBackFrames(*sprite, &frames) || !MakeStrip(frames, &strip)) return;
    SavePng(args.String(1), strip);
}
VORNAK_BUILTIN(sprite_create_from_surface) {
    const BuiltinArgs args(argc, argv);
    const auto [surface, x, y, width, height, removeBack, smooth, originX, originY] =
        args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float,
                  std::int32_t, std::int32_t>();
    result = RValue_MakeReal(Sprite_CreateFromSurface(surface, x, y, width, height, removeBack > 0.0f,
                                                      smooth > 0.0f, originX, originY));
}
VORNAK_BUILTIN(sprite_add_from_surface) {
    const BuiltinArgs args(argc, argv);
    const auto [sprite, surface, x, y, width, height, removeBack] =
        args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                  float>();
    Sprite_AddFromSurface(sprite, surface, x, y, width, height, removeBack > 0.0f);
}
VORNAK_BUILTIN(sprite_exists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Sprite_Exists(args.Int32(0)));
}
VORNAK_BUILTIN(sprite_get_name) {
    const BuiltinArgs args(argc, argv);
    const std::string name(Sprite_GetName(args.Int32(0)));
    RValue_SetString(&result, name.c_str());
}
// Shared by the script function and the direct form in the table, so both give the same number:
// the frame count, or -1 for a missing sprite.
void SetFrameCount(RValue& result, BuiltinArgs args) {
    const CSprite* sprite = Sprite_Data(args.Int32(0));
    result = RValue_MakeReal(sprite != nullptr ? sprite->frameCount : -1);
}
VORNAK_BUILTIN(sprite_get_number) {
    SetFrameCount(result, BuiltinArgs(argc, argv));
}
VORNAK_BUILTIN(sprite_collision_mask) {
    const BuiltinArgs args(argc, argv);
    CSprite* sprite = Sprite_Data(args.Int32(0));
    if (sprite == nullptr) return;
    if (sprite->kind == kSpriteKindVector)
        SpriteFatal("sprite_collision_mask: not supported for vector sprites");
    // Set before the masks are built, whichever mask kind was asked for, and it stays set on the
    // sprite afterwards.
    sprite->precise = true;
    const auto [separate, boxMode, left, top, right, bottom, kind, tolerance] =
        args.Read<bool, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                  std::int32_t>(1);
    // Out-of-range numbers are clamped before the casts. A tolerance of 300 becomes 255, where the
    // bare cast to a byte would give 44, and a kind of 7 becomes 3. At tolerance 255 no pixel
    // counts as solid in a precise mask, since alpha must exceed it.
    sprite->BuildCollisionMask(separate, boxMode, {left, top, right, bottom},
                               static_cast<MaskKind>(std::clamp(kind, 0, 3)),
                               static_cast<uint8_t>(std::clamp(tolerance, 0, 255)));
}

// Each entry starts with the script name, the function and its argument count. The count -1
// belongs to the two functions that accept more than one form and check argc themselves.
constexpr BuiltinEntry kSpriteBuiltins[] = {
    {"draw_self", draw_self, 0},
    {"draw_sprite", draw_sprite, 4},
    {"draw_sprite_ext", draw_sprite_ext, 9, kRunsNoCode},
    {"draw_sprite_part", draw_sprite_part, 8},
    {"draw_sprite_part_ext", draw_sprite_part_ext, 12},
    {"draw_sprite_general", draw_sprite_general, 16},
    {"draw_sprite_pos", draw_sprite_pos, 11},
    {"draw_sprite_tiled", draw_sprite_tiled, 4},
    {"draw_sprite_tiled_ext", draw_sprite_tiled_ext, 8},
    {"draw_sprite_stretched", draw_sprite_stretched, 6},
    {"draw_sprite_stretched_ext", draw_sprite_stretched_ext, 8},
    {"sprite_add", sprite_add, -1},
    {"sprite_replace", sprite_replace, -1},
    {"sprite_duplicate", sprite_duplicate, 1},
    {"sprite_assign", sprite_assign, 2},
    {"sprite_delete", sprite_delete, 1},
    {"sprite_merge", sprite_merge, 2},
    {"sprite_save", sprite_save, 3},
    {"sprite_save_strip", sprite_save_strip, 2},
    {"sprite_create_from_surface", sprite_create_from_surface, 9},
    {"sprite_add_from_surface", sprite_add_from_surface, 8},
    {"sprite_exists", sprite_exists, 1},
    {"sprite_get_name", sprite_get_name, 1},
    {"sprite_get_number", sprite_get_number, 1, kRunsNoCode, NumberDirectForm<SetFrameCount>},
    {"sprite_collision_mask", sprite_collision_mask, 9},
};

} // namespace

// Lets code running beneath Draw_Self find the instance being drawn. Other sprite drawing does not
// set it, so the answer may be null.
CInstance* Sprite_CurrentDrawingInstance() {
    return g_drawingInstance;
}

void Draw_Self(CInstance* self) {
    // A null instance is folded into the missing-sprite case, so past the next line both pointers
    // are valid.
    const CSprite* sprite = self != nullptr ? Sprite_Data(self->GetSpriteIndex()) : nullptr;
    if (sprite == nullptr) SpriteFatal("Trying to draw non-existing sprite.");
    g_drawingInstance = self;
    // Passes the image index with its fraction and sign intact, unlike draw_sprite, which hands on
    // a whole number.
    Sprite_DrawFrame(*sprite, self->imageIndex, self->GetX(), self->GetY(), self->GetImageXScale(),
                     self->GetImageYScale(), self->GetImageAngle(), self->imageBlend, self->imageAlpha);
    // Cleared straight after the draw, so that later drawing is not taken to belong to this
    // instance.
    g_drawingInstance = nullptr;
}

// Does the work of draw_sprite with arguments already unpacked, except that a missing sprite is
// reported and skipped and the image index is truncated.
void Draw_Sprite(CInstance* self, int32_t sprite, int32_t subimage, float x, float y) {
    if (const CSprite* s = DirectSprite(sprite)) {
        Sprite_DrawFrame(*s, DirectSubimage(self, subimage), x, y, 1, 1, 0, kColourWhite, Draw_GetAlpha());
    }
}

void Draw_SpriteExt(CInstance* self, int32_t sprite, int32_t subimage, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, float alpha) {
    if (const CSprite* s = DirectSprite(sprite)) {
        // Only the low 24 bits of the colour are kept, so 0xFF123456 is drawn as 0x123456; opacity
        // comes from `alpha` alone.
        Sprite_DrawFrame(*s, DirectSubimage(self, subimage), x, y, xscale, yscale, angle, colour & 0xFFFFFF,
                         alpha);
    }
}

void Draw_SpritePart(CInstance* self, int32_t sprite, int32_t subimage, float left, float top, float width,
                     float height, float x, float y) {
    if (const CSprite* s = DirectSprite(sprite)) {
        // Drawn at scale 1 in white with the current draw alpha, the same defaults as the script's
        // draw_sprite_part.
        Sprite_DrawPart(*s, DirectSubimage(self, subimage), left, top, width, height, x, y, 1, 1,
                        kColourWhite, Draw_GetAlpha());
    }
}

// The script functions above are local to this file, so this call is the way they become known to
// the function table.
void Builtins_RegisterSprites() {
    Builtins_AddAll(kSpriteBuiltins);
}

} // namespace vornak
