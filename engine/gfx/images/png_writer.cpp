/*
 * Encodes RGBA8 pixels to PNG in memory, then hands the complete bytes to the save-area writer, so
 * an encoding failure never touches the file.
 */
#include "engine/gfx/images/png_writer.h"

#include "engine/core/report/console.h"
#include "engine/data/png_codec.h"
#include "engine/io/files/load_save.h"

#include <string>
#include <vector>

namespace vornak {

bool write_png_file(std::string_view name, std::span<const uint8_t> pixels, int32_t width, int32_t height) {
    // Tested while still signed, since the casts below would turn -1 into 4294967295.
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> encoded;
    const std::string error =
        Png_EncodePixels(pixels, static_cast<uint32_t>(width), static_cast<uint32_t>(height), encoded);
    if (!error.empty()) {
        DebugConsole().Output("[write_png_file] %s\n", error.c_str());
        return false;
    }
    return LoadSave_WriteFile(name, encoded.data(), encoded.size());
}

} // namespace vornak
