/*
 * Calls the device, GUI and system query builtins by their script names and checks both the
 * returned values and the engine state behind them. The GUI tests first draw a frame with
 * DrawFrame, which fixes the picture's place in the window and the mouse position, and then read
 * the mouse back in GUI coordinates. Input, GUI layer, pause and error state are shared by the
 * whole process, so the fixture and its helpers reset what a test relies on.
 */
#include "engine/app/window/device_queries.h"

#include <memory>
#include <string>

#include "engine/app/startup/system_queries.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/draw/gui_layer.h"
#include "engine/gfx/surfaces/app_surface.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/net/platform/platform_hooks.h"
#include "platform/system/null/null_system.h"
#include "tests/engine/app/app_builtin_fixture.h"

namespace vornak {
namespace {

// The fixture base takes one registration function, so the two groups are joined here.
void RegisterQueries() {
    Builtins_RegisterDeviceQueries();
    Builtins_RegisterSystemQueries();
}

class DeviceQueries : public AppBuiltinTest {
  protected:
    DeviceQueries() : AppBuiltinTest(RegisterQueries) {}

    void SetUp() override {
        AppBuiltinTest::SetUp();
        // The GUI layer and the pause state outlive a test; without these resets a size or pause
        // set by an earlier test would carry over.
        Gui_Reset();
        Platform_ResetPause();
    }
    void TearDown() override {
        Gui_Reset();
        AppBuiltinTest::TearDown();
    }

