#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Animated GIFs recorded from surfaces: a GIF is opened with its size, each frame is the
/// current contents of a surface (in the fixed 3-3-2 palette, or with a palette the NeuQuant
/// quantiser learns from the frame), and the finished file goes into a buffer or a save-area
/// file. Encoding is giflib's. Main thread only.
namespace vornak {

/// Where frames come from: the surfaces of the graphics subsystem. The default has none.
class GifSurfaceSource {
  public:
    virtual ~GifSurfaceSource() = default;
    virtual bool Surface_Exists(std::int32_t surface);
    virtual std::int32_t Surface_GetWidth(std::int32_t surface);
    virtual std::int32_t Surface_GetHeight(std::int32_t surface);
    /// The surface's texture pixels, 4 bytes each (red, green, blue, alpha), rows top down;
    /// false when they cannot be read.
    virtual bool Surface_ReadPixels(std::int32_t surface, std::vector<std::uint8_t>* rgba);
};
/// Installs `source` (null: the default) and answers the previous one.
GifSurfaceSource* Gif_SetSurfaceSource(GifSurfaceSource* source);

/// The fixed palette's index of a colour: 3 bits of red, 3 of green, 2 of blue.
inline std::uint8_t Gif_FixedPaletteIndex(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return static_cast<std::uint8_t>((red * 8 / 256) * 32 + (green * 8 / 256) * 4 + blue * 4 / 256);
}

/// Quality settings of a frame: 0 the fixed palette; 1, 2 and 3 the quantiser sampling every
/// 30th, 10th and every pixel; other values every 10th.
constexpr std::int32_t kGifDefaultQuality = 2;

/// gif_open: a new GIF's id, -1 when the encoder cannot be opened. `background` is an engine
/// colour (red in the low byte); without one the background index is 0.
std::int32_t Gif_Open(std::int32_t width, std::int32_t height, bool hasBackground, std::uint32_t background);
/// gif_add_surface: 0 when the frame was prepared (also when its pixels could not be read, in
/// which case it is dropped), -1 for a bad id or surface or a frame too small to quantise.
std::int32_t Gif_AddSurface(std::int32_t id, std::int32_t surface, std::int32_t delay, std::int32_t x,
                            std::int32_t y, std::int32_t quality);
/// gif_save_buffer: writes the file into the GIF's buffer and frees the id; the buffer's id
/// (now the caller's), -1 for a bad id.
std::int32_t Gif_SaveBuffer(std::int32_t id);
/// gif_save: as Gif_SaveBuffer, then saves the buffer as the save-area file `name` and deletes
/// it. 0, or -1 for a bad id.
std::int32_t Gif_Save(std::int32_t id, const std::string& name);

} // namespace vornak
