/*
 * Exercises surfaces from creation to release: ids and sizes, the stack of render targets, drawing
 * and copying, pixel reading, the script built-ins and the application surface. Most tests draw
 * into a surface between Surface_SetTarget and Surface_ResetTarget, then compare its pixels or the
 * back buffer's with exact counts. Surfaces, the target stack, cameras and the function table are
 * shared by the whole process, so the fixture resets them around each test. Pushes and pops have
 * to balance, since an unmatched pop is itself an error.
 */
#include "engine/core/report/runtime_error.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/gfx/surfaces/surface_builtins.h"
#include "engine/gfx/surfaces/surface_draw.h"
#include "tests/engine/gfx/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/io/runtime_error_trap.h"

#include <string>

namespace vornak::test {
namespace {

// Channels stand in red, green, blue, alpha order here, whereas draw colours and packed pixels
// keep red in the low byte: kRed is drawn as 0x0000FF and read as 0xFF0000FF.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

/// The frame drawing's own set-up as a frame installs it: the back buffer bound again with the
/// view slot's plain 2-D view from the room origin, which knows nothing of the camera.
void BindBackBufferFromOrigin() {
    (void)GR_Device()->SetRenderTarget({});
    GR_SetViewport(0, 0, GfxTest::kSize, GfxTest::kSize);
    // Under this view room (100, 200) is pixel (100, 200), not (0, 0), so the camera check passes
    // only when the camera's view is applied after this set-up.
    GR_SetViewProjection(0, 0, GfxTest::kSize, GfxTest::kSize, 0);
}

class SurfaceTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        Surface_FreeAll();
        Function_FreeTable();
        Builtins_RegisterSurfaces();
    }
    // CheckCameraViewComesBack leaves its camera, frame set-up and version 2 mode in place, so
    // they are undone here, which also covers a test that stops at a failed assertion.
    void TearDown() override {
        Surface_FreeAll();
        Function_FreeTable();
        CameraManager_FreeAll();
        RenderTarget_SetFrameSetup(nullptr);
        GR_SetVersion2Mode(false);
        GfxTest::TearDown();
    }

    /// A surface of the size filled with `colour` (opaque).
    static int32_t Filled(int32_t width, int32_t height, uint32_t colour) {
        // EXPECT is used instead of ASSERT because the fatal macros return without a value and
        // can't stand in a function that returns an id.
        const int32_t id = Surface_Create(width, height, -1);
        EXPECT_GE(id, 0);
        EXPECT_TRUE(Surface_SetTarget(id));
        Draw_SetColour(colour);
        // The far corner is inclusive, hence width - 1 and height - 1.
        Draw_Rectangle(0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1), 0);
        EXPECT_TRUE(Surface_ResetTarget());
        return id;
    }
    // Reads the result as a real, so it suits built-ins that return numbers; surface_get_texture
    // returns a pointer and goes through CallNumbers instead.
    static double Number(const char* name, std::vector<double> args) { return CallNumbers(name, args).real; }

    /// The active camera at (100, 200) gives its view to a surface target and gets it back at the
    /// pop, also when the pop empties the stack while a frame's own target set-up is installed.
    void CheckCameraViewComesBack(FrameTargetSetup frameSetup) {
        GR_SetVersion2Mode(true);
        CCamera* camera = CameraManager_CreateCamera();
        camera->SetX(100);
        camera->SetY(200);
        camera->SetWidth(kSize);
        camera->SetHeight(kSize);
        camera->Rebuild();
        CameraManager_SetActive(camera->id());
        camera->Update();
        RenderTarget_SetFrameSetup(frameSetup);
        const int32_t id = Surface_Create(8, 8, -1);
        ASSERT_TRUE(Surface_SetTarget(id));
        // While the surface is the target the camera itself reports the surface's view: origin 0
        // and width 8.
        EXPECT_EQ(camera->x(), 0);
        EXPECT_EQ(camera->width(), 8);
        Draw_SetColour(0x0000FF);
        // One pixel at the surface's origin. Under the camera's own view at (100, 200) it would
        // fall outside the 8 x 8 surface and the read below would not find red.
        Draw_Rectangle(0, 0, 0, 0, 0);
        // This pop empties the stack, which is when an installed frame set-up comes into play.
        ASSERT_TRUE(Surface_ResetTarget());
        EXPECT_EQ(camera->x(), 100);
        EXPECT_EQ(camera->width(), kSize);
        EXPECT_EQ(Surface_ReadPixels(id, 0, 0, 1, 1)[0], 0xFF0000FFu);
        Draw_SetColour(0x00FF00);
        // Room (100, 200) less the camera's position is pixel (0, 0). The rectangle is a single
        // pixel, so (1, 1) has to stay black.
        Draw_Rectangle(100, 200, 100, 200, 0);
        EXPECT_EQ(PixelAt(0, 0), kGreen) << "the camera's view is in force again";
        EXPECT_EQ(PixelAt(1, 1), kBlack);
    }
};

