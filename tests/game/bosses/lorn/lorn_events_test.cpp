/*
 * Runs two of Lorn's events by hand and reads the outcome back from his instance variables. The
 * events get their input through variables, so a helper first writes the activator's or the
 * target's coordinates and then calls the event. One test shows that a link activation takes
 * effect once; the other takes the placement through its order of preferred cells.
 */
#include <initializer_list>
#include <utility>

#include "tests/game/bosses/lorn/lorn_test.h"

namespace vornak::game::testing {
namespace {

class LornEventsTest : public LornTest {
  protected:
    // The path grid starts empty, so the only blocked cells are those a test blocks itself.
    void SetUp() override {
        LornTest::SetUp();
        PlayerIn(1, kX - 600, kY);
        ClearPathGrid();
    }
    void Linked(double x, double y) const {
        SetVariable(m_id, var::activator_x, x);
        SetVariable(m_id, var::activator_y, y);
        obj_boss_lorn_Other_20(m_enemy, m_enemy);
    }
    void Placed(double tx, double ty) const {
        SetVariable(m_id, var::target_x, tx);
        SetVariable(m_id, var::target_y, ty);
        obj_boss_lorn_Other_11(m_enemy, m_enemy);
    }
};

TEST_F(LornEventsTest, ALinkActivationOpensHisCutSceneOnceAndLeavesADormantLornDormant) {
    Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    SetVariable(obj::obj_UI, var::ui_alpha_target, 1);
    Linked(640, 1664);
    EXPECT_EQ(GetVariable(m_id, var::intro_initiated).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 10).real(), -8);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 11).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 17);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_UI, var::ui_alpha_target).real(), 0) << "the HUD fades out";
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), 640);
    EXPECT_EQ(GetVariable(m_id, var::target_y).real(), 1664);

    // The cutscene flag, the HUD's target alpha and the frame are put back by hand, so a repeat of
    // the opening would show in them. intro_initiated stays at 1.
    SetGlobal(var::in_cutscene, 0);
    SetVariable(obj::obj_UI, var::ui_alpha_target, 1);
    SetVariable(m_id, var::image_index, 0);
    Linked(100, 200);
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), 640) << "a second activation changes nothing";
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 0);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(obj::obj_UI, var::ui_alpha_target).real(), 1);

    StepEnemy(5);
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 0) << "only the trigger starts him";
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX);
}

TEST_F(LornEventsTest, ThePlacementSnapsHisTargetOntoAFreeCellNearIt) {
    // Cells are 32 pixels; the target (330, 330) is nearest to the corner (320, 320): cell (10, 10).
    const struct {
        const char* what;
        double tx, ty;
        // Cells as (column, row); each case gives its full set.
        std::initializer_list<std::pair<int32_t, int32_t>> blocked;
        double x, y;
    } cases[] = {
        {"on a corner: left alone, blocked or not", 320, 320, {{10, 10}}, 320, 320},
        {"the nearest cell free: its centre", 330, 330, {}, 336, 336},
        {"blocked, the right one free and the upper too: the right one", 330, 330, {{10, 10}}, 368, 336},
        {"blocked and the right one too: the upper one", 330, 330, {{10, 10}, {11, 10}}, 336, 304},
        {"then the left one", 330, 330, {{10, 10}, {11, 10}, {10, 9}}, 304, 336},
        {"then the lower one", 330, 330, {{10, 10}, {11, 10}, {10, 9}, {9, 10}}, 336, 368},
        {"all five blocked: unchanged", 330, 330, {{10, 10}, {11, 10}, {10, 9}, {9, 10}, {10, 11}}, 330, 330},
    };
    // A cell's centre is its index times 32 plus 16: cell (10, 10) gives (336, 336), its right
    // neighbour x = 11 * 32 + 16 = 368, its upper one y = 9 * 32 + 16 = 304.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the cell blocked by the first case would still be blocked in the second,
        // which needs it free.
        ClearPathGrid();
        for (const auto& [column, row] : c.blocked)
            Block(var::path_grid, column, row);
        Placed(c.tx, c.ty);
        EXPECT_EQ(GetVariable(m_id, var::target_x).real(), c.x);
        EXPECT_EQ(GetVariable(m_id, var::target_y).real(), c.y);
    }
}

} // namespace
} // namespace vornak::game::testing
