/*
 * Walks the draw pass over a room of two layers and checks that their begin and end scripts run
 * around the layer's elements, with the right event context and instance. The scripts are C++
 * functions bound as if they came from a compiled game: the link lists them, binding gives them
 * code indices, and the script table refers to those. They append to a shared trace and draw, so
 * the order of calls shows in the text and the order of drawing in the pixels.
 */
#include "engine/core/code_record.h"
#include "engine/core/compiled_game_link.h"
#include "engine/core/error_context.h"
#include "engine/core/script_table.h"
#include "engine/gfx/draw_pass_walk.h"
#include "engine/gfx/draw_shapes.h"
#include "engine/gfx/view_projection.h"
#include "engine/world/event_types.h"
#include "engine/world/instance.h"
#include "engine/world/layer_manager.h"
#include "engine/world/layer_pool.h"
#include "engine/world/room.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <string>

namespace vornak::test {
namespace {

std::string g_trace;

// Adds one entry such as "begin 3 8/0 3 on;": the script, the event's object, its type and number,
// then the layer id of the instance and whether it is flagged as on a layer. For a layer script
// both ids are the layer's.
void Trace(const char* what, CInstance* self) {
    const ErrorEventContext& context = Error_EventContext();
    g_trace += std::string(what) + " " + std::to_string(context.eventObject) + " " +
               std::to_string(context.eventType) + "/" + std::to_string(context.eventNumber) + " " +
               std::to_string(self->layerId) + ((self->instanceFlags & kInstanceOnLayer) != 0 ? " on;" : " off;");
}

/// Fills the whole view red.
RValue& BeginScript(CInstance* self, CInstance*, RValue& result, int32_t, RValue**) {
    Trace("begin", self);
    // Colours hold alpha in the top byte and red in the lowest, so this is opaque red and
    // 0xFFFF0000 is opaque blue.
    Draw_RectangleColour(0, 0, 64, 64, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0);
    return result;
}

/// A blue square from (10, 10) to (20, 20).
RValue& EndScript(CInstance* self, CInstance*, RValue& result, int32_t, RValue**) {
    Trace("end", self);
    Draw_RectangleColour(10, 10, 19, 19, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0);
    return result;
}

const CompiledFunction kFunctions[] = {{"wzl_Script_begin", BeginScript, nullptr},
                                       {"wzl_Script_end", EndScript, nullptr}};

void FillLink(CompiledGameLink* link) {
    link->compiledFunctionCount = 2;
    link->compiledFunctions = kFunctions;
}

/// Script 0 draws red over the view, script 1 a blue square; a room of two layers, "Back" (depth
/// 100) and "Front" (depth 0), over a 64 x 64 view.
class LayerScriptTest : public GfxTest {
  protected:
    // The order matters: the link is filled before code is bound by name, and the scripts loaded
    // next refer to code entries 0 and 1.
    void SetUp() override {
        GfxTest::SetUp();
        g_trace.clear();
        CompiledGame_SetLinkFiller(FillLink);
        CompiledGame_InitLink(&link_);
        ASSERT_EQ(CompiledGame_BindCode(link_, {"wzl_Script_begin", "wzl_Script_end"}), 0);
        ASSERT_TRUE(Script_Load({{true, "scr_begin", 0}, {true, "scr_end", 1}}));
        ASSERT_TRUE(Script_Prepare({}, nullptr));
        back = Layer_Create(&room, 100, "Back");
        front = Layer_Create(&room, 0, "Front");
        GR_SetViewProjection(0, 0, kSize, kSize, 0);
    }
    // Takes things down from the layers back to the link, so nothing is freed while a later step
    // still refers to it.
    void TearDown() override {
        Layer_ClearRoom(&room);
        Layer_FreeScriptInstance();
        Script_Resize(0);
        CCode_FreeTable();
        CompiledGame_Unbind();
        CompiledGame_SetLinkFiller(nullptr);
        GfxTest::TearDown();
    }

    CompiledGameLink link_{};
    CRoom room;
    CLayer* back = nullptr;
    CLayer* front = nullptr;
};

TEST_F(LayerScriptTest, BeginAndEndScriptsRunAroundTheLayersElementsAsTheLayer) {
    // A background element without a sprite fills the view with its colour.
    auto* fill = LayerPool_Take<CLayerBackgroundElement>();
    fill->data.emplace();
    fill->data->blend = 0xFF00FF00;
    Layer_InsertElement(&room, back, fill, true);
    back->beginScript = 0;
    back->endScript = 1;
    // Front has a begin script but no end script and uses script 1, so its one entry in the trace
    // reads "end".
    front->beginScript = 1;
    // A value no layer sets, to show that the walk restores the context.
    Error_EventContext().eventObject = 77;

    DrawPass_Walk(room, EV_DRAW_NORMAL);
    const std::string back_ = std::to_string(back->id), front_ = std::to_string(front->id);
    // Back comes first because the greater depth is drawn earlier.
    EXPECT_EQ(g_trace, "begin " + back_ + " 8/0 " + back_ + " on;end " + back_ + " 8/0 " + back_ + " on;end " +
                           front_ + " 8/0 " + front_ + " on;");
    EXPECT_EQ(Error_EventContext().eventObject, 77) << "the event context is put back";
    EXPECT_EQ(Layer_System().layerScriptInstance->layerId, -1) << "and so is the instance's layer";
    EXPECT_EQ(PixelAt(40, 40), (Rgba{0, 255, 0, 255})) << "the element over the begin script's red";
    EXPECT_EQ(PixelAt(15, 15), (Rgba{0, 0, 255, 255})) << "the end script over the element";

    g_trace.clear();
    back->visible = false;
    // The scripts see event 8/0 in this pass too, the same as in the normal one.
    DrawPass_Walk(room, EV_DRAW_BEGIN);
    EXPECT_EQ(g_trace, "end " + front_ + " 8/0 " + front_ + " on;") << "no scripts for an invisible layer";
}

} // namespace
} // namespace vornak::test
