#include "tests/platform/gpu/gpu_test_support.h"

#include "platform/gpu/gpu.h"

#include <SDL.h>

#include <memory>

namespace vornak::gpu::testing {
namespace {

constexpr int kWidth = 32, kHeight = 16;

NativeWindow Native(SDL_Window* window) {
    return {NativeWindow::Library::Sdl2, window};
}

// Runs under SDL's offscreen video driver, whose OpenGL windows are EGL pbuffers: real pixels,
// no display.
class WindowDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        // Video and its OpenGL library stay loaded until the process ends: unloading them
        // unloads Mesa's driver, whose leftover allocations the sanitizer build reports as leaks.
        static const int video = SDL_InitSubSystem(SDL_INIT_VIDEO) || SDL_GL_LoadLibrary(nullptr);
        ASSERT_EQ(video, 0) << SDL_GetError();
        m_window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        m_device.reset();
        if (m_window) SDL_DestroyWindow(m_window);
    }

    SDL_Window* m_window = nullptr;
    std::unique_ptr<GpuDevice> m_device;
};

TEST_F(WindowDevice, RefusesAWindowMadeWithoutOpenGl) {
    SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr) << SDL_GetError();
    PlatformResult<std::unique_ptr<GpuDevice>> made =
        GpuDevice_Make({GpuBackend::Window, Native(plain), 8, 8});
    EXPECT_FALSE(made.Ok());
    EXPECT_FALSE(made.Message().empty());
    SDL_DestroyWindow(plain);
    EXPECT_FALSE(GpuDevice_Make({GpuBackend::Window, {}, 8, 8}).Ok());
}

TEST_F(WindowDevice, PresentShowsTheBackBufferUprightInTheWindow) {
    PlatformResult<std::unique_ptr<GpuDevice>> made =
        GpuDevice_Make({GpuBackend::Window, Native(m_window), kWidth, kHeight});
    ASSERT_TRUE(made.Ok()) << made.Message();
    m_device = std::move(made).Value();
    GpuDevice& device = *m_device;
    EXPECT_EQ(device.Backend(), GpuBackend::Window);
    ResetDevice(device, Pack(0, 0, 255, 255));
    ASSERT_TRUE(
        device.Draw(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 4, Pack(255, 0, 0, 255))).Ok());
    EXPECT_EQ(ReadPixel(device, 0, 0), (Rgba{255, 0, 0, 255}));
    PlatformStatus vsync = device.SetSwapInterval(0);
    EXPECT_TRUE(vsync.Ok()) << vsync.Message();
    PlatformStatus presented = device.Present();
    ASSERT_TRUE(presented.Ok()) << presented.Message();

    // What reached the window, read through OpenGL directly: the device's contract has no read of
    // the window, and the window's row 0 is its bottom row.
    using BindFramebuffer = void (*)(unsigned target, unsigned framebuffer);
    using ReadPixels =
        void (*)(int x, int y, int width, int height, unsigned format, unsigned type, void* out);
    auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    ASSERT_TRUE(bind && read);
    constexpr unsigned kReadFramebuffer = 0x8CA8, kRgba = 0x1908, kUnsignedByte = 0x1401;
    bind(kReadFramebuffer, 0);
    Rgba top_left{}, bottom_left{};
    read(0, kHeight - 1, 1, 1, kRgba, kUnsignedByte, top_left.data());
    read(0, 0, 1, 1, kRgba, kUnsignedByte, bottom_left.data());
    EXPECT_EQ(top_left, (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(bottom_left, (Rgba{0, 0, 255, 255}));
}

} // namespace
} // namespace vornak::gpu::testing
