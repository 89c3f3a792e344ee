#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/draw/graphics_display.h"

namespace vornak {
namespace {

/// Starts the null device, makes a deferred texture and asks for its device texture; the exit
/// code counts how often the texture asked for its pixels.
[[noreturn]] void ExitWithPixelRequestsOfADeferredTexture() {
    DisplayConfig config;
    config.device = {gpu::GpuBackend::Null, {}, 64, 64};
    if (!GR_InitDisplay(config)) std::_Exit(100);
    static int requests = 0;
    const int32_t id = Texture_CreateDeferred(4, 4, [] {
        ++requests;
        return std::vector<uint8_t>(4 * 4 * 4);
    });
    if (id < 0 || !Texture_DeviceHandle(id)) std::_Exit(101);
    std::_Exit(requests);
}

// Headless runs draw nothing, so an image (a whole texture page of the game) is never decoded
// just to be handed to the null device.
TEST(HeadlessTexture, TheNullDeviceGetsADeferredTextureWithoutItsPixels) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithPixelRequestsOfADeferredTexture(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vornak
