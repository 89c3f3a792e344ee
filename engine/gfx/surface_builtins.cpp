/*
 * Exposes surfaces to game code as builtin functions. Each builtin unpacks its arguments by
 * position, checks the surface id where the operation needs a real one, hands the work to the
 * Surface_ functions and writes any answer into `result` as a number or pointer value.
 * Builtins_RegisterSurfaces adds two tables, one for managing surfaces and one for drawing them,
 * which tie each name to its function and argument count. The current draw alpha and the current
 * room supply values that the shorter draw calls do not take.
 */
#include "engine/gfx/surface_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/runtime_error.h"
#include "engine/gfx/draw_state.h"
#include "engine/gfx/png_writer.h"
#include "engine/gfx/render_target_stack.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/surface_draw.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

#include <cstdint>
#include <vector>

namespace vornak {

namespace {

// The tint that leaves colours unchanged, for draws that take no colour argument.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr const char* kMissingSurface = "Trying to use non-existing surface.";

float F(const RValue* args, int i) {
    return Arg_GetFloat(args, i);
}
// The cast keeps the bit pattern, so an argument of -1 becomes 0xFFFFFFFF.
std::uint32_t C(const RValue* args, int i) {
    return static_cast<std::uint32_t>(Arg_GetInt32(args, i));
}

// Callers return by themselves after this, so none of them relies on the error ending the call.
void Fatal(const char* message) {
    Error_ShowFatal(message, true);
}

/// The surface id of argument `i`; false after the fatal error when it names no surface.
bool SurfaceArg(const RValue* args, int i, std::int32_t* id) {
    *id = Arg_GetInt32(args, i);
    // `*id` is already written at this point, so on failure it holds the rejected id and must not
    // be used.
    if (Surface_Exists(*id)) return true;
    Fatal(kMissingSurface);
    return false;
}

// With no current room both sizes are 0, which leaves Tiled an area without extent.
void RoomSize(float* width, float* height) {
    const CRoom* room = Room_Current();
    *width = room != nullptr ? static_cast<float>(room->width) : 0.0f;
    *height = room != nullptr ? static_cast<float>(room->height) : 0.0f;
}

void Number(RValue& result, double number) {
    result = RValue_MakeReal(number);
}

// Gives each builtin the one signature the tables expect. Bodies read fixed argument positions, so
// the highest index used has to stay below the count in the table entry.
#define VORNAK_BUILTIN(fn)                                                                                   \
    void fn([[maybe_unused]] RValue& result, CInstance*, CInstance*, int32_t, [[maybe_unused]] RValue* args)
// Declares `id` in the calling function and returns from it on a bad surface. It expands to
// several statements, so it cannot sit under an if without braces, and it fits only once per
// scope; a second surface goes through SurfaceArg directly.
#define SURFACE_OR_RETURN(i)                                                                                 \
    std::int32_t id = -1;                                                                                    \
    if (!SurfaceArg(args, i, &id)) return

VORNAK_BUILTIN(surface_create) {
    const std::int32_t width = Arg_GetInt32(args, 0), height = Arg_GetInt32(args, 1);
    if (width == 0 || height == 0)
        Code_RuntimeError("Can't create a surface with either a width or height of 0");
    // The -1 names no existing surface to make again, unlike AppSurface_Begin, which can pass the
    // application surface's id.
    Number(result, Surface_Create(width, height, -1));
}
VORNAK_BUILTIN(surface_create_ext) {
    // The result is set before the error, so it holds -1 whatever the error does.
    Number(result, -1);
    Fatal("surface_create_ext() not supported");
}
VORNAK_BUILTIN(surface_free) {
    const std::int32_t id = Arg_GetInt32(args, 0);
    // Negative ids are ignored without an error, so freeing a variable that still holds -1 does
    // nothing.
    if (id < 0) return;
    // Tested before the free, because the target stack still refers to the surface. This error is
    // reported and the surface stays as it was.
    if (Surface_IsTarget(id)) {
        Error_Show(
            "Surface in use via surface_set_target(). It can not be freed until it has been removed from "
            "the surface stack.",
            false);
        return;
    }
    Surface_Free(id, false);
}
VORNAK_BUILTIN(surface_exists) {
    Number(result, Surface_Exists(Arg_GetInt32(args, 0)) ? 1 : 0);
}
VORNAK_BUILTIN(surface_get_width) {
    Number(result, Surface_GetWidth(Arg_GetInt32(args, 0)));
}
VORNAK_BUILTIN(surface_get_height) {
    Number(result, Surface_GetHeight(Arg_GetInt32(args, 0)));
}
VORNAK_BUILTIN(surface_get_texture) {
    // The pointer carries a texture id, not an address, so it must never be dereferenced. Going
    // through intptr_t widens the id to pointer size with its sign kept.
    result = RValue_MakeEmpty(KIND_PTR);
    result.ptr =
        reinterpret_cast<void*>(static_cast<std::intptr_t>(Surface_GetTexture(Arg_GetInt32(args, 0))));
}
VORNAK_BUILTIN(surface_resize) {
    const std::int32_t id = Arg_GetInt32(args, 0);
    const std::int32_t width = Arg_GetInt32(args, 1), height = Arg_GetInt32(args, 2);
    // The range is 1 to kMaxSurfaceResize inclusive and is checked first, so it binds the
    // application surface as well.
    if (width < 1 || height < 1 || width > kMaxSurfaceResize || height > kMaxSurfaceResize) {
        Fatal("Invalid surface dimensions");
        return;
    }
    // The application surface is not resized here: the size is stored and AppSurface_Begin applies
    // it later, so 1 means accepted, not done. Standing before the existence check, this also lets
    // a size be asked for while that surface has not been made yet, and it is then created with
    // it.
    if (id == Surface_ApplicationId()) {
        Surface_SetApplicationPendingSize(width, height);
        Number(result, 1);
        return;
    }
    if (!Surface_Exists(id)) {
        Fatal("Surface does not exist");
        return;
    }
    Number(result, Surface_Resize(id, width, height) ? 1 : 0);
}
VORNAK_BUILTIN(surface_set_target) {
    Number(result, Surface_SetTarget(Arg_GetInt32(args, 0)) ? 1 : 0);
}
VORNAK_BUILTIN(surface_set_target_ext) {
    Number(result, Surface_PushTarget(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)) ? 1 : 0);
}
VORNAK_BUILTIN(surface_reset_target) {
    Number(result, Surface_ResetTarget() ? 1 : 0);
}
VORNAK_BUILTIN(surface_get_target) {
    Number(result, Surface_GetTarget());
}
VORNAK_BUILTIN(surface_get_target_ext) {
    Number(result, Surface_GetTargetExt(Arg_GetInt32(args, 0)));
}

/// The pixel at (x, y) as an unsigned number, 0 when it cannot be read.
std::uint32_t ReadPixel(const RValue* args, std::int32_t id) {
    // A one by one read. An empty vector means the read failed, and the 0 answered then looks the
    // same as a pixel whose four bytes are all 0.
    const std::vector<std::uint32_t> pixel =
        Surface_ReadPixels(id, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), 1, 1);
    return pixel.empty() ? 0 : pixel[0];
}
VORNAK_BUILTIN(surface_getpixel_ext) {
    SURFACE_OR_RETURN(0);
    // Keeps all 32 bits. The number is a double, so 0xFF000000 arrives exactly, as the positive
    // 4278190080.
    Number(result, ReadPixel(args, id));
}
VORNAK_BUILTIN(surface_getpixel) {
    SURFACE_OR_RETURN(0);
    // Drops the top byte: 0xFF102030 becomes 0x102030, or 1056816.
    Number(result, ReadPixel(args, id) & 0xFFFFFF);
}

