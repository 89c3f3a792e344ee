/*
 * Checks what the inventory window and its slots draw by recording the drawing calls and comparing
 * their arguments; no picture is looked at. A test sets up items and a cursor, then performs the
 * draw event on the window or on a single slot while a recorder listens. Expected positions are
 * written as a slot's corner plus an offset: the grid starts at (356, 219) with cells 24 apart,
 * and the melee slot's corner is (353, 138). Order matters in many checks, since later calls paint
 * over earlier ones.
 */
#include "tests/game/inventory/inventory_window_test.h"

namespace vornak::game::testing {
namespace {

// This is 192 in each of the three channels: 192 * (1 + 256 + 65536).
constexpr double kSilver = 12632256;

class InventoryDrawingTest : public InventoryWindowTest {
  protected:
    /// The window's draw, as the draw pass performs it.
    void DrawWindow() {
        GameCode code("test", nullptr, nullptr);
        // event_perform acts on the current instance, so the call has to be made inside With.
        code.With(m_window, [&] { code.Call(builtin::event_perform, 8, 0); });
    }
    // Gives one list per call, in the order of the calls, so that tests can index first the call
    // and then its number.
    static std::vector<std::vector<double>> NumbersOf(const CallRecorder& recorder, const char* name) {
        std::vector<std::vector<double>> numbers;
        for (const RecordedCall& call : recorder.CallsOf(name))
            numbers.push_back(call.Numbers());
        return numbers;
    }
};

TEST_F(InventoryDrawingTest, ABigItemIsDrawnOnceFromItsTopLeftCellWithItsBacking) {
    const Value big = Item({{1, Value(1)}, {10, Value(5)}, {13, Value(2)}, {14, Value(2)}});
    Put(big, 0, 0);
    ShowAndSettle();
    Point(Cell(0, 0));
    Step();
    CallRecorder recorder({"draw_rectangle", "surface_set_target", "surface_reset_target", "gpu_set_fog"});
    DrawWindow();
    const auto boxes = NumbersOf(recorder, "draw_rectangle");
    ASSERT_EQ(boxes.size(), 2U) << "the backing and the cursor's highlight, once for the item";
    // Two cells of 24 make the item 48 wide and high. The backing runs from 3 to 44 inside that
    // square and the highlight from 2 to 45, one pixel further out on each side.
    EXPECT_EQ(boxes[0], (std::vector<double>{356 + 3, 219 + 3, 356 + 44, 219 + 44, 0}));
    EXPECT_EQ(boxes[1], (std::vector<double>{356 + 2, 219 + 2, 356 + 45, 219 + 45, 0}));
    EXPECT_EQ(GetVariable(Cell(0, 0), var::item), big);
    // The other three covered cells hold no item themselves, which is what keeps the item from
    // being drawn four times.
    for (const auto& [column, row] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        EXPECT_EQ(GetVariable(Cell(column, row), var::item).real(), -1) << column << row;
    // A surface that was set and not reset would catch everything drawn afterwards.
    EXPECT_EQ(recorder.CallsOf("surface_set_target").size(), recorder.CallsOf("surface_reset_target").size());
    const auto fog = NumbersOf(recorder, "gpu_set_fog");
    ASSERT_FALSE(fog.empty()) << "the highlighted item's outline";
    EXPECT_EQ(fog.back()[0], 0) << "fog off at the end";
}

TEST_F(InventoryDrawingTest, StatesColourTheHighlight) {
    struct Case {
        double state;
        std::vector<double> colour;
    };
    const Value stone = Item({{1, Value(2)}, {10, Value(5)}});
    Put(stone, 2, 1);
    ShowAndSettle();
    for (const Case& c : {Case{2, {177, 232, 146}}, Case{3, {232, 156, 109}}, Case{4, {232, 39, 39}},
                          Case{1, {255, 255, 255}}}) {
        // The state is set by hand and drawn without a step in between, so the window cannot work
        // out another one first.
        SetVariable(Cell(2, 1), var::state, c.state);
        CallRecorder recorder({"draw_set_colour", "draw_rectangle"});
        GameCode code("test", nullptr, nullptr);
        code.With(Cell(2, 1), [&] { code.Call(builtin::event_perform, 8, 0); });
        // Colours are numbers with red in the lowest byte: 177, 232, 146 becomes 177 + 59392 +
        // 9568256 = 9627825.
        const double colour = c.colour[0] + c.colour[1] * 256 + c.colour[2] * 65536;
        const auto colours = NumbersOf(recorder, "draw_set_colour");
        ASSERT_EQ(colours.size(), 3U) << c.state;
        EXPECT_EQ(colours[1][0], colour) << c.state;
        const auto boxes = NumbersOf(recorder, "draw_rectangle");
        ASSERT_EQ(boxes.size(), 2U) << c.state;
        // Column 2 of row 1 starts at (404, 243), so the highlight of this one-cell item runs from
        // (406, 245) to (425, 264).
        EXPECT_EQ(boxes[1],
                  (std::vector<double>{356 + 48 + 2, 219 + 24 + 2, 356 + 48 + 21, 219 + 24 + 21, 0}));
    }
}

TEST_F(InventoryDrawingTest, AStackOfTwelveIsPrintedTwiceOnePixelApart) {
    const Value potions = Item({{1, Value(3)}, {10, Value(6)}}, 12);
    Put(potions, 1, 0);
    ShowAndSettle();
    CallRecorder recorder({"draw_text", "draw_set_colour"});
    GameCode code("test", nullptr, nullptr);
    code.With(Cell(1, 0), [&] { code.Call(builtin::event_perform, 8, 0); });
    const auto texts = recorder.CallsOf("draw_text");
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].args[2].text(), "12");
    EXPECT_EQ(texts[0].Numbers()[0], 380 + 24);
    EXPECT_EQ(texts[0].Numbers()[1], 219 + 13);
    // The second copy is one pixel to the left and up and covers the first, which stays visible at
    // the right and lower edges like a shadow.
    EXPECT_EQ(texts[1].Numbers()[0], 380 + 23);
    EXPECT_EQ(texts[1].Numbers()[1], 219 + 12);
    EXPECT_EQ(NumbersOf(recorder, "draw_set_colour").back()[0], kSilver);
}

TEST_F(InventoryDrawingTest, TheEquipmentBoxAndTheGlideTarget) {
    const Value sword = Weapon(2, 4);
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 1, sword);
    ShowAndSettle();
    SetVariable(Melee(1), var::state, 2);
    CallRecorder recorder({"draw_rectangle"});
    GameCode code("test", nullptr, nullptr);
    code.With(Melee(1), [&] { code.Call(builtin::event_perform, 8, 0); });
    const auto boxes = NumbersOf(recorder, "draw_rectangle");
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0], (std::vector<double>{353 + 6, 138 + 6, 353 + 41, 138 + 65, 0}));
    // The slot is 48 by 72, and its highlight keeps the margins of a grid cell: 2 at the left and
    // top, and an end at 48 - 3 and 72 - 3.
    EXPECT_EQ(boxes[1], (std::vector<double>{353 + 2, 138 + 2, 353 + 45, 138 + 69, 0}));
    // Items glide to the middle of the slot, half of 48 and half of 72 from its corner.
    EXPECT_EQ(GetVariable(Melee(1), var::item_target_x).real(), 353 + 24);
    EXPECT_EQ(GetVariable(Melee(1), var::item_target_y).real(), 138 + 36);
    EXPECT_EQ(Entry(1), sword) << "written back once";
}

