/*
 * Gives game code its surface functions: each unpacks its script arguments, hands the work to the
 * surface table, the target stack or the surface drawing, and stores a result where it has one.
 * Functions that read, save, copy or draw a surface check its id through SurfaceArg first and stop
 * at a fatal error when it is unknown. The size and texture queries pass the id on unchecked and
 * answer -1 for a missing surface. Two tables at the end bind the functions to their script names.
 */
#include "engine/gfx/surfaces/surface_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/images/png_writer.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/gfx/surfaces/surface_draw.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

#include <cstdint>
#include <vector>

namespace vornak {

namespace {

constexpr const char* kMissingSurface = "Trying to use non-existing surface.";

// Callers return right after this, so nothing further is done with the bad argument if the call
// comes back.
void SurfaceFatal(const char* message) {
    Error_ShowFatal(message, true);
}

/// The surface id of argument `i`; false after the fatal error when it names no surface.
bool SurfaceArg(BuiltinArgs args, int i, std::int32_t* id) {
    *id = args.Int32(i);
    // The id is written before the check, so on failure the caller's variable holds the unknown id
    // and must not be used.
    if (Surface_Exists(*id)) return true;
    SurfaceFatal(kMissingSurface);
    return false;
}

// Without a current room both sides are 0, which gives Tiled an empty area.
void RoomSize(float* width, float* height) {
    const CRoom* room = Room_Current();
    *width = room != nullptr ? static_cast<float>(room->width) : 0.0f;
    *height = room != nullptr ? static_cast<float>(room->height) : 0.0f;
}

void Number(RValue& result, double number) {
    result = RValue_MakeReal(number);
}

VORNAK_BUILTIN(surface_create) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t width = args.Int32(0), height = args.Int32(1);
    // Only a zero side raises the error. Negative sides skip it, but Surface_Create refuses them
    // as it does zero, and the result is -1.
    if (width == 0 || height == 0)
        Code_RuntimeError("Can't create a surface with either a width or height of 0");
    Number(result, Surface_Create(width, height, -1));
}
VORNAK_BUILTIN(surface_create_ext) {
    // The result is set before the error is raised, so it is -1 even if the error call comes back.
    Number(result, -1);
    SurfaceFatal("surface_create_ext() not supported");
}
VORNAK_BUILTIN(surface_free) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    if (id < 0) return;
    // A surface saved deeper in the stack counts too, because a later surface_reset_target would
    // return to it. It stays alive and the script gets a message.
    if (Surface_IsTarget(id)) {
        Error_Show(
            "Surface in use via surface_set_target(). It can not be freed until it has been removed from "
            "the surface stack.",
            false);
        return;
    }
    // Without force the application surface is left alone, and an id that names no surface does
    // nothing.
    Surface_Free(id, false);
}
VORNAK_BUILTIN(surface_exists) {
    const BuiltinArgs args(argc, argv);
    Number(result, Surface_Exists(args.Int32(0)) ? 1 : 0);
}
VORNAK_BUILTIN(surface_get_width) {
    const BuiltinArgs args(argc, argv);
    Number(result, Surface_GetWidth(args.Int32(0)));
}
VORNAK_BUILTIN(surface_get_height) {
    const BuiltinArgs args(argc, argv);
    Number(result, Surface_GetHeight(args.Int32(0)));
}
VORNAK_BUILTIN(surface_get_texture) {
    const BuiltinArgs args(argc, argv);
    // The texture id travels as a pointer-kind value: id 5 becomes the pointer value 5. It is a
    // number in disguise and must not be dereferenced.
    result = RValue_MakeEmpty(KIND_PTR);
    result.ptr = reinterpret_cast<void*>(static_cast<std::intptr_t>(Surface_GetTexture(args.Int32(0))));
}
VORNAK_BUILTIN(surface_resize) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t id = args.Int32(0);
    const std::int32_t width = args.Int32(1), height = args.Int32(2);
    // Checked before the id, so a bad size is fatal for the application surface as well. 8192
    // passes here, yet a device with a smaller limit still refuses it in Surface_Create, and the
    // result is then 0.
    if (width < 1 || height < 1 || width > kMaxSurfaceResize || height > kMaxSurfaceResize) {
        SurfaceFatal("Invalid surface dimensions");
        return;
    }
    // The application surface is not resized at once, since the frame may be drawing into it. The
    // 1 says that the size was noted; the surface keeps its present size until the frame takes the
    // request.
    if (id == Surface_ApplicationId()) {
        Surface_SetApplicationPendingSize(width, height);
        Number(result, 1);
        return;
    }
    if (!Surface_Exists(id)) {
        SurfaceFatal("Surface does not exist");
        return;
    }
    Number(result, Surface_Resize(id, width, height) ? 1 : 0);
}
VORNAK_BUILTIN(surface_set_target) {
    const BuiltinArgs args(argc, argv);
    // An unknown id is a runtime error with result 0. Setting the surface that is already the
    // target still pushes an entry, so each successful call needs its own surface_reset_target.
    Number(result, Surface_SetTarget(args.Int32(0)) ? 1 : 0);
}
VORNAK_BUILTIN(surface_set_target_ext) {
    const BuiltinArgs args(argc, argv);
    const auto [index, surface] = args.Read<std::int32_t, std::int32_t>();
    // Slot 0 is the one that can succeed; another slot gives 0.
    Number(result, Surface_PushTarget(index, surface) ? 1 : 0);
}
VORNAK_BUILTIN(surface_reset_target) {
    Number(result, Surface_ResetTarget() ? 1 : 0);
}
VORNAK_BUILTIN(surface_get_target) {
    Number(result, Surface_GetTarget());
}
VORNAK_BUILTIN(surface_get_target_ext) {
    const BuiltinArgs args(argc, argv);
    Number(result, Surface_GetTargetExt(args.Int32(0)));
}