    /// A window of 800 x 600 with a picture of 600 x 600 pillar-boxed in it, from a surface of
    /// 300 x 300; the mouse at window (400, 300).
    static void DrawFrame() {
        (void)Gui_BeginFrame({800, 600, {100, 0, 700, 600}, 300, 300});
        // Device 0 gets its position directly in the step's input state, which is where the mouse
        // queries read it.
        IO_State().step.deviceX[0] = 400;
        IO_State().step.deviceY[0] = 300;
    }
    static std::pair<double, double> MouseInGui() {
        return {Real1("device_mouse_x_to_gui", 0), Real1("device_mouse_y_to_gui", 0)};
    }
    static std::string ShownError(const char* name, std::initializer_list<Value> args) {
        // Clears any earlier error first, so the message returned can only come from this call.
        Error_ResetState();
        Call(name, args);
        return LastErrorMessage();
    }
};

TEST_F(DeviceQueries, VirtualKeysUntilFullAndIllegalHandles) {
    // The arguments are x, y, width, height and key. The slot stores the far corner instead of the
    // size: 10 + 30 = 40 and 20 + 40 = 60.
    const double first = Real("virtual_key_add", {10.0, 20.0, 30.0, 40.0, 65.0});
    EXPECT_EQ(first, 1);
    // Handles are the slot index plus one, so handle 1 is slot 0. The reference stays on that slot
    // and shows the later flag changes.
    const VirtualKey& key = IO_State().virtualKeys[0];
    EXPECT_EQ(key.flags, kVirtualKeyActive);
    EXPECT_EQ(key.x2, 40);
    EXPECT_EQ(key.y2, 60);
    EXPECT_EQ(key.key, 65);
    Call("virtual_key_show", {first});
    EXPECT_EQ(key.flags, kVirtualKeyActive | kVirtualKeyShown);
    Call("Wuzo_HideVirtualKey", {first});
    EXPECT_EQ(key.flags, kVirtualKeyActive);
    // Fills the remaining slots in order; the next add finds none free and returns -1.
    for (int32_t i = 1; i < kVirtualKeyCount; ++i)
        EXPECT_EQ(Real("virtual_key_add", {0.0, 0.0, 1.0, 1.0, 0.0}), i + 1);
    EXPECT_EQ(Real("virtual_key_add", {0.0, 0.0, 1.0, 1.0, 0.0}), -1);
    Call("virtual_key_delete", {first});
    // Deleting frees the slot for reuse, so the next add gets the same handle again.
    EXPECT_EQ(Real("virtual_key_add", {0.0, 0.0, 1.0, 1.0, 0.0}), first);
    for (double handle : {0.0, -3.0, double(kVirtualKeyCount + 1)})
        EXPECT_EQ(ShownError("virtual_key_show", {handle}), "Illegal virtual key handle") << handle;
    // The highest handle is still legal; the first illegal one above it is kVirtualKeyCount + 1.
    EXPECT_EQ(ShownError("virtual_key_delete", {double(kVirtualKeyCount)}), "");
}

TEST_F(DeviceQueries, TheGuiFollowsThePictureUnlessGivenASizeOrMaximised) {
    DrawFrame();
    // The mouse is 300 pixels right of the picture's left edge at 100, and the picture is 600 wide
    // for a 300 wide surface: 300 * 300 / 600 = 150. The same scale applies vertically.
    EXPECT_EQ(MouseInGui(), std::make_pair(150.0, 150.0));
    EXPECT_EQ(Real("display_set_gui_size", {600.0, 300.0}), 0);
    EXPECT_EQ(Real("display_get_gui_width"), 600);
    EXPECT_EQ(Real("display_get_gui_height"), 300);
    // The GUI now spans 600 x 300 over the same picture, so x is 300 * 600 / 600 = 300 and y is
    // 300 * 300 / 600 = 150.
    EXPECT_EQ(MouseInGui(), std::make_pair(300.0, 150.0));

    // Maximising replaces the fixed size with a scale in window pixels per GUI unit: (400 - 100) /
    // 2 = 150 across and 300 / 2 = 150 down.
    Call("display_set_gui_maximise", {2.0, 2.0});
    EXPECT_EQ(GR_GuiLayer().width, -1);
    EXPECT_EQ(MouseInGui(), std::make_pair(150.0, 150.0)) << "origin on the picture's corner";
    Call("display_set_gui_maximize", {4.0, 1.0});
    EXPECT_EQ(MouseInGui(), std::make_pair(75.0, 300.0));
    // Explicit offsets move the origin from the picture's corner to the window's, so x becomes 400
    // / 2 = 200.
    Gui_SetMaximised(2, 2, 0, 0);
    EXPECT_EQ(MouseInGui(), std::make_pair(200.0, 150.0));

    // A size of -1 by -1 drops the fixed size, the maximising and the offsets together.
    Call("display_set_gui_size", {-1.0, -1.0});
    EXPECT_FALSE(GR_GuiLayer().maximise);
    EXPECT_EQ(GR_GuiLayer().offsetX, kGuiOffsetUnset);
    EXPECT_EQ(Real("display_get_gui_width"), AppSurface_Width()) << "the application surface's again";
    EXPECT_EQ(MouseInGui(), std::make_pair(150.0, 150.0));
}

TEST_F(DeviceQueries, GuiPositionsOfDevicesOutsideTheRangeStayUnset) {
    DrawFrame();
    // Device 10 is already out of range for the GUI queries, which return undefined, while the raw
    // query below answers 0 for device 11.
    EXPECT_EQ(Call("device_mouse_x_to_gui", {10.0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("device_mouse_y_to_gui", {-1.0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Real1("device_mouse_raw_x", 0), 400);
    EXPECT_EQ(Real1("device_mouse_raw_y", 11), 0);
}

TEST_F(DeviceQueries, OsGetInfoKeys) {
    System_SetInfo(std::make_unique<NullSystemInfo>());
    const int32_t map = static_cast<int32_t>(Real("os_get_info"));
    CDS_Map* info = DS_MapTable().Get(map);
    ASSERT_NE(info, nullptr);
    for (const char* key :
         {"video_adapter_description", "video_adapter_vendorid", "video_adapter_deviceid",
          "video_adapter_subsysid", "video_adapter_revision", "video_adapter_dedicatedvideomemory",
          "video_adapter_dedicatedsystemmemory", "video_adapter_sharedsystemmemory", "video_d3d11_device",
          "video_d3d11_context", "video_d3d11_swapchain", "udid"}) {
        RValue name{};
        RValue_InitString(&name, key);
        EXPECT_TRUE(info->Exists(&name)) << key;
        RValue_Free(&name);
    }
    // With the twelve names above all found, this count rules out any further key.
    EXPECT_EQ(info->Size(), 12);
    RValue udid{};
    RValue_InitString(&udid, "udid");
    EXPECT_STREQ(RValue_GetCString(&info->FindEntry(&udid)->value), "NOT SUPPORTED");
    RValue_Free(&udid);
    // The builtin returns a handle to a map in the global table, which the caller has to destroy.
    DS_MapTable().Destroy(map);
    System_SetInfo(nullptr);
}

TEST_F(DeviceQueries, ApplicationSurfaceSwitchesAndItsPositionInTheWindow) {
    EXPECT_EQ(Real("application_surface_is_enabled"), 1);
    // The number is read as a switch: 0.4 counts as off and 0.6 as on, so it is not simply tested
    // for being nonzero.
    Call("application_surface_enable", {0.4});
    EXPECT_EQ(Real("application_surface_is_enabled"), 0);
    Call("application_surface_enable", {0.6});
    EXPECT_EQ(Real("application_surface_is_enabled"), 1);
    Call("application_surface_draw_enable", {0});
    EXPECT_FALSE(AppSurface_AutoDraws());
    AppSurface_ResetSettings();

    const Value position = Call("application_get_position");
    ASSERT_EQ(RValue_Kind(position.raw()), KIND_ARRAY);
    // One row holds left, top, right and bottom, so the last two are a corner and not a size.
    ASSERT_EQ(position.raw()->arr->rows[0].length, 4);
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    const double expected[] = {double(rect.x0), double(rect.y0), double(rect.x1), double(rect.y1)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(position.raw()->arr->rows[0].items[i].real, expected[i]) << i;
}

TEST_F(DeviceQueries, FixedSystemAnswers) {
    EXPECT_EQ(Real("device_get_tilt_x"), 0);
    EXPECT_EQ(Real("Wuzo_IsKeypadOpen"), 0);
    EXPECT_EQ(Real1("os_lock_orientation", 1), 0);
    EXPECT_EQ(Real("os_is_paused"), 0);
    // The pause event is sent after the flag is set, and os_is_paused then changes from 0 to 1.
    Platform_SetFlag();
    Platform_PauseEvent();
    EXPECT_EQ(Real("os_is_paused"), 1);
    const double before = Real("get_timer");
    // Two quick calls may read the same tick, so equality is allowed.
    EXPECT_GE(Real("get_timer"), before);
    EXPECT_EQ(Real("display_get_dpi_x"), 96);
}

} // namespace
} // namespace vornak
