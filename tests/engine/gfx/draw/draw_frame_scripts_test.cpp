#include "engine/core/code/code_record.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/error_context.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/draw_pass.h"
#include "engine/gfx/draw/draw_pass_walk.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/world/instances/instance.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <string>

namespace vornak::test {
namespace {

std::string g_trace;

void Trace(const char* what, CInstance* self) {
    const ErrorEventContext& context = Error_EventContext();
    g_trace += std::string(what) + " " + std::to_string(context.eventObject) + " " +
               std::to_string(context.eventType) + "/" + std::to_string(context.eventNumber) + " " +
               std::to_string(self->layerId) +
               ((self->instanceFlags & kInstanceOnLayer) != 0 ? " on;" : " off;");
}

/// Fills the whole view red.
RValue& BeginScript(CInstance* self, CInstance*, RValue& result, int32_t, RValue**) {
    Trace("begin", self);
    Draw_RectangleColour(0, 0, 64, 64, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0);
    return result;
}

/// A blue square from (10, 10) to (20, 20).
RValue& EndScript(CInstance* self, CInstance*, RValue& result, int32_t, RValue**) {
    Trace("end", self);
    Draw_RectangleColour(10, 10, 19, 19, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0);
    return result;
}

/// Records the viewport it draws in.
RValue& ViewportScript(CInstance*, CInstance*, RValue& result, int32_t, RValue**) {
    int32_t x, y, w, h;
    GR_GetViewport(&x, &y, &w, &h);
    g_trace +=
        std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + ";";
    return result;
}

const CompiledFunction kDrawFrameFunctions[] = {{"wzl_Script_begin", BeginScript, nullptr},
                                                {"wzl_Script_end", EndScript, nullptr},
                                                {"wzl_Script_viewport", ViewportScript, nullptr}};

void FillDrawFrameLink(CompiledGameLink* link) {
    link->compiledFunctionCount = 3;
    link->compiledFunctions = kDrawFrameFunctions;
}

/// Script 0 draws red over the view, script 1 a blue square, script 2 records the viewport; a room of two
/// layers, "Back" (depth 100) and "Front" (depth 0), over a 64 x 64 view.
class DrawFrameScriptTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        g_trace.clear();
        CompiledGame_SetLinkFiller(FillDrawFrameLink);
        CompiledGame_InitLink(&m_link);
        ASSERT_EQ(
            CompiledGame_BindCode(m_link, {"wzl_Script_begin", "wzl_Script_end", "wzl_Script_viewport"}), 0);
        ASSERT_TRUE(Script_Load({{true, "scr_begin", 0}, {true, "scr_end", 1}, {true, "scr_viewport", 2}}));
        ASSERT_TRUE(Script_Prepare({}, nullptr));
        back = Layer_Create(&room, 100, "Back");
        front = Layer_Create(&room, 0, "Front");
        GR_SetViewProjection(0, 0, kSize, kSize, 0);
    }
    void TearDown() override {
        Layer_ClearRoom(&room);
        Layer_FreeScriptInstance();
        if (viewSurface >= 0) Surface_Free(viewSurface, true);
        Script_Resize(0);
        CCode_FreeTable();
        CompiledGame_Unbind();
        CompiledGame_SetLinkFiller(nullptr);
        GfxTest::TearDown();
    }

    /// A background element without a sprite fills the view with its colour.
    void FillBackLayerGreen() {
        auto* fill = LayerPool_Take<CLayerBackgroundElement>();
        fill->data.emplace();
        fill->data->blend = 0xFF00FF00;
        Layer_InsertElement(&room, back, fill, true);
    }

    CompiledGameLink m_link{};
    CRoom room;
    CLayer* back = nullptr;
    CLayer* front = nullptr;
    int32_t viewSurface = -1;
};

TEST_F(DrawFrameScriptTest, BeginAndEndScriptsRunAroundTheLayersElementsAsTheLayer) {
    FillBackLayerGreen();
    back->beginScript = 0;
    back->endScript = 1;
    front->beginScript = 1;
    Error_EventContext().eventObject = 77;

    DrawPass_Walk(room, EV_DRAW_NORMAL);
    const std::string back_ = std::to_string(back->id), front_ = std::to_string(front->id);
    EXPECT_EQ(g_trace, "begin " + back_ + " 8/0 " + back_ + " on;end " + back_ + " 8/0 " + back_ +
                           " on;end " + front_ + " 8/0 " + front_ + " on;");
    EXPECT_EQ(Error_EventContext().eventObject, 77) << "the event context is put back";
    EXPECT_EQ(Layer_System().layerScriptInstance->layerId, -1) << "and so is the instance's layer";
    EXPECT_EQ(PixelAt(40, 40), (Rgba{0, 255, 0, 255})) << "the element over the begin script's red";
    EXPECT_EQ(PixelAt(15, 15), (Rgba{0, 0, 255, 255})) << "the end script over the element";

    g_trace.clear();
    back->visible = false;
    DrawPass_Walk(room, EV_DRAW_BEGIN);
    EXPECT_EQ(g_trace, "end " + front_ + " 8/0 " + front_ + " on;") << "no scripts for an invisible layer";
}

