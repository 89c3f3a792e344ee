/*
 * Builds animated GIFs in memory with giflib. Opening reserves a table slot, a growing output
 * buffer and a giflib record; each added surface is reduced to 256 colours and stored as a saved
 * frame in that record. Encoding waits until the GIF is saved: closing the record then sends the
 * bytes through a write callback into the buffer. The buffer is either handed to the caller or
 * written to a file and freed, and the slot becomes free again. Surface pixels come from a
 * replaceable source shared by all the GIFs.
 */
#include "engine/gfx/images/gif_writer.h"

#include <gif_lib.h>

#include <memory>

#include "engine/gfx/images/neuquant.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_table.h"

namespace vornak {

// The base source knows no surfaces, so while it is installed Gif_AddSurface returns -1 at its
// existence check and never reaches the size or pixel calls.
bool GifSurfaceSource::Surface_Exists(std::int32_t) {
    return false;
}
std::int32_t GifSurfaceSource::Surface_GetWidth(std::int32_t) {
    return 0;
}
std::int32_t GifSurfaceSource::Surface_GetHeight(std::int32_t) {
    return 0;
}
bool GifSurfaceSource::Surface_ReadPixels(std::int32_t, std::vector<std::uint8_t>*) {
    return false;
}

namespace {

GifSurfaceSource g_defaultGifSurfaces;
// Never null: it starts at the default source and setting null goes back to it, so callers use it
// without a check.
GifSurfaceSource* g_gifSurfaces = &g_defaultGifSurfaces;

// As many colours as one raster byte can index.
constexpr std::int32_t kPaletteSize = 256;
constexpr std::int32_t kOutputBufferSize = 16384;

/// One open GIF: giflib's record, writing into buffer `bufferId`.
struct GifWriter {
    // Null once closed, which tells the destructor that nothing is left to release.
    GifFileType* file = nullptr;
    // While this is -1 the write callback discards the bytes but still reports success.
    std::int32_t bufferId = -1;
    /// The record's screen palette as the last write saw it (see Gif_CloseFile).
    ColorMapObject* writtenScreenPalette = nullptr;
    ~GifWriter();
};

/// Closes `file` (writing the whole GIF first when `spew`), then frees what giflib's close
/// leaves: the saved frames with their palettes and blocks, and the screen palette we made
/// when writing the screen descriptor replaced it with a copy (the writes after the copy see it).
void Gif_CloseFile(GifWriter& writer, bool spew) {
    GifFileType* file = writer.file;
    // Cleared before closing so that the destructor cannot close the same record twice.
    writer.file = nullptr;
    // Closing frees the record but not its saved frames. Their count and array pointer are copied
    // out first, because the record can no longer be read afterwards.
    GifFileType frames{};
    frames.ImageCount = file->ImageCount;
    frames.SavedImages = file->SavedImages;
    ColorMapObject* ourScreenPalette = file->SColorMap;
    writer.writtenScreenPalette = ourScreenPalette;
    if (spew)
        EGifSpew(file);
    else
        EGifCloseFile(file, nullptr);
    GifFreeSavedImages(&frames);
    // If the two pointers differ, giflib replaced our palette with a copy and freed only the copy.
    // If they are equal, the close already freed ours and a second free would be an error.
    if (writer.writtenScreenPalette != ourScreenPalette) GifFreeMapObject(ourScreenPalette);
}

GifWriter::~GifWriter() {
    // A GIF that was never saved: release the record; what closing writes is dropped.
    bufferId = -1;
    if (file != nullptr) Gif_CloseFile(*this, false);
}

std::vector<std::unique_ptr<GifWriter>>& Writers() {
    static std::vector<std::unique_ptr<GifWriter>> writers;
    return writers;
}

/// The first empty slot, doubling the table (from 1) when none is empty.
std::int32_t Gif_AllocSlot() {
    // The slot is only chosen, not reserved: it stays null until Gif_Open stores a writer, so a
    // failed open leaves it available. Starting empty, the table grows to 1, 2, 4 and then 8
    // slots, and ids 0, 1, 2, 3, 4 are given in turn.
    auto& writers = Writers();
    for (std::size_t i = 0; i < writers.size(); ++i) {
        if (writers[i] == nullptr) return static_cast<std::int32_t>(i);
    }
    const std::size_t first = writers.size();
    writers.resize(first == 0 ? 1 : first * 2);
    return static_cast<std::int32_t>(first);
}

// Gives null for a negative id, one past the table and one whose GIF was already saved.
GifWriter* FindWriter(std::int32_t id) {
    auto& writers = Writers();
    if (id < 0 || static_cast<std::size_t>(id) >= writers.size()) return nullptr;
    return writers[static_cast<std::size_t>(id)].get();
}

// Called by giflib for each piece of output. It must return the number of bytes taken; returning 0
// makes giflib treat the write as failed, which happens when the buffer is gone or refuses the
// bytes.
int Gif_WriteToBuffer(GifFileType* file, const GifByteType* bytes, int count) {
    auto* writer = static_cast<GifWriter*>(file->UserData);
    // Recorded before the discard test, since Gif_CloseFile needs the palette pointer for unsaved
    // GIFs too.
    writer->writtenScreenPalette = file->SColorMap;
    if (writer->bufferId < 0) return count;
    IBuffer* buffer = Buffer_Get(writer->bufferId);
    return buffer != nullptr && buffer->WriteBytes(buffer_u8, bytes, count) == 0 ? count : 0;
}

// Builds a palette of 8 red, 8 green and 4 blue levels, 256 in all. Each entry is the middle of
// its band: red level 0 gives 15, level 7 gives 239, and blue level 3 gives 223. The index is r *
// 32 + g * 4 + b, and Gif_FixedPaletteIndex has to follow the same layout.
ColorMapObject* MakeFixedPalette() {
    GifColorType colours[kPaletteSize];
    for (std::int32_t r = 0; r < 8; ++r) {
        for (std::int32_t g = 0; g < 8; ++g) {
            for (std::int32_t b = 0; b < 4; ++b) {
                GifColorType& colour = colours[r * 32 + g * 4 + b];
                colour.Red = static_cast<GifByteType>((r + 0.5) * 255 / 8);
                colour.Green = static_cast<GifByteType>((g + 0.5) * 255 / 8);
                colour.Blue = static_cast<GifByteType>((b + 0.5) * 255 / 4);
            }
        }
    }
    return GifMakeMapObject(kPaletteSize, colours);
}

// Maps the script's quality to NeuQuant's sampling factor, where 1 looks at every pixel and 30 at
// about one in thirty. Factor 0 means no quantiser: the fixed palette is used. Quality 2 and
// unknown values take the default of 10.
std::int32_t SampleFactorOf(std::int32_t quality) {
    switch (quality) {
    case 0:
        return 0;
    case 1:
        return 30;
    case 3:
        return 1;
    default:
        return 10;
    }
}

/// The prepared frame's parts, released however preparation ends.
struct FramePieces {
    std::vector<GifByteType> raster;
    // Stays null for a frame on the fixed palette, which belongs to the GIF record and must not be
    // freed here.
    ColorMapObject* localPalette = nullptr;
    ~FramePieces() {
        if (localPalette != nullptr) GifFreeMapObject(localPalette);
    }
};

/// Differs from the script: the animation blocks are added to the saved copy itself, to a frame
/// the GIF already holds, since giflib copies a frame's extension blocks without their bytes.
void AddAnimationBlocks(SavedImage& frame, std::int32_t delay) {
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The sub-block id 1 followed by a 16-bit loop count, where 0 repeats forever.
    static const GifByteType kLoopForever[] = {1, 0, 0};
    GifAddExtensionBlock(&frame.ExtensionBlockCount, &frame.ExtensionBlocks, APPLICATION_EXT_FUNC_CODE,
                         sizeof(kApplication), const_cast<GifByteType*>(kApplication));
    GifAddExtensionBlock(&frame.ExtensionBlockCount, &frame.ExtensionBlocks, CONTINUE_EXT_FUNC_CODE,
                         sizeof(kLoopForever), const_cast<GifByteType*>(kLoopForever));
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    // GIF delays are in hundredths of a second, so 50 shows the frame for half a second.
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    const size_t length = EGifGCBToExtension(&control, bytes);
    GifAddExtensionBlock(&frame.ExtensionBlockCount, &frame.ExtensionBlocks, GRAPHICS_EXT_FUNC_CODE,
                         static_cast<unsigned int>(length), bytes);
}

/// Quantises the frame's region of the surface into `frame`; false when it is too small.
bool QuantiseFrame(FramePieces& frame, std::int32_t factor, const std::vector<std::uint32_t>& pixels) {
    NeuQuant quantiser(factor);
    // Fails before a palette is made, so the caller has nothing extra to undo.
    if (!quantiser.SetPixels(pixels.data(), static_cast<std::int32_t>(pixels.size()))) return false;
    quantiser.Quantise();
    GifColorType colours[kPaletteSize];
    for (std::int32_t k = 0; k < kPaletteSize; ++k) {
        colours[k].Red = static_cast<GifByteType>(quantiser.Red(k));
        colours[k].Green = static_cast<GifByteType>(quantiser.Green(k));
        colours[k].Blue = static_cast<GifByteType>(quantiser.Blue(k));
    }
    frame.localPalette = GifMakeMapObject(kPaletteSize, colours);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t pixel = pixels[i];
        // Search takes the channels from the highest packed byte down, the reverse of the order in
        // which the surface bytes were packed. The raster must already be as long as the pixel
        // list.
        frame.raster[i] = static_cast<GifByteType>(
            quantiser.Search((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
    }
    return true;
}

} // namespace

// Returns the source that was active so that a caller can put it back later. The pointer is not
// owned and must stay valid while installed.
GifSurfaceSource* Gif_SetSurfaceSource(GifSurfaceSource* source) {
    GifSurfaceSource* previous = g_gifSurfaces;
    g_gifSurfaces = source != nullptr ? source : &g_defaultGifSurfaces;
    return previous;
}

std::int32_t Gif_Open(std::int32_t width, std::int32_t height, bool hasBackground, std::uint32_t background) {
    // GIF stores its dimensions in 16 bits, hence the upper limit of 65535.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return -1;
    const std::int32_t id = Gif_AllocSlot();
    auto writer = std::make_unique<GifWriter>();
    writer->bufferId = Buffer_Create(kOutputBufferSize, buffer_grow, 1);
    int error = 0;
    // giflib keeps the writer's address as user data for the callback. The table holds writers by
    // pointer, so growing it does not move them.
    writer->file = EGifOpen(writer.get(), Gif_WriteToBuffer, &error);
    if (writer->file == nullptr) {
        // No id has been handed out yet, so the buffer must be released here.
        Buffer_Free(writer->bufferId);
        return -1;
    }
    GifFileType* file = writer->file;
    file->SWidth = width;
    file->SHeight = height;
    file->SColorResolution = 8;
    file->ExtensionBlockCount = 0;
    file->ExtensionBlocks = nullptr;
    file->SColorMap = MakeFixedPalette();
    // The lowest byte of the colour is red: 0x0000FF is looked up as red 255, green 0, blue 0.
    file->SBackGroundColor =
        hasBackground
            ? Gif_FixedPaletteIndex(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF)
            : 0;
    Writers()[static_cast<std::size_t>(id)] = std::move(writer);
    return id;
}

std::int32_t Gif_AddSurface(std::int32_t id, std::int32_t surface, std::int32_t delay, std::int32_t x,
                            std::int32_t y, std::int32_t quality) {
    GifWriter* writer = FindWriter(id);
    if (writer == nullptr || !g_gifSurfaces->Surface_Exists(surface)) return -1;
    GifFileType* file = writer->file;
    const std::int32_t width = file->SWidth;
    const std::int32_t height = file->SHeight;
    const std::int32_t factor = SampleFactorOf(quality);

    FramePieces frame;
    // With the fixed palette, pixels the surface does not cover keep this index. With a quantiser
    // the whole raster is overwritten later.
    frame.raster.assign(static_cast<std::size_t>(width) * height,
                        static_cast<GifByteType>(file->SBackGroundColor));

    const std::int32_t surfaceWidth = g_gifSurfaces->Surface_GetWidth(surface);
    const std::int32_t surfaceHeight = g_gifSurfaces->Surface_GetHeight(surface);
    std::vector<std::uint8_t> rgba;
    // The checks run in order, and the last one guarantees that the pixel offsets computed below
    // stay inside the data.
    const bool read = surfaceWidth > 0 && surfaceHeight > 0 &&
                      g_gifSurfaces->Surface_ReadPixels(surface, &rgba) &&
                      rgba.size() >= static_cast<std::size_t>(surfaceWidth) * surfaceHeight * 4;
    if (!read) return 0; // the frame is dropped

    // The region of the surface the frame shows; pixels outside it stay background (or black).
    std::vector<std::uint32_t> pixels(factor != 0 ? frame.raster.size() : 0, 0);
    for (std::int32_t row = 0; row < height; ++row) {
        // Added in 64 bits so that a large offset cannot overflow. A y of -10 skips frame rows 0
        // to 9 and puts surface row 0 on row 10.
        const std::int64_t sy = std::int64_t{row} + y;
        if (sy < 0 || sy >= surfaceHeight) continue;
        for (std::int32_t column = 0; column < width; ++column) {
            const std::int64_t sx = std::int64_t{column} + x;
            if (sx < 0 || sx >= surfaceWidth) continue;
            // Four bytes per pixel: in a surface 100 wide, column 3 of row 2 starts at byte 812.
            // The fourth byte is not used.
            const std::uint8_t* source = &rgba[static_cast<std::size_t>((sy * surfaceWidth + sx) * 4)];
            const std::size_t target = static_cast<std::size_t>(row) * width + column;
            if (factor == 0) {
                frame.raster[target] = Gif_FixedPaletteIndex(source[0], source[1], source[2]);
            } else {
                pixels[target] = source[0] | (source[1] << 8) | (source[2] << 16);
            }
        }
    }
    if (factor != 0 && !QuantiseFrame(frame, factor, pixels)) return -1;

    SavedImage prepared{};
    prepared.ImageDesc.Left = 0;
    prepared.ImageDesc.Top = 0;
    prepared.ImageDesc.Width = width;
    prepared.ImageDesc.Height = height;
    prepared.ImageDesc.Interlace = false;
    // giflib copies the palette and the raster into the saved frame, so lending it the shared
    // screen palette or the local vectors is fine; the frame frees its own copies later.
    prepared.ImageDesc.ColorMap = frame.localPalette != nullptr ? frame.localPalette : file->SColorMap;
    prepared.RasterBits = frame.raster.data();
    SavedImage* saved = GifMakeSavedImage(file, &prepared);
    if (saved == nullptr) return -1;
    // The returned pointer leads into the record's frame array, which the next added frame may
    // move, so it is used at once and not kept.
    AddAnimationBlocks(*saved, delay);
    return 0;
}

std::int32_t Gif_SaveBuffer(std::int32_t id) {
    GifWriter* writer = FindWriter(id);
    if (writer == nullptr) return -1;
    // The buffer id is read before closing and now belongs to the caller, who has to free it.
    const std::int32_t buffer = writer->bufferId;
    // Must come before the slot is reset: the destructor alone would discard the output instead of
    // writing it to the buffer.
    Gif_CloseFile(*writer, true);
    Writers()[static_cast<std::size_t>(id)].reset();
    return buffer;
}

std::int32_t Gif_Save(std::int32_t id, const std::string& name) {
    const std::int32_t buffer = Gif_SaveBuffer(id);
    if (buffer < 0) return -1;
    if (IBuffer* bytes = Buffer_Get(buffer)) bytes->Save(name, 0, -1);
    // The buffer id never leaves this function, so it is freed here once the file has been
    // written.
    Buffer_Free(buffer);
    return 0;
}

} // namespace vornak