TEST_F(SurfaceTest, IdsCountUpAndNeverGoBack) {
    const int32_t a = Surface_Create(8, 8, -1);
    const int32_t b = Surface_Create(8, 8, -1);
    EXPECT_EQ(b, a + 1);
    // The gap left by the first surface isn't filled: with ids a and a + 1 handed out, the next is
    // a + 2, so an id kept after the free doesn't come to name another surface.
    Surface_Free(a, false);
    EXPECT_FALSE(Surface_Exists(a));
    EXPECT_EQ(Surface_Create(8, 8, -1), b + 1);
    // -1 marks an id that doesn't exist, as distinct from the 0 of an ordinary surface that has
    // lost its texture.
    EXPECT_EQ(Surface_GetWidth(a), -1);
}

TEST_F(SurfaceTest, AFreedSmallSurfacesTargetServesTheNextOfItsSizeClearedAsANewOne) {
    // Filled with red so that pixels left over from the first use would show up in the read of the
    // second.
    const int32_t first = Filled(24, 16, 0x0000FF);
    const int32_t firstTexture = Surface_GetTexture(first);
    Surface_Free(first, false);
    // Taken after the first surface was made and freed, so the differences below count only later
    // creations.
    const gpu::DeviceCounters before = GR_Device()->Counters();
    const int32_t again = Surface_Create(24, 16, -1);
    EXPECT_EQ(GR_Device()->Counters().surfaces_made - before.surfaces_made, 0);
    EXPECT_EQ(Surface_GetTexture(again), firstTexture);
    EXPECT_EQ(Surface_ReadPixels(again, 0, 0, 24, 16), std::vector<uint32_t>(24 * 16, 0u))
        << "transparent black, as a new target";
    // 16 x 24 has as many pixels as 24 x 16, so reuse has to match width and height and not just
    // the amount of memory.
    const int32_t other = Surface_Create(16, 24, -1);
    EXPECT_EQ(GR_Device()->Counters().surfaces_made - before.surfaces_made, 1) << "another size is made";
    EXPECT_NE(Surface_GetTexture(other), firstTexture);
}

TEST_F(SurfaceTest, SizesOfZeroOrBeyondTheDeviceAreRefused) {
    const int32_t max = GR_Device()->MaxTextureSize();
    struct Case {
        int32_t width, height;
    };
    // The last two cases exceed the limit by one in a single direction, so each side is checked on
    // its own.
    for (const Case c : {Case{0, 10}, Case{10, 0}, Case{-4, 4}, Case{max + 1, 1}, Case{1, max + 1}}) {
        EXPECT_EQ(Surface_Create(c.width, c.height, -1), -1) << c.width << " x " << c.height;
        // A refused creation leaves no entry behind.
        EXPECT_EQ(Surface_Count(), 0);
    }
    SoftErrorScope soft;
    EXPECT_EQ(Number("surface_create", {0, 16}), -1);
    EXPECT_TRUE(Code_ErrorFlag()) << "the zero size is also reported";
    // Cleared so that the message caught next belongs to the call with zero height alone.
    Code_ClearErrorFlag();
    EXPECT_EQ(RuntimeErrorOf([] {
                  CallNumbers("surface_create", {16, 0});
              }),
              "Can't create a surface with either a width or height of 0");
}

