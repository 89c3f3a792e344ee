#pragma once

#include <cstdint>
#include <vector>

/// The surface table: off-screen render targets that game code addresses by integer id, over
/// render-target textures of the texture table; and the size of the application surface, which
/// the frame drawing owns. Main thread only.
namespace vornak {

/// The application surface id while none exists.
constexpr std::int32_t kNoApplicationSurface = static_cast<std::int32_t>(0xFEEEDEAD);
/// Largest side that surface_resize accepts.
constexpr std::int32_t kMaxSurfaceResize = 8192;

struct CSurface {
    std::int32_t id = -1;
    std::int32_t texture = -1; ///< texture id, -1 without a texture
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool depth =
        true; ///< its target can test depth and stencil (its buffer comes with the first draw that does)
};

/// id < 0: a new surface under the next free id; id >= 0: re-creates the texture of that
/// existing surface (-1 when it does not exist). A size outside 1..the device's largest
/// texture, or a texture the device refuses, removes the record and gives -1 (the application
/// surface then keeps the size 1 x 1). Returns the id.
std::int32_t Surface_Create(std::int32_t width, std::int32_t height, std::int32_t id);
bool Surface_Exists(std::int32_t id);
/// The record, or null. Valid until the surface is freed.
const CSurface* Surface_GetRecord(std::int32_t id);
/// The application surface's stored size for its id; else the record's; -1 when missing.
std::int32_t Surface_GetWidth(std::int32_t id);
std::int32_t Surface_GetHeight(std::int32_t id);
std::int32_t Surface_GetTexture(std::int32_t id);
/// Frees the texture (popping the target stack once when the surface is a current target) and
/// keeps the record with no texture and size 0 x 0 (1 x 1 for the application surface).
bool Surface_ReleaseTexture(std::int32_t id);
/// Frees texture and record; the application surface only when `force`.
void Surface_Free(std::int32_t id, bool force);
/// Every surface goes (device reset, display change, shutdown); the application surface id too.
void Surface_FreeAll();
/// Refused with a runtime error while the surface is on the target stack; else the texture is
/// made again at the new size under the same id.
bool Surface_Resize(std::int32_t id, std::int32_t width, std::int32_t height);

/// Pixels (x, y, width, height) of the surface as 32-bit values (red in the low byte), rows from
/// the top. A rectangle reaching outside writes a console line and leaves the outside part 0.
/// Empty without a device, surface or texture, or for a size that is not positive.
std::vector<std::uint32_t> Surface_ReadPixels(std::int32_t id, std::int32_t x, std::int32_t y,
                                              std::int32_t width, std::int32_t height);

/// Surfaces made from now on get no depth buffer while set.
void Surface_SetDepthDisabled(bool disabled);
bool Surface_DepthDisabled();

/// The application surface, as the frame drawing makes and sizes it.
std::int32_t Surface_ApplicationId();
void Surface_SetApplicationId(std::int32_t id);
/// A size asked for by surface_resize, applied by the frame drawing; false when none waits.
void Surface_SetApplicationPendingSize(std::int32_t width, std::int32_t height);
bool Surface_TakeApplicationPendingSize(std::int32_t* width, std::int32_t* height);

/// Number of surfaces in the table (tests and the debug overlay).
std::int32_t Surface_Count();
/// The ids of the surfaces in the table (the debugger's surface list).
std::vector<std::int32_t> Surface_Ids();

} // namespace vornak
