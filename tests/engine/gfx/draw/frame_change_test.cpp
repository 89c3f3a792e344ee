#include "engine/gfx/device/screen_read.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/draw/draw_pass.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/frame_change.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <utility>
#include <vector>

namespace vornak::test {
namespace {

/// A 64 x 64 room of the default grey, drawn through the application surface; its one layer
/// draws nothing until a green fill is put on it.
class FrameChangeTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        FrameChange_Reset();
        room.width = room.height = kSize;
        layer = Layer_Create(&room, 0, "Back");
    }
    void TearDown() override {
        Layer_ClearRoom(&room);
        FrameChange_Reset();
        GfxTest::TearDown();
    }

    void FillGreen() {
        auto* fill = LayerPool_Take<CLayerBackgroundElement>();
        fill->data.emplace();
        fill->data->blend = 0xFF00FF00;
        Layer_InsertElement(&room, layer, fill, true);
    }

    /// Draws a frame; whether it was unchanged and how many batches it sent to the device.
    std::pair<bool, uint64_t> Frame() {
        const uint64_t before = VertexBatch_SubmissionCount();
        Draw_Frame(&room, 0);
        VertexBatch_Flush();
        const uint64_t sent = VertexBatch_SubmissionCount() - before;
        return {FrameChange_TakeUnchanged(), sent};
    }

    std::vector<uint8_t> BackBuffer() {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        EXPECT_TRUE(GR_ReadBackBuffer(0, 0, kSize, kSize, pixels));
        return pixels;
    }

    CRoom room;
    CLayer* layer = nullptr;
};

TEST_F(FrameChangeTest, AFrameThatDrawsNothingAfterOneThatDrewNothingIsUnchangedAndSendsNoDraw) {
    const auto [firstUnchanged, firstSent] = Frame();
    EXPECT_FALSE(firstUnchanged) << "the screen does not show the room yet";
    EXPECT_GT(firstSent, 0u) << "the application surface is drawn into the back buffer";
    const std::vector<uint8_t> shown = BackBuffer();

    for (int frame = 0; frame < 3; ++frame) {
        const auto [unchanged, sent] = Frame();
        EXPECT_TRUE(unchanged) << frame;
        EXPECT_EQ(sent, 0u) << "an unchanged frame draws nothing, frame " << frame;
    }
    EXPECT_EQ(BackBuffer(), shown) << "read back, the unchanged frame is the frame the screen shows";

    room.colour = 0x203040;
    EXPECT_FALSE(Frame().first) << "a new room colour is a new picture";
    EXPECT_NE(BackBuffer(), shown);
    EXPECT_TRUE(Frame().first);
}

TEST_F(FrameChangeTest, FramesWhoseEventsDrawAndTheFirstPlainFrameAfterThemChange) {
    (void)Frame();
    const std::vector<uint8_t> plain = BackBuffer();
    FillGreen();
    EXPECT_FALSE(Frame().first);
    const std::vector<uint8_t> green = BackBuffer();
    EXPECT_NE(green, plain);
    EXPECT_FALSE(Frame().first) << "a frame that draws changes, however often it draws the same";

    layer->visible = false;
    EXPECT_FALSE(Frame().first) << "the screen still shows the green";
    EXPECT_EQ(BackBuffer(), plain);
    EXPECT_TRUE(Frame().first);
}

/// The application surface of a frame that may be unchanged is drawn into the back buffer before
/// the first thing drawn over it: a GUI draw after plain frames lands on the room's grey.
TEST_F(FrameChangeTest, ADrawAfterThePutOffSurfaceLandsOverIt) {
    (void)Frame();
    (void)Frame();
    const std::vector<uint8_t> plain = BackBuffer();
    Draw_Frame(&room, 0);
    ASSERT_TRUE(FrameChange_Unchanged());
    Draw_RectangleColour(0, 0, 3, 3, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0);
    std::vector<uint8_t> drawn = BackBuffer();
    EXPECT_EQ(drawn[0], 255) << "the red corner";
    const size_t centre = (32 * kSize + 32) * 4;
    EXPECT_EQ(std::vector<uint8_t>(drawn.begin() + centre, drawn.begin() + centre + 4),
              std::vector<uint8_t>(plain.begin() + centre, plain.begin() + centre + 4))
        << "the room's grey under it";
}

} // namespace
} // namespace vornak::test