TEST_F(SurfaceTest, DrawingIntoASurfaceThenDrawingTheSurface) {
    const int32_t id = Surface_Create(16, 8, -1);
    // If the surface were drawn with this view, the rectangle at (0, 0) would miss it entirely.
    GR_SetViewProjection(100, 200, kSize, kSize, 0); // the back buffer's view is elsewhere
    ASSERT_TRUE(Surface_SetTarget(id));
    EXPECT_EQ(Surface_GetTarget(), id);
    Draw_SetColour(0x0000FF);
    Draw_Rectangle(0, 0, 7, 7, 0); // left half red, in the surface's own pixels
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_GetTarget(), -1);
    // Back on the back buffer with its own view again: room (100, 200) is pixel (0, 0).
    Draw_SetColour(0x00FF00);
    Draw_Rectangle(100, 200, 101, 201, 0);
    EXPECT_EQ(PixelAt(0, 0), kGreen);
    // The view returns to the origin so that the position (20, 30) is also the pixel position.
    GR_SetViewProjection(0, 0, kSize, kSize, 0);
    Surface_Draw(id, 20, 30);
    const std::vector<Rgba> pixels = ReadBack();
    // The red half is 8 x 8 pixels, so 64 are expected in its place and the same 64 in the whole
    // picture, which rules out stray red.
    EXPECT_EQ(CountCoverage(pixels, kRed, 20, 30, 28, 38).inside, 64);
    EXPECT_EQ(CountCoverage(pixels, kRed, 0, 0, kSize, kSize).inside, 64);
    // The index is pixel (30, 31), inside the surface's right half, which spans x 28 to 35. The
    // opaque black behind it shows through.
    EXPECT_EQ(pixels[31 * kSize + 30], (Rgba{0, 0, 0, 255}))
        << "the surface's clear right half is transparent";
}

TEST_F(SurfaceTest, ExtAndStretchedScaleAndPartCuts) {
    const int32_t id = Filled(4, 4, 0x0000FF);
    // Scales of 2 and 3 turn 4 x 4 into 8 x 12, that is x 10 to 17 and y 10 to 21.
    Surface_DrawExt(id, 10, 10, 2, 3, 0, 0xFFFFFF, 1);
    EXPECT_EQ(CountCoverage(ReadBack(), kRed, 10, 10, 18, 22).inside, 8 * 12);
    // Cleared to opaque black so that the red of the previous draw doesn't enter the next count.
    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
    Surface_DrawStretched(id, 0, 0, 0, 10, 0xFFFFFF, 1);
    EXPECT_EQ(CountCoverage(ReadBack(), kRed, 0, 0, kSize, kSize).inside, 0) << "width 0 draws nothing";
    // The tint multiplies channel by channel: red (255, 0, 0) times green (0, 255, 0) is black,
    // with alpha still 255.
    Surface_DrawStretched(id, 0, 0, 10, 6, 0x00FF00, 1);
    EXPECT_EQ(CountCoverage(ReadBack(), Rgba{0, 0, 0, 255}, 0, 0, 10, 6).inside, 60) << "red tinted green";
    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
    // A 2 x 2 cut at scale 1 covers four pixels from (40, 40), and nothing may spill beyond them.
    Surface_DrawPartExt(id, 1, 1, 2, 2, 40, 40, 1, 1, 0xFFFFFF, 1);
    const Coverage part = CountCoverage(ReadBack(), kRed, 40, 40, 42, 42);
    EXPECT_EQ(part.inside, 4);
    EXPECT_EQ(part.outside, 0);
}

TEST_F(SurfaceTest, TiledCoversTheAreaFromAnOffsetStart) {
    const int32_t id = Filled(4, 4, 0x0000FF);
    // With a 4-pixel tile anchored at 2, the tiling has to begin one tile earlier, at -2, or
    // columns and rows 0 and 1 would stay empty. Full cover is 20 x 20 = 400.
    Surface_DrawTiled(id, 2, 2, 1, 1, true, true, 0, 0, 20, 20, 0xFFFFFF, 1);
    EXPECT_EQ(CountCoverage(ReadBack(), kRed, 0, 0, 20, 20).inside, 400) << "tiles start before the area";
}