/// Two views of the 64 x 64 room over a 64 x 64 window: view 0 shows (0, 0, 32, 32) in the port
/// (0, 0, 32, 32), view 1 shows (32, 32, 16, 16) into a 16 x 16 surface of its own. The window is
/// cleared blue before the views; the back layer fills what it sees green.
TEST_F(DrawFrameScriptTest, WalksRunPreDrawViewsPostDrawAndGuiAndASurfaceViewDrawsIntoItsSurface) {
    FillBackLayerGreen();
    front->beginScript = 2;
    viewSurface = Surface_Create(16, 16, -1);
    ASSERT_GE(viewSurface, 0);
    room.width = room.height = kSize;
    room.enableViews = true;
    room.clearWindowBeforeViews = true;
    room.views[0] = RoomViewSlot{true, 0, 0, 32, 32, 0, 0, 32, 32};
    room.views[1] = RoomViewSlot{true, 32, 32, 16, 16, 40, 40, 16, 16};
    room.views[1].surfaceId = viewSurface;

    Draw_Frame(&room, 0xFF0000);
    EXPECT_EQ(g_trace, "0,0,64,64;"                       // pre-draw, over the window
                       "0,0,32,32;0,0,32,32;0,0,32,32;"   // view 0: begin, draw, end
                       "0,0,16,16;0,0,16,16;0,0,16,16;"   // view 1, on its surface
                       "0,0,64,64;"                       // post-draw
                       "0,0,64,64;0,0,64,64;0,0,64,64;"); // the GUI walks
    EXPECT_EQ(PixelAt(10, 10), (Rgba{0, 255, 0, 255})) << "view 0's port";
    EXPECT_EQ(PixelAt(48, 48), (Rgba{0, 0, 255, 255})) << "view 1's port is not drawn in the window";
    const std::vector<uint32_t> onSurface = Surface_ReadPixels(viewSurface, 8, 8, 1, 1);
    ASSERT_EQ(onSurface.size(), 1u);
    EXPECT_EQ(onSurface[0], 0xFF00FF00u) << "view 1 drew into its surface";
}

/// The room's view fills green; the window is cleared black before the frame. The front layer's
/// script records the viewports: 32 x 32 ones are the application surface's, made that size.
TEST_F(DrawFrameScriptTest, TheApplicationSurfaceCanBeSwitchedOffOrLeftUndrawn) {
    FillBackLayerGreen();
    room.width = room.height = kSize;
    room.clearDisplayBuffer = true;
    const Rgba green{0, 255, 0, 255}, black{0, 0, 0, 255};
    Draw_Frame(&room, 0);
    const int32_t surface = Surface_ApplicationId();
    ASSERT_TRUE(Surface_Resize(surface, 32, 32));
    front->beginScript = 2;

    AppSurface_Enable(false);
    Surface_Resize(surface, 16, 16); // game code may change it while it is off
    g_trace.clear();
    Draw_Frame(&room, 0);
    EXPECT_THAT(g_trace, ::testing::Not(::testing::HasSubstr("0,0,32,32;")));
    EXPECT_THAT(g_trace, ::testing::Not(::testing::HasSubstr("0,0,16,16;")));
    EXPECT_EQ(PixelAt(8, 8), green) << "off: the views draw straight into the window";

    AppSurface_Enable(true);
    g_trace.clear();
    Draw_Frame(&room, 0);
    EXPECT_THAT(g_trace, ::testing::HasSubstr("0,0,32,32;")) << "on again, at the size it had: " << g_trace;
    EXPECT_EQ(Surface_GetWidth(surface), 32);
    EXPECT_EQ(PixelAt(8, 8), green) << "on: drawn into the window by the frame";

    AppSurface_SetAutoDraw(false);
    Draw_Frame(&room, 0);
    EXPECT_EQ(PixelAt(8, 8), black) << "left for game code to draw";
    EXPECT_EQ(Surface_ReadPixels(surface, 8, 8, 1, 1), std::vector<uint32_t>{0xFF00FF00u})
        << "the views still drew into it";
    AppSurface_ResetSettings();
    ASSERT_TRUE(Surface_Resize(surface, kSize, kSize));
}

} // namespace
} // namespace vornak::test