TEST_F(InventoryDrawingTest, TheQuickUseWindowStaysNearTheWindowAndOutlinesTheCursorsItem) {
    const Value potions = Item({{1, Value(5)}, {10, Value(6)}, {15, Value(1831)}}, 12);
    Put(potions, 3, 0);
    ShowAndSettle();
    SetVariable(m_window, var::x, 100);
    // The cell is moved far to the right so that the limit applies: its middle would be 400 + 12 =
    // 412, but the quick use window goes no further than 248 from the window's x.
    SetVariable(Cell(3, 0), var::x, 400);
    Point(Cell(3, 0));
    SetVariable(m_window, var::quse_window_open, 1);
    CallRecorder recorder(
        {"draw_sprite", "gpu_set_fog", "draw_text", "surface_set_target", "surface_reset_target"});
    DrawWindow();
    bool background = false;
    std::vector<std::vector<double>> outline;
    for (const auto& n : NumbersOf(recorder, "draw_sprite")) {
        if (n[0] == 1676) {
            background = true;
            EXPECT_EQ(n[2], 348) << "100 + 248, not 412";
            EXPECT_EQ(n[3], 219 + 12);
        }
        if (n[0] == 1831) outline.push_back({n[2], n[3]});
    }
    EXPECT_TRUE(background);
    ASSERT_GE(outline.size(), 5U);
    // The cell has already drawn the same sprite, so only the last five draws are kept: one pixel
    // right, left, down and up of (348, 231), then the centre on top.
    outline.erase(outline.begin(), outline.end() - 5);
    EXPECT_EQ(outline,
              (std::vector<std::vector<double>>{{349, 231}, {347, 231}, {348, 232}, {348, 230}, {348, 231}}))
        << "after the cell's own drawing of the item";
    const auto fog = NumbersOf(recorder, "gpu_set_fog");
    ASSERT_EQ(fog.size(), 2U);
    // Fog from 0 to 1 paints a sprite in one flat colour, which turns the shifted copies into a
    // silver outline. It has to be off again for the item to show its own colours.
    EXPECT_EQ(fog[0], (std::vector<double>{1, kSilver, 0, 1}));
    EXPECT_EQ(fog[1], (std::vector<double>{0, kSilver, 0, 1}));
    const auto texts = NumbersOf(recorder, "draw_text");
    ASSERT_EQ(texts.size(), 4U) << "the cell's 12, then the centre's";
    // The count is printed in the same way as in a cell, twice and one pixel apart, but measured
    // from the middle of the quick use window.
    EXPECT_EQ(texts[2][0], 348 + 24);
    EXPECT_EQ(texts[2][1], 231 + 13);
    EXPECT_EQ(texts[3][0], 348 + 23);
    EXPECT_EQ(texts[3][1], 231 + 12);
    EXPECT_EQ(recorder.CallsOf("surface_set_target").size(), 1U);
    EXPECT_EQ(recorder.CallsOf("surface_reset_target").size(), 1U);
}

TEST_F(InventoryDrawingTest, TheCursorMarkerStandsOnTheSlotAndIsLeftOutWithoutACursor) {
    ShowAndSettle();
    Point(Cell(2, 1));
    {
        // The block ends this recorder before the next one starts, so the two draws are counted
        // apart.
        CallRecorder recorder({"draw_sprite"});
        DrawWindow();
        const auto sprites = NumbersOf(recorder, "draw_sprite");
        ASSERT_EQ(sprites.size(), 1U);
        EXPECT_EQ(sprites[0], (std::vector<double>{1837, 0, 356 + 48 + 6, 219 + 24}));
    }
    SetVariable(m_window, var::current_UI_slot, -1);
    CallRecorder recorder({"draw_sprite", "surface_reset_target"});
    DrawWindow();
    EXPECT_TRUE(recorder.CallsOf("draw_sprite").empty());
    // Without a cursor the marker is skipped, but the draw must still reach the end, where the
    // surface is reset.
    EXPECT_EQ(recorder.CallsOf("surface_reset_target").size(), 1U);
}

} // namespace
} // namespace vornak::game::testing