TEST_F(SurfaceTest, GetPixelReadsTheSurfaceWithAndWithoutAlpha) {
    const int32_t id = Surface_Create(8, 8, -1);
    ASSERT_TRUE(Surface_SetTarget(id));
    Draw_SetColour(0x123456);
    Draw_SetAlpha(0.5f);
    // With blending off the colour and its alpha are written as they are, instead of being mixed
    // with the clear surface.
    RenderState_SetState(kRsBlendEnable, 0);
    Draw_Rectangle(2, 3, 2, 3, 0);
    ASSERT_TRUE(Surface_ResetTarget());
    RenderState_SetState(kRsBlendEnable, 1);
    EXPECT_EQ(Number("surface_getpixel", {double(id), 2, 3}), 0x123456);
    // Alpha 0.5 of 255 is 127.5, stored as 127 (0x7F) in the top byte above the colour. The plain
    // variant drops that byte.
    EXPECT_EQ(Number("surface_getpixel_ext", {double(id), 2, 3}), 0x7F123456u);
    EXPECT_EQ(Number("surface_getpixel", {double(id), 0, 0}), 0);
    EXPECT_EQ(Number("surface_getpixel", {double(id), 100, 0}), 0) << "outside reads 0";
}

TEST_F(SurfaceTest, ReadPixelsOutsideTheSurfaceAreZero) {
    const int32_t id = Filled(4, 4, 0x0000FF);
    // The area spans x 2 to 5 and y -1 to 0. Row -1 is all zero; in row 0 only x 2 and 3 lie on
    // the surface. The result keeps its full 4 x 2 size, whereas a missing surface gives an empty
    // one.
    const std::vector<uint32_t> pixels = Surface_ReadPixels(id, 2, -1, 4, 2);
    ASSERT_EQ(pixels.size(), 8u);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0, 0, 0, 0, 0xFF0000FF, 0xFF0000FF, 0, 0}));
    EXPECT_TRUE(Surface_ReadPixels(99, 0, 0, 1, 1).empty());
}

TEST_F(SurfaceTest, CopyDrawsTheSourceWithoutBlending) {
    const int32_t source = Filled(4, 4, 0x0000FF);
    const int32_t destination = Filled(8, 8, 0x00FF00);
    // The 4 x 4 source covers x 2 to 5 and y 3 to 6, so x 6 is the first column that has to stay
    // green.
    Number("surface_copy", {double(destination), 2, 3, double(source)});
    EXPECT_EQ(Surface_ReadPixels(destination, 2, 3, 1, 1)[0], 0xFF0000FFu);
    EXPECT_EQ(Surface_ReadPixels(destination, 6, 3, 1, 1)[0], 0xFF00FF00u);
    Number("surface_copy_part", {double(destination), 0, 0, double(source), 0, 0, 1, 1});
    EXPECT_EQ(Surface_ReadPixels(destination, 0, 0, 1, 1)[0], 0xFF0000FFu);
    EXPECT_EQ(Surface_ReadPixels(destination, 1, 0, 1, 1)[0], 0xFF00FF00u);
    // Whatever the copies bind, they leave no target pushed.
    EXPECT_EQ(RenderTarget_Depth(), 0);
}

TEST_F(SurfaceTest, SeventeenTargetsNestAndTheEighteenthIsRefused) {
    const int32_t a = Surface_Create(4, 4, -1), b = Surface_Create(4, 4, -1);
    // Alternating between two surfaces makes each push a real change of target.
    for (int i = 0; i < kRenderTargetStackDepth; ++i)
        ASSERT_TRUE(Surface_SetTarget(i % 2 == 0 ? a : b)) << i;
    EXPECT_EQ(
        RuntimeErrorOf([&] { Surface_SetTarget(a); }),
        "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    // The refused push leaves the depth alone, so exactly as many pops as successful pushes empty
    // the stack again.
    EXPECT_EQ(RenderTarget_Depth(), kRenderTargetStackDepth);
    for (int i = 0; i < kRenderTargetStackDepth; ++i)
        ASSERT_TRUE(Surface_ResetTarget()) << i;
    EXPECT_EQ(Surface_GetTarget(), -1);
    EXPECT_EQ(RuntimeErrorOf([] { Surface_ResetTarget(); }),
              "Unbalanced surface stack. you are trying to pop a surface that has not been set.");
    EXPECT_EQ(RuntimeErrorOf([] { Surface_SetTarget(1234); }),
              "Trying to set a surface target that does not exist.");
}

TEST_F(SurfaceTest, SettingTheCurrentTargetAgainPushesWithoutRebinding) {
    const int32_t id = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTarget(id));
    // The repeated set still counts as a level of its own, so it needs its own pop.
    ASSERT_TRUE(Surface_SetTarget(id));
    EXPECT_EQ(RenderTarget_Depth(), 2);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_GetTarget(), id) << "the inner pop restores nothing";
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_GetTarget(), -1);
    EXPECT_EQ(Number("surface_set_target_ext", {1, double(id)}), 0) << "one colour target only";
    EXPECT_EQ(Number("surface_get_target_ext", {7}), -1);
}

