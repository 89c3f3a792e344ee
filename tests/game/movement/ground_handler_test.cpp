/*
 * Checks how the ground handler finds the sprites of a level's 2048 px pieces and decides which of
 * them are visible. LookUp sets the level's name and size and runs the event that fills
 * ground_sprite and blood_eraser; ViewAt then moves the camera and runs the end step that fills
 * ground_visible. The lookup has to come first, because a piece without a sprite stays hidden
 * wherever the view is.
 */
#include <string>
#include <vector>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

/// A ground handler made as the level loader makes it. Its level is named "15", so its pieces'
/// sprites are the manifest's spr_15<i><j>: of the 3 x 2 pieces, (0, 1) and (2, 1) have none
/// (the manifest holds no sprite 1501 or 1521); no piece has a blood eraser.
class GroundHandlerTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        EnterRoom(3 * 2048, 2 * 2048);
        m_handler = CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_ground_handler)
                        .int32();
    }
    // Width and height are the last piece indices, not counts: 2 and 1 stand for 3 x 2 pieces. The
    // variables must be set before the event runs, as it works from them.
    void LookUp(double width, double height, const char* level) {
        SetVariable(m_handler, var::ground_width, width);
        SetVariable(m_handler, var::ground_height, height);
        SetVariable(m_handler, var::level_name, level);
        CInstance* handler = FirstOf(obj::obj_ground_handler);
        obj_ground_handler_Other_10(handler, handler);
    }
    /// The view 0 camera at (x, 0), 2048 x 360 px, and the handler's end step.
    void ViewAt(double x) {
        const Value camera = CallBuiltin("view_get_camera", 0);
        // At y = 0 a height of 360 px keeps the view within the top row of pieces, so x decides
        // which of them it overlaps.
        CallBuiltin("camera_set_view_size", camera, 2048, 360);
        CallBuiltin("camera_set_view_pos", camera, x, 0);
        CInstance* handler = FirstOf(obj::obj_ground_handler);
        obj_ground_handler_Step_2(handler, handler);
    }
    bool Visible(int32_t i, int32_t j) const {
        return static_cast<bool>(GetVariable(m_handler, var::ground_visible, ElementIndex(i, j)));
    }

    // The instance's id, used to reach its variables; the events are run with the pointer from
    // FirstOf.
    int32_t m_handler = -1;
};

TEST_F(GroundHandlerTest, ItStartsWithOneEmptyPiece) {
    EXPECT_EQ(GetVariable(m_handler, var::ground_sprite, ElementIndex(0, 0)).real(), -1);
    EXPECT_EQ(GetVariable(m_handler, var::blood_eraser, ElementIndex(0, 0)).real(), -1);
    EXPECT_EQ(GetVariable(m_handler, var::level_name).text(), "");
}

TEST_F(GroundHandlerTest, EachPieceIsLookedUpAndLoggedGroundBeforeEraserColumnByColumn) {
    LookUp(2, 1, "15");
    // The leading 1 or 0 tells whether the sprite was found. The logged name has an underscore
    // before the indices that the sprite's own name lacks: spr_15_20 is logged for spr_1520.
    const std::vector<std::string> expected{
        "1 Ground sprite 0/0: spr_15_00", "0 Blood eraser 0/0: spr_15_blood_00",
        "0 Ground sprite 0/1: spr_15_01", "0 Blood eraser 0/1: spr_15_blood_01",
        "1 Ground sprite 1/0: spr_15_10", "0 Blood eraser 1/0: spr_15_blood_10",
        "1 Ground sprite 1/1: spr_15_11", "0 Blood eraser 1/1: spr_15_blood_11",
        "1 Ground sprite 2/0: spr_15_20", "0 Blood eraser 2/0: spr_15_blood_20",
        "0 Ground sprite 2/1: spr_15_21", "0 Blood eraser 2/1: spr_15_blood_21",
    };
    std::vector<std::string> logged;
    for (const std::string& line : Log()) {
        // Other log lines are skipped, so the comparison covers the order of the lookups and
        // nothing else.
        if (line.find(" Ground sprite ") != std::string::npos ||
            line.find(" Blood eraser ") != std::string::npos)
            logged.push_back(line);
    }
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(GetVariable(m_handler, var::ground_sprite, ElementIndex(2, 0)).real(), spr::spr_1520);
    EXPECT_EQ(GetVariable(m_handler, var::ground_sprite, ElementIndex(0, 1)).real(), -1);
}

TEST_F(GroundHandlerTest, APieceIsVisibleOnlyWhenItHasASpriteAndOverlapsTheViewStrictly) {
    LookUp(2, 1, "15");
    // The view spans 1000 to 3048 and overlaps columns 0 and 1; column 2 begins at 4096.
    ViewAt(1000);
    EXPECT_EQ((std::vector<bool>{Visible(0, 0), Visible(1, 0), Visible(2, 0), Visible(0, 1)}),
              (std::vector<bool>{true, true, false, false}));
    ViewAt(2048);
    EXPECT_EQ((std::vector<bool>{Visible(0, 0), Visible(1, 0), Visible(2, 0)}),
              (std::vector<bool>{false, true, false}))
        << "pieces that only touch the view's edges are hidden";
    // Unrounded, the view would overlap piece (0, 0) by half a pixel and show it.
    ViewAt(2047.5);
    EXPECT_TRUE(Visible(1, 0)) << "the view's x rounds to the even 2048";
    EXPECT_FALSE(Visible(0, 0));
}

TEST_F(GroundHandlerTest, PieceIndicesOfTenOrMoreAreRefusedInsteadOfTakingAnotherPiecesName) {
    // A sprite's name is the level and both indices run together, so level 1 with piece (11, 0)
    // reads 1110, just like piece (1, 10). Columns 10 and 11 are refused, one warning each, and
    // the lower ones are still found.
    LookUp(11, 0, "1");
    EXPECT_EQ(GetVariable(m_handler, var::ground_sprite, ElementIndex(10, 0)).real(), -1);
    EXPECT_EQ(GetVariable(m_handler, var::ground_sprite, ElementIndex(11, 0)).real(), -1)
        << "not spr_1110, the name of piece (1, 10)";
    EXPECT_EQ(LogStartingWith("[Warning] Ground piece").size(), 2u);
    EXPECT_EQ(GetVariable(m_handler, var::ground_sprite, ElementIndex(0, 0)).real(), spr::spr_100);
}

} // namespace
} // namespace vornak::game::testing