/// The pixel at (x, y) as an unsigned number, 0 when it cannot be read.
std::uint32_t ReadPixel(BuiltinArgs args, std::int32_t id) {
    // Position arguments start at 1, after the surface id, in both functions that call this.
    const auto [x, y] = args.Read<std::int32_t, std::int32_t>(1);
    // A position outside the surface gives one pixel of value 0 and a console line, so it looks
    // the same as a pixel that really is 0.
    const std::vector<std::uint32_t> pixel = Surface_ReadPixels(id, x, y, 1, 1);
    return pixel.empty() ? 0 : pixel[0];
}
VORNAK_BUILTIN(surface_getpixel_ext) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    // Keeps all 32 bits, alpha on top: a pixel of red 10, green 20, blue 30, alpha 255 is
    // 0xFF1E140A, or 4280161290. A double holds that exactly, where a signed 32-bit integer would
    // not.
    Number(result, ReadPixel(args, id));
}
VORNAK_BUILTIN(surface_getpixel) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    // The mask removes alpha, so the same pixel gives 0x1E140A, or 1971210.
    Number(result, ReadPixel(args, id) & 0xFFFFFF);
}

void Save(std::int32_t id, const char* name, std::int32_t x, std::int32_t y, std::int32_t width,
          std::int32_t height) {
    const std::vector<std::uint32_t> pixels = Surface_ReadPixels(id, x, y, width, height);
    // Nothing could be read, so no file is written. A rectangle that merely reaches outside is
    // written at its full size, with zeros in the outside part.
    if (pixels.empty()) return;
    // Each value is viewed as its four bytes, which come out red first on a little-endian host;
    // hence the size times 4 below.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
    (void)write_png_file(name, {bytes, pixels.size() * 4}, width, height);
}
VORNAK_BUILTIN(surface_save) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    Save(id, args.String(1), 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
}
VORNAK_BUILTIN(surface_save_part) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [name, x, y, width, height] =
        args.Read<const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t>(1);
    Save(id, name, x, y, width, height);
}
VORNAK_BUILTIN(surface_copy) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    // The destination is argument 0 and the source argument 3, with the position between them.
    // Both ids are checked before anything is copied.
    std::int32_t source = -1;
    if (!SurfaceArg(args, 3, &source)) return;
    const auto [x, y] = args.Read<float, float>(1);
    // The false and the four zeros stand for "no region given"; surface_copy_part passes true with
    // a real one.
    Surface_Copy(id, x, y, source, false, 0, 0, 0, 0);
}
VORNAK_BUILTIN(surface_copy_part) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    std::int32_t source = -1;
    if (!SurfaceArg(args, 3, &source)) return;
    const auto [x, y] = args.Read<float, float>(1);
    // Arguments 4 to 7 are the region in the source; 1 and 2, read above, are the position in the
    // destination.
    const auto [left, top, width, height] = args.Read<float, float, float, float>(4);
    Surface_Copy(id, x, y, source, true, left, top, width, height);
}
VORNAK_BUILTIN(surface_depth_disable) {
    const BuiltinArgs args(argc, argv);
    // Surfaces that already exist keep their depth setting until they are resized, because a
    // resize creates the texture anew under the setting then in force.
    Surface_SetDepthDisabled(args.Bool(0));
}
VORNAK_BUILTIN(surface_get_depth_disable) {
    Number(result, Surface_DepthDisabled() ? 1 : 0);
}