// Shared by both save builtins; they differ only in the rectangle they pass.
void Save(std::int32_t id, const char* name, std::int32_t x, std::int32_t y, std::int32_t width,
          std::int32_t height) {
    const std::vector<std::uint32_t> pixels = Surface_ReadPixels(id, x, y, width, height);
    // A failed read writes no file and raises no error.
    if (pixels.empty()) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
    (void)write_png_file(name, {bytes, pixels.size() * 4}, width, height);
}
VORNAK_BUILTIN(surface_save) {
    SURFACE_OR_RETURN(0);
    Save(id, Arg_GetString(args, 1), 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
}
VORNAK_BUILTIN(surface_save_part) {
    SURFACE_OR_RETURN(0);
    Save(id, Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4),
         Arg_GetInt32(args, 5));
}
VORNAK_BUILTIN(surface_copy) {
    SURFACE_OR_RETURN(0);
    std::int32_t source = -1;
    if (!SurfaceArg(args, 3, &source)) return;
    // Argument 0 is the destination and argument 3 the source, both checked before anything is
    // copied. The false flag goes with a zero rectangle, since the whole source is wanted.
    Surface_Copy(id, F(args, 1), F(args, 2), source, false, 0, 0, 0, 0);
}
VORNAK_BUILTIN(surface_copy_part) {
    SURFACE_OR_RETURN(0);
    std::int32_t source = -1;
    if (!SurfaceArg(args, 3, &source)) return;
    // Here the flag is true, and arguments 4 to 7 give the part of the source to copy.
    Surface_Copy(id, F(args, 1), F(args, 2), source, true, F(args, 4), F(args, 5), F(args, 6), F(args, 7));
}
VORNAK_BUILTIN(surface_depth_disable) {
    Surface_SetDepthDisabled(Arg_GetBool(args, 0));
}
VORNAK_BUILTIN(surface_get_depth_disable) {
    Number(result, Surface_DepthDisabled() ? 1 : 0);
}