TEST_F(SurfaceTest, TargetsInUseCannotBeFreedOrResized) {
    const int32_t id = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTarget(id));
    // Freeing a surface that is a target is ignored without an error, while resizing it raises
    // one.
    Number("surface_free", {double(id)});
    EXPECT_TRUE(Surface_Exists(id));
    EXPECT_EQ(
        RuntimeErrorOf([&] { Surface_Resize(id, 8, 8); }),
        "Surface in use via surface_set_target(). It can not be resized until it has been removed from the "
        "surface stack.");
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Number("surface_resize", {double(id), 8, 6}), 1);
    EXPECT_EQ(Number("surface_get_width", {double(id)}), 8);
    EXPECT_EQ(Number("surface_get_height", {double(id)}), 6);
    Number("surface_free", {double(id)});
    EXPECT_EQ(Number("surface_exists", {double(id)}), 0);
}

TEST_F(SurfaceTest, FatalErrorsOfTheBuiltins) {
    struct Case {
        const char* name;
        std::vector<double> args;
        const char* message;
    };
    const int32_t id = Surface_Create(4, 4, -1);
    // Each message is compared in full, and some arguments are wrong only in their last value,
    // such as the missing source of surface_copy.
    const Case cases[] = {
        {"surface_resize", {double(id), 0, 10}, "Invalid surface dimensions"},
        {"surface_resize", {double(id), 10, 8193}, "Invalid surface dimensions"},
        {"surface_resize", {77, 10, 10}, "Surface does not exist"},
        {"draw_surface", {77, 0, 0}, "Trying to use non-existing surface."},
        {"surface_getpixel", {77, 0, 0}, "Trying to use non-existing surface."},
        {"surface_copy", {double(id), 0, 0, 77}, "Trying to use non-existing surface."},
        {"surface_create_ext", {1, 1, 0}, "surface_create_ext() not supported"},
    };
    for (const Case& c : cases) {
        // Reset for each case, so the message read below can't be left over from the one before.
        Error_ResetState();
        CallNumbers(c.name, c.args);
        ASSERT_NE(Error_Last(), nullptr) << c.name;
        EXPECT_EQ(ReportMessage(SharedString_Text(Error_Last())), c.message) << c.name;
    }
    Error_ResetState();
    // The refused resizes have left the surface at its first size.
    EXPECT_EQ(Surface_GetWidth(id), 4);
}

TEST_F(SurfaceTest, TextureIsAPointerValueAndTheDepthSwitchRoundTrips) {
    const int32_t id = Surface_Create(4, 4, -1);
    const RValue texture = CallNumbers("surface_get_texture", {double(id)});
    EXPECT_EQ(RValue_Kind(&texture), KIND_PTR);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(texture.ptr), Surface_GetTexture(id));
    // For a missing surface the pointer carries the value -1, not null.
    const RValue missing = CallNumbers("surface_get_texture", {99});
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(missing.ptr), -1);
    EXPECT_EQ(Number("surface_get_depth_disable", {}), 0);
    Number("surface_depth_disable", {1});
    EXPECT_EQ(Number("surface_get_depth_disable", {}), 1);
    EXPECT_GE(Surface_Create(4, 4, -1), 0) << "a surface without a depth buffer";
    // The switch outlasts the surface made under it and the teardown doesn't touch it, so it is
    // turned off again here.
    Number("surface_depth_disable", {0});
    EXPECT_EQ(Number("surface_get_depth_disable", {}), 0);
}