VORNAK_BUILTIN(draw_surface) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [x, y] = args.Read<float, float>(1);
    Surface_Draw(id, x, y);
}
VORNAK_BUILTIN(draw_surface_ext) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [x, y, scaleX, scaleY, angle, colour, alpha] =
        args.Read<float, float, float, float, float, arg::Int32Bits, float>(1);
    Surface_DrawExt(id, x, y, scaleX, scaleY, angle, colour, alpha);
}
VORNAK_BUILTIN(draw_surface_general) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [left, top, width, height, x, y, scaleX, scaleY, angle] =
        args.Read<float, float, float, float, float, float, float, float, float>(1);
    // The second read goes on where the first stopped: nine values from index 1 end at 9, so the
    // four colours are 10 to 13 and alpha is 14.
    const auto [colour1, colour2, colour3, colour4, alpha] =
        args.Read<arg::Int32Bits, arg::Int32Bits, arg::Int32Bits, arg::Int32Bits, float>(10);
    Surface_DrawGeneral(id, left, top, width, height, x, y, scaleX, scaleY, angle, colour1, colour2, colour3,
                        colour4, alpha);
}
VORNAK_BUILTIN(draw_surface_part) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [left, top, width, height, x, y] = args.Read<float, float, float, float, float, float>(1);
    // The plain variants draw at scale 1, in white and with the current draw alpha; the _ext
    // variants take colour and alpha from the script and do not consult the draw alpha here.
    Surface_DrawPartExt(id, left, top, width, height, x, y, 1, 1, kColourWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_surface_part_ext) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [left, top, width, height, x, y, scaleX, scaleY, colour, alpha] =
        args.Read<float, float, float, float, float, float, float, float, arg::Int32Bits, float>(1);
    Surface_DrawPartExt(id, left, top, width, height, x, y, scaleX, scaleY, colour, alpha);
}
VORNAK_BUILTIN(draw_surface_stretched) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    // Here width and height are the size on the target, not a region of the surface as in
    // draw_surface_part.
    const auto [x, y, width, height] = args.Read<float, float, float, float>(1);
    Surface_DrawStretched(id, x, y, width, height, kColourWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_surface_stretched_ext) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [x, y, width, height, colour, alpha] =
        args.Read<float, float, float, float, arg::Int32Bits, float>(1);
    Surface_DrawStretched(id, x, y, width, height, colour, alpha);
}

// Shared by both tiled functions. The area to cover is the current room, from (0, 0) to its width
// and height, whatever the size of the view or target.
void Tiled(std::int32_t id, float x, float y, float xscale, float yscale, std::uint32_t colour, float alpha) {
    float width = 0, height = 0;
    RoomSize(&width, &height);
    Surface_DrawTiled(id, x, y, xscale, yscale, true, true, 0, 0, width, height, colour, alpha);
}
VORNAK_BUILTIN(draw_surface_tiled) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [x, y] = args.Read<float, float>(1);
    Tiled(id, x, y, 1, 1, kColourWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_surface_tiled_ext) {
    const BuiltinArgs args(argc, argv);
    std::int32_t id = -1;
    if (!SurfaceArg(args, 0, &id)) return;
    const auto [x, y, scaleX, scaleY, colour, alpha] =
        args.Read<float, float, float, float, arg::Int32Bits, float>(1);
    Tiled(id, x, y, scaleX, scaleY, colour, alpha);
}

// The number in a row has to agree with the arguments its function reads: surface_copy_part reads
// 0 to 7 and has 8. Change the two together.
constexpr BuiltinEntry kSurfaceBuiltins[] = {
    {"surface_create", surface_create, 2},
    {"surface_create_ext", surface_create_ext, 3},
    {"surface_free", surface_free, 1},
    {"surface_exists", surface_exists, 1},
    {"surface_get_width", surface_get_width, 1},
    {"surface_get_height", surface_get_height, 1},
    {"surface_get_texture", surface_get_texture, 1},
    {"surface_resize", surface_resize, 3},
    {"surface_set_target", surface_set_target, 1},
    {"surface_set_target_ext", surface_set_target_ext, 2},
    {"surface_reset_target", surface_reset_target, 0},
    {"surface_get_target", surface_get_target, 0},
    {"surface_get_target_ext", surface_get_target_ext, 1},
    {"surface_getpixel", surface_getpixel, 3},
    {"surface_getpixel_ext", surface_getpixel_ext, 3},
    {"surface_save", surface_save, 2},
    {"surface_save_part", surface_save_part, 6},
    {"surface_copy", surface_copy, 4},
    {"surface_copy_part", surface_copy_part, 8},
    {"surface_depth_disable", surface_depth_disable, 1},
    {"surface_get_depth_disable", surface_get_depth_disable, 0},
};

// As above, draw_surface_general has 15: the id, nine geometry values, four colours and alpha.
constexpr BuiltinEntry kSurfaceDrawBuiltins[] = {
    {"draw_surface", draw_surface, 3},
    {"draw_surface_ext", draw_surface_ext, 8},
    {"draw_surface_general", draw_surface_general, 15},
    {"draw_surface_part", draw_surface_part, 7},
    {"draw_surface_part_ext", draw_surface_part_ext, 11},
    {"draw_surface_stretched", draw_surface_stretched, 5},
    {"draw_surface_stretched_ext", draw_surface_stretched_ext, 7},
    {"draw_surface_tiled", draw_surface_tiled, 3},
    {"draw_surface_tiled_ext", draw_surface_tiled_ext, 7},
};

} // namespace

// A function defined above reaches scripts only through its row in one of these tables, so a new
// one needs a row as well as a body.
void Builtins_RegisterSurfaces() {
    Builtins_AddAll(kSurfaceBuiltins);
    Builtins_AddAll(kSurfaceDrawBuiltins);
}

} // namespace vornak
