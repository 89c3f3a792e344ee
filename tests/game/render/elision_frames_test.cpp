/*
 * Plays the same scripted scene twice, with the graphics device's elision off and then on, and
 * requires identical pixels from both runs. Each run boots its own game, builds a scene, plays
 * three frames and copies out the surfaces and the back buffer before tearing the game down. The
 * images are matched by position in the returned list, so both runs must create their surfaces in
 * the same order.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/screen_read.h"
#include "engine/gfx/surfaces/surface.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// The game on the offscreen device, playing frames of the draw-queue, scene-composition and
/// shadow tests: a view through the game camera, the draw handler composing its layers over
/// the blood surfaces, shadow casters and queued sprites.
class OffscreenSceneGame final : public RoomChangingGameTest {
  public:
    // Gives the fixture a body so that it can be constructed by hand; the test framework does not
    // run this object, so PlayAndRead does the boot and the teardown itself.
    void TestBody() override {}

    /// Every surface (by id) and the back buffer after the frames, with the device's clear and
    /// switch elision on or off.
    std::vector<std::vector<uint32_t>> PlayAndRead(bool elide) {
        Boot(true);
        gpu::GpuDevice* device = GR_Device();
        EXPECT_NE(device, nullptr);
        // An empty result marks a device that cannot deliver pixels. The test asserts against it,
        // because two empty lists would otherwise compare as equal.
        if (device == nullptr || device->Backend() == gpu::GpuBackend::Null) return {};
        // Set before the first step, so that the scene and its frames run wholly under one
        // setting.
        device->SetElision(elide);
        Step();
        SetUpScene();
        // Each frame queues four new callers from (180, 160) to (450, 280) under keys 300 to 303,
        // and the sprite goes from 13 to 15 over the frames, so that the frames differ. The
        // requests go in before the draw event is run by hand.
        for (int frame = 0; frame < 3; ++frame) {
            for (int i = 0; i < 4; ++i)
                RunAs(Caller(180 + 90 * i, 160 + 40 * i, 13 + frame), scr_draw, 300 + i);
            Step();
            CInstance* handler = FirstOf(obj::obj_draw_handler);
            obj_draw_handler_Draw_0(handler, handler);
            RunAs(handler, scr_shadows_draw);
        }
        std::vector<std::vector<uint32_t>> read;
        std::vector<int32_t> ids = Surface_Ids();
        // Sorting makes the order depend on the ids alone, so that index i means the same surface
        // in both runs.
        std::sort(ids.begin(), ids.end());
        for (int32_t id : ids)
            read.push_back(Surface_ReadPixels(id, 0, 0, Surface_GetWidth(id), Surface_GetHeight(id)));
        // The back buffer is appended last, one 32-bit value per pixel, hence the byte size of
        // four times the element count.
        std::vector<uint32_t>& screen = read.emplace_back(static_cast<size_t>(device->BackBufferWidth()) *
                                                          static_cast<size_t>(device->BackBufferHeight()));
        EXPECT_TRUE(GR_ReadBackBuffer(0, 0, device->BackBufferWidth(), device->BackBufferHeight(),
                                      {reinterpret_cast<uint8_t*>(screen.data()), screen.size() * 4}));
        TearDown();
        return read;
    }

  private:
    static CInstance* Caller(double x, double y, double sprite) {
        CInstance* instance =
            Instance_CreateDepth(obj::obj_debugger, static_cast<float>(x), static_cast<float>(y), 0);
        SetVariable(instance->id, var::sprite_index, sprite);
        return instance;
    }

    // Fills in state the frames need beyond a plain boot: a camera with limits wide enough not to
    // hold the view back, an active draw handler, and no pause or loading screen. The camera_draw
    // globals repeat the view's corner at (100, 100).
    static void SetUpScene() {
        CInstance* viewer = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
        RunAs(viewer, scr_camera_create, 0, 100, 100, 640, 360, 0, 1, 1, -10000, -10000, 10000, 10000);
        SetVariable(obj::obj_draw_handler, var::active, 1);
        SetGlobal(var::pause, 0);
        SetGlobal(var::in_loading_screen, 0);
        SetGlobal(var::camera_draw_x, 100);
        SetGlobal(var::camera_draw_y, 100);
        if (FirstOf(obj::obj_blood_handler) != nullptr) {
            for (const int32_t slot : {var::blood_surface, var::asset_surface})
                SetVariable(obj::obj_blood_handler, slot, CallBuiltin("surface_create", 64, 64));
            SetVariable(obj::obj_blood_handler, var::surface_x, 0);
            SetVariable(obj::obj_blood_handler, var::surface_y, 0);
        }
        // Created only when missing, so that there are never two because of this scene.
        if (FirstOf(obj::obj_hud_effect_handler) == nullptr)
            Instance_CreateDepth(obj::obj_hud_effect_handler, 0, 0, 0);
        const Value casters = GetVariable(obj::obj_shadow_handler, var::entity_list);
        // Six casters run from (200, 220) to (550, 295), all within the view; every second one is
        // mirrored, so negative scales are covered too.
        for (int i = 0; i < 6; ++i) {
            CInstance* caster = Caller(200 + 70 * i, 220 + 15 * i, kSquare);
            SetVariable(caster->id, var::image_xscale, i % 2 == 0 ? 1 : -1);
            RunAs(caster, scr_shadow_create, 0, 0);
            CallBuiltin("ds_list_add", casters, caster->id);
        }
    }
};

TEST(ElisionFrames, TheGamesScenesReadBackTheSameWithTheDevicesElisionOff) {
    // One game after the other: each has a save area of its own from its start.
    const std::vector<std::vector<uint32_t>> eagerPixels = OffscreenSceneGame().PlayAndRead(false);
    const std::vector<std::vector<uint32_t>> elidedPixels = OffscreenSceneGame().PlayAndRead(true);
    ASSERT_FALSE(eagerPixels.empty()) << "the offscreen device (EGL surfaceless on Mesa)";
    ASSERT_EQ(eagerPixels.size(), elidedPixels.size());
    // Compared as a truth so that a failure prints the image's index and not two whole pixel
    // lists. The last index is the back buffer.
    for (size_t i = 0; i < eagerPixels.size(); ++i)
        EXPECT_TRUE(eagerPixels[i] == elidedPixels[i]) << "image " << i << " of " << eagerPixels.size();
}

} // namespace
} // namespace vornak::game::testing