TEST_F(SurfaceTest, ApplicationSurfaceSizeAndPendingResize) {
    const int32_t id = Surface_Create(32, 16, -1);
    Surface_SetApplicationId(id);
    EXPECT_EQ(Surface_GetWidth(id), 32);
    Number("surface_free", {double(id)});
    EXPECT_TRUE(Surface_Exists(id)) << "the application surface is not freed by game code";
    // Resizing the application surface succeeds but only records the size: 100 x 50 waits to be
    // taken while the width still reads 32.
    EXPECT_EQ(Number("surface_resize", {double(id), 100, 50}), 1);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(Surface_TakeApplicationPendingSize(&w, &h));
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(Surface_GetWidth(id), 32) << "the frame drawing applies it";
    Surface_ReleaseTexture(id);
    // Without its texture the application surface reports 1, where an ordinary surface reports 0.
    EXPECT_EQ(Surface_GetWidth(id), 1);
    Surface_FreeAll();
    EXPECT_FALSE(Surface_Exists(id));
    // Surface_FreeAll takes the application surface too, unlike the built-in, and forgets its id.
    EXPECT_EQ(Surface_ApplicationId(), kNoApplicationSurface);
}

TEST_F(SurfaceTest, ALostTextureKeepsTheIdUntilTheSurfaceIsMadeAgain) {
    const int32_t id = Filled(4, 4, 0x0000FF);
    ASSERT_TRUE(Surface_ReleaseTexture(id));
    EXPECT_TRUE(Surface_Exists(id));
    EXPECT_EQ(Surface_GetTexture(id), -1);
    EXPECT_EQ(Surface_GetWidth(id), 0);
    // The failed set pushes nothing, so it must not be matched by a pop.
    EXPECT_FALSE(Surface_SetTarget(id)) << "nothing to draw into";
    Surface_Draw(id, 0, 0);
    EXPECT_EQ(CountCoverage(ReadBack(), kRed, 0, 0, kSize, kSize).inside, 0);
    // An existing id as the third argument makes the surface again under that id with the new
    // size, so holders of the id can go on using it; -1 asks for a new id.
    EXPECT_EQ(Surface_Create(6, 5, id), id);
    EXPECT_EQ(Surface_GetWidth(id), 6);
    EXPECT_TRUE(Surface_SetTarget(id));
    EXPECT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_Create(6, 5, 999), -1) << "only existing ids are made again";
}

TEST_F(SurfaceTest, ReleasingTheCurrentTargetPopsIt) {
    const int32_t id = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTarget(id));
    // The release takes the surface off the stack itself; a Surface_ResetTarget after it would be
    // one pop too many.
    ASSERT_TRUE(Surface_ReleaseTexture(id));
    EXPECT_EQ(RenderTarget_Depth(), 0);
    EXPECT_EQ(Surface_GetTarget(), -1);
}

TEST_F(SurfaceTest, FreeAllLeavesNoTargetBehind) {
    const int32_t a = Surface_Create(4, 4, -1), b = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTarget(a));
    ASSERT_TRUE(Surface_SetTarget(b));
    // Called with two targets nested, so the stack has to be emptied as well as the surfaces
    // freed.
    Surface_FreeAll();
    EXPECT_EQ(RenderTarget_Depth(), 0);
    EXPECT_EQ(Surface_GetTarget(), -1);
    EXPECT_FALSE(Surface_Exists(a));
    Draw_SetColour(0x00FF00);
    Draw_Rectangle(0, 0, 1, 1, 0);
    EXPECT_EQ(PixelAt(0, 0), kGreen) << "drawing reaches the back buffer again";
}

TEST_F(SurfaceTest, WithCamerasTheActiveCameraTakesTheSurfaceViewAndGetsItsOwnBack) {
    // Without a frame set-up the pop alone has to bring the camera's view back.
    CheckCameraViewComesBack(nullptr);
}

TEST_F(SurfaceTest, TheFramesOwnTargetComesBackWithTheCamerasView) {
    // Here the set-up installs a view from the origin, which the camera's view has to replace.
    CheckCameraViewComesBack(BindBackBufferFromOrigin);
}

} // namespace
} // namespace vornak::test
