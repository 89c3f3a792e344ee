/*
 * Shows the start-up image in a blocking loop that clears, draws, waits, presents and pumps
 * messages for a fixed number of frames. The texture is loaded once before the loop and freed
 * after it, and the colour write mask is saved and put back around the whole. When no image can be
 * loaded the loop still runs, presenting plain black frames.
 */
#include "engine/gfx/draw/splash.h"

#include "engine/core/timing/timing.h"
#include "engine/data/png_codec.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/graphics_display.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace vornak {
namespace {

constexpr int kSplashFrames = 5;
constexpr int64_t kFramePause = 500000;

std::string SplashPath(const std::string& gameDirectory) {
    return gameDirectory + "splash.png";
}

/// The splash image as a texture, or -1 when there is none or it does not decode.
int32_t LoadSplashTexture(uint32_t infoFlags, const std::string& gameDirectory) {
    // The embedded flag wins over the directory: with it set, splash.png is not read even if it
    // exists.
    if ((infoFlags & kInfoFlagEmbeddedSplash) != 0) return -1;
    std::ifstream file(SplashPath(gameDirectory), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    RgbaImage image;
    // A file that cannot be opened yields no bytes and so ends here like an empty one. Png_Decode
    // reports failure by a non-empty result.
    if (bytes.empty() || !Png_Decode(bytes, image).empty()) return -1;
    return Texture_Create(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height),
                          image.pixels.data());
}

/// The image fitted into a width x height window keeping its aspect ratio, bars on the long sides.
void DrawFitted(int32_t texture, float width, float height) {
    const TextureRecord* record = Texture_Get(texture);
    if (record == nullptr || width <= 0 || height <= 0) return;
    const float window = width / height, image = static_cast<float>(record->width) / record->height;
    float left = 0, top = 0, right = width, bottom = height;
    // A 1920 x 1080 window with a 4:3 image gives a bar of (1 - 0.75) / 2 = 0.125, so the image
    // spans x from 240 to 1680 at full height.
    if (window > image) {
        const float bar = (1 - image / window) / 2;
        left = bar * width;
        right = (1 - bar) * width;
    } else if (window < image) {
        // An 800 x 600 window with a 2:1 image gives a bar of one sixth, so the image spans y from
        // 100 to 500.
        const float bar = (1 - window / image) / 2;
        top = bar * height;
        bottom = (1 - bar) * height;
    }
    GR_SetViewProjection(0, 0, width, height, 0);
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    VertexBatch_AddQuad(texture, {0, 0, kWhite, left, top, 1}, {1, 0, kWhite, right, top, 1},
                        {1, 1, kWhite, right, bottom, 1}, {0, 1, kWhite, left, bottom, 1});
}

} // namespace

bool Splash_IsAvailable(uint32_t infoFlags, const std::string& gameDirectory) {
    if ((infoFlags & kInfoFlagEmbeddedSplash) != 0) return true;
    // Passing an error code makes a failed lookup answer false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(SplashPath(gameDirectory), error);
}

void Splash_Show(uint32_t infoFlags, const std::string& gameDirectory, void (*pumpMessages)()) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr || !Splash_IsAvailable(infoFlags, gameDirectory)) return;
    const uint32_t colourWrite = RenderState_Get(kRsColourWriteMask);
    RenderState_SetState(kRsColourWriteMask, 15);
    const int32_t texture = LoadSplashTexture(infoFlags, gameDirectory);
    for (int frame = 0; frame < kSplashFrames; ++frame) {
        (void)GR_StartFrame();
        Draw_Clear(0xFF000000);
        DrawFitted(texture, static_cast<float>(device->BackBufferWidth()),
                   static_cast<float>(device->BackBufferHeight()));
        // The first frame is presented without a pause, so the five frames wait four times,
        // 2000000 microseconds in all.
        if (frame > 0) Timing_Wait(kFramePause);
        (void)GR_Present(false);
        if (pumpMessages != nullptr) pumpMessages();
        VertexBatch_Flush();
    }
    RenderState_SetState(kRsColourWriteMask, colourWrite);
    Texture_Free(texture);
}

} // namespace vornak
