/*
 * Saves the back buffer as an RGBA PNG. Pending vertex batches are flushed, the pixels are read
 * with no render target set, and libpng writes them to a temporary file that is renamed to the
 * requested path only after the write succeeds. Each failure is reported on the release console
 * and answers false.
 */
#include "engine/app/screenshot.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

#include "engine/core/console.h"
#include "engine/gfx/graphics_device.h"
#include "engine/gfx/vertex_batch.h"

namespace vornak {
namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

/// libpng reports errors by longjmp; the writer keeps no C++ object alive across it.
bool WritePng(FILE* file, int width, int height, const std::vector<uint8_t>& pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // A null info skips setjmp. Afterwards an error in the libpng calls below jumps back here with
    // a nonzero value, so this one branch frees both structs.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool Screenshot_WriteBackBuffer(const std::string& path) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) {
        ReleaseConsole().Output("Screenshot %s not written: no graphics device\n", path.c_str());
        return false;
    }
    // Draws still waiting in the batch would be absent from the pixels read below.
    VertexBatch_Flush();
    const int width = device->back_buffer_width(), height = device->back_buffer_height();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The target in use is kept and set again even when the read fails, since the status is tested
    // afterwards.
    const gpu::TextureHandle target = device->render_target();
    if (target) (void)device->SetRenderTarget({});
    const gpu::Status read = device->ReadPixels({0, 0, width, height}, pixels);
    if (target) (void)device->SetRenderTarget(target);
    if (!read) {
        ReleaseConsole().Output("Screenshot %s not written: %s\n", path.c_str(), read.message().c_str());
        return false;
    }
    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        std::unique_ptr<FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
        written = file && WritePng(file.get(), width, height, pixels) && std::fflush(file.get()) == 0;
    }
    // The file is closed by now, as the block above has ended. A failed write or rename falls
    // through to deleting the temporary.
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    ReleaseConsole().Output("Screenshot %s not written\n", path.c_str());
    return false;
}

} // namespace vornak