VORNAK_BUILTIN(draw_surface) {
    SURFACE_OR_RETURN(0);
    Surface_Draw(id, F(args, 1), F(args, 2));
}
VORNAK_BUILTIN(draw_surface_ext) {
    SURFACE_OR_RETURN(0);
    Surface_DrawExt(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}
VORNAK_BUILTIN(draw_surface_general) {
    SURFACE_OR_RETURN(0);
    // Arguments 10 to 13 are four separate colours, followed by a single alpha.
    Surface_DrawGeneral(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                        F(args, 7), F(args, 8), F(args, 9), C(args, 10), C(args, 11), C(args, 12),
                        C(args, 13), F(args, 14));
}
VORNAK_BUILTIN(draw_surface_part) {
    SURFACE_OR_RETURN(0);
    // The plain form is the extended one with scale 1, a white tint and the draw alpha in force at
    // the time of the call. The _ext builtins pass their own alpha and do not mix that one in
    // here.
    Surface_DrawPartExt(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1, 1,
                        kWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_surface_part_ext) {
    SURFACE_OR_RETURN(0);
    Surface_DrawPartExt(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                        F(args, 7), F(args, 8), C(args, 9), F(args, 10));
}
VORNAK_BUILTIN(draw_surface_stretched) {
    SURFACE_OR_RETURN(0);
    Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), kWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_surface_stretched_ext) {
    SURFACE_OR_RETURN(0);
    Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}

// The area to tile is the current room, from (0, 0) to its size, whatever the size of the surface
// or target.
void Tiled(std::int32_t id, float x, float y, float xscale, float yscale, std::uint32_t colour, float alpha) {
    float width = 0, height = 0;
    RoomSize(&width, &height);
    Surface_DrawTiled(id, x, y, xscale, yscale, true, true, 0, 0, width, height, colour, alpha);
}
VORNAK_BUILTIN(draw_surface_tiled) {
    SURFACE_OR_RETURN(0);
    Tiled(id, F(args, 1), F(args, 2), 1, 1, kWhite, Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_surface_tiled_ext) {
    SURFACE_OR_RETURN(0);
    Tiled(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}

#undef SURFACE_OR_RETURN
#undef VORNAK_BUILTIN

// Name, function and argument count. A builtin is registered only through its entry, and the count
// has to follow the body: surface_copy_part reads up to index 7, so it lists 8.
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

void Builtins_RegisterSurfaces() {
    Builtins_AddAll(kSurfaceBuiltins);
    Builtins_AddAll(kSurfaceDrawBuiltins);
}

} // namespace vornak
