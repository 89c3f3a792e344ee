/*
 * Follows the surface pool, a table in which owners register surfaces by variable name and a pass
 * in the frame makes the real ones. Requests to create or resize change a row first and the next
 * frame carries them out, so the tests request, step and then look. The pass also makes lost
 * surfaces again. A room end drops the rows of owners that are gone, and sorting keeps the rows in
 * use together at the front.
 */
#include <array>
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// The order is that of registration, so an index here is also the surface's row in the table:
// test_surf is row 3 and light_surf row 6, which the resize tests read.
constexpr std::array<int32_t, 7> kSceneSlots{
    var::object_surface, var::object_surface_inv, var::object_surface_light,
    var::test_surf,      var::test2_surf,         var::asset_shadow_surf,
    var::light_surf};

/// The pool rows of the standing handlers: the draw handler's seven, the shadow handler's two and
/// the blood handler's four.
constexpr int32_t kBootRows = 13;

class SurfacePoolTest : public RoomChangingGameTest {
  protected:
    // No frame is run here, because the first test has to see the draw handler's variables before
    // the pass makes its surfaces.
    void SetUp() override { Boot(); }

    static int32_t Handler() { return FirstOf(obj::obj_surface_handler)->id; }
    static CInstance* DrawHandler() { return FirstOf(obj::obj_draw_handler); }
    // Column 0 is the state, 1 the surface id, 2 the owner's id and 3 the variable name. State 0
    // is current, 2 a resize that waits and -1 a free row. The table's id is read anew on each
    // call, so this still works after the table was rebuilt.
    static Value Cell(int32_t column, int32_t row) {
        return CallBuiltin("ds_grid_get", GetVariable(Handler(), var::surface_data), column, row);
    }
    static double Total() { return GetVariable(Handler(), var::total_surfaces).real(); }
    static bool Exists(const Value& surface) {
        return static_cast<bool>(CallBuiltin("surface_exists", surface));
    }
    static double Width(const Value& surface) { return CallBuiltin("surface_get_width", surface).real(); }
    static double Height(const Value& surface) { return CallBuiltin("surface_get_height", surface).real(); }
    /// A fresh owner that ends with its room (a map comment's marker object is not persistent; the
    /// developer console is).
    static CInstance* RoomOwner() { return Instance_CreateDepth(obj::obj_editor_message, 0, 0, 0); }
};

TEST_F(SurfacePoolTest, TheDrawHandlerRegistersItsSevenSurfacesAndThePassCreatesThem) {
    const std::vector<std::string> expected{"Surface object_surface initialized",
                                            "Surface object_surface_inv initialized",
                                            "Surface object_surface_light initialized",
                                            "Surface test_surf initialized",
                                            "Surface test2_surf initialized",
                                            "Surface asset_shadow_surf initialized",
                                            "Surface light_surf initialized",
                                            "Surface surface_page initialized",
                                            "Surface pause_screen initialized",
                                            "Surface blood_surface initialized",
                                            "Surface asset_surface initialized",
                                            "Surface surface_holder initialized",
                                            "Surface inv_ground initialized"};
    EXPECT_EQ(LogStartingWith("Surface "), expected);
    const int32_t draw = DrawHandler()->id;
    for (const int32_t slot : kSceneSlots) {
        EXPECT_EQ(GetVariable(draw, slot).real(), 0) << "no surface before the first pass";
    }
    Step();
    for (const int32_t slot : kSceneSlots) {
        const Value surface = GetVariable(draw, slot);
        ASSERT_TRUE(Exists(surface)) << slot;
        EXPECT_EQ(Width(surface), 800);
        EXPECT_EQ(Height(surface), 450);
    }
    EXPECT_EQ(Total(), kBootRows);
    EXPECT_EQ(Cell(0, 0).real(), 0) << "current";
    EXPECT_EQ(Cell(1, 0).real(), GetVariable(draw, var::object_surface).real());
    EXPECT_EQ(Cell(2, 0).real(), draw);
    EXPECT_EQ(Cell(3, 0).text(), "object_surface");
    EXPECT_EQ(Cell(0, kBootRows).real(), -1) << "the rows after the last in use stay free";
}

TEST_F(SurfacePoolTest, ANewSurfaceStartsTransparentWhite) {
    Step();
    const Value surface = GetVariable(DrawHandler()->id, var::object_surface);
    const double pixel = CallBuiltin("surface_getpixel_ext", surface, 10, 10).real();
    // The alpha sits in the top byte and is 0, while the three colour bytes are full.
    EXPECT_EQ(static_cast<uint32_t>(pixel), 0x00FFFFFFu);
}

TEST_F(SurfacePoolTest, ARoomChangeRecreatesSurvivorsAndForgetsOwnersThatEndedWithTheRoom) {
    CInstance* owner = RoomOwner();
    const int32_t ownerId = owner->id;
    // The create script takes width and height before the name, while the resize script takes the
    // name first. The draw handler has a surface of the same name, and it must keep its own row
    // and its width of 800.
    RunAs(owner, scr_surface_create, 64, 32, "object_surface");
    Step();
    EXPECT_EQ(Total(), kBootRows + 1);
    const Value before = GetVariable(DrawHandler()->id, var::object_surface);
    CallBuiltin("room_goto", 5);
    StepWithRoomChanges(2);
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("instance_exists", ownerId)));
    const Value after = GetVariable(DrawHandler()->id, var::object_surface);
    EXPECT_TRUE(Exists(after));
    EXPECT_EQ(Width(after), 800);
    EXPECT_NE(after.real(), before.real()) << "the room end freed the old one";
    EXPECT_EQ(Total(), kBootRows) << "the gone owner's row is freed";
    EXPECT_EQ(Cell(0, kBootRows).real(), -1);
    for (int32_t row = 0; row < kBootRows; ++row) {
        EXPECT_NE(Cell(2, row).real(), ownerId) << "sorted: the living owners' rows first";
    }
}

TEST_F(SurfacePoolTest, TheLaterOfTwoResizesWinsAndTheSurfaceKeepsItsId) {
    Step();
    const Value surface = GetVariable(DrawHandler()->id, var::test_surf);
    // Both requests arrive before a frame runs, so the later size replaces the earlier one in the
    // same row. Code that stored the surface's id before the resize can go on using it.
    RunAs(DrawHandler(), scr_surface_resize, "test_surf", 100, 50);
    RunAs(DrawHandler(), scr_surface_resize, "test_surf", 300, 200);
    EXPECT_TRUE(Logged("(3) Surface test_surf resize requested"));
    EXPECT_EQ(Cell(0, 3).real(), 2);
    Step();
    EXPECT_EQ(GetVariable(DrawHandler()->id, var::test_surf).real(), surface.real());
    EXPECT_EQ(Width(surface), 300);
    EXPECT_EQ(Height(surface), 200);
    EXPECT_EQ(Cell(0, 3).real(), 0);
}

TEST_F(SurfacePoolTest, AResizeOfAnUnknownNameReportsRow51) {
    Step();
    RunAs(DrawHandler(), scr_surface_resize, "no_such_surface", 10, 10);
    // The search matches no row and reports 51, a number past the 13 rows in use.
    EXPECT_TRUE(Logged("(51) Surface no_such_surface didn't exist!"));
}

TEST_F(SurfacePoolTest, AResizeOfALostSurfaceMakesItAgainAtTheRequestedSize) {
    Step();
    // The surface is freed through the builtin, behind the pool's back, so its row stays in use.
    // The remade surface must take the requested 320 x 180, not the earlier 800 x 450.
    CallBuiltin("surface_free", GetVariable(DrawHandler()->id, var::light_surf));
    RunAs(DrawHandler(), scr_surface_resize, "light_surf", 320, 180);
    Step();
    const Value surface = GetVariable(DrawHandler()->id, var::light_surf);
    ASSERT_TRUE(Exists(surface));
    EXPECT_EQ(Width(surface), 320);
    EXPECT_EQ(Height(surface), 180);
    EXPECT_EQ(Cell(0, 6).real(), 0);
}

TEST_F(SurfacePoolTest, AFreeInTheMiddleIsSortedAwayBeforeTheNextRows) {
    Step();
    const Value freed = GetVariable(DrawHandler()->id, var::object_surface_light);
    RunAs(DrawHandler(), scr_surface_free, "object_surface_light");
    EXPECT_TRUE(Logged("(2) Surface object_surface_light freed"));
    EXPECT_FALSE(Exists(freed));
    // The count drops at once, but row 2 stays a gap until the next frame sorts the table. The gap
    // cuts the listing to rows 0 and 1 between its first and last line, four lines in all.
    EXPECT_EQ(Total(), kBootRows - 1);

    const size_t mark = Log().size();
    Script(scr_surface_debug_info);
    const std::vector<std::string> log = Log();
    const std::vector<std::string> listing(log.begin() + static_cast<std::ptrdiff_t>(mark), log.end());
    ASSERT_EQ(listing.size(), 4u) << "the listing stops at the freed row";
    EXPECT_EQ(listing[0], "### Surface Debug ###");
    // The size is printed height first, so 450 x 800 stands for a surface 800 wide.
    EXPECT_EQ(listing[1], "(0) obj_draw_handler / object_surface | ID: " +
                              GetVariable(DrawHandler()->id, var::object_surface).text() +
                              " | Size: 450 x 800 | Update: 0");
    EXPECT_EQ(listing[3], "### Surface Debug End ###");

    CInstance* owner = RoomOwner();
    RunAs(owner, scr_surface_create, 16, 16, "object_surface");
    // The free leaves 12 rows, which the sort numbers 0 to 11, and the new one becomes row 12.
    Step();
    EXPECT_EQ(Total(), kBootRows);
    EXPECT_EQ(Cell(2, kBootRows - 1).real(), owner->id) << "the new row follows the last row in use";
    EXPECT_EQ(Cell(0, kBootRows).real(), -1);
    for (int32_t row = 0; row < kBootRows - 1; ++row) {
        EXPECT_TRUE(Exists(Cell(1, row))) << "rows after the freed one are still kept, row " << row;
    }
}

TEST_F(SurfacePoolTest, MoreSurfacesThanRowsGrowTheTable) {
    Step();
    CInstance* owner = RoomOwner();
    // With 13 rows in use, 38 more make 51. Each call adds a row even though owner and name
    // repeat, so the surfaces are reached through the table and not through the owner's variable.
    for (int i = 0; i < 51 - kBootRows; ++i) {
        RunAs(owner, scr_surface_create, 8, 8, "object_surface");
    }
    Step();
    EXPECT_EQ(Total(), 51);
    EXPECT_EQ(GetVariable(Handler(), var::max_surfaces).real(), 100);
    EXPECT_EQ(Cell(2, 50).real(), owner->id);
    EXPECT_TRUE(Exists(Cell(1, 50)));
    EXPECT_EQ(Cell(0, 51).real(), -1);
    // Losing the surface in row 50 shows whether the pass also looks after the rows gained by
    // growth.
    CallBuiltin("surface_free", Cell(1, 50));
    Step();
    EXPECT_TRUE(Exists(Cell(1, 50))) << "the 51st surface is kept like the others";
}

TEST_F(SurfacePoolTest, AGuiFrameWithoutThePassWritesTheWatchdogLine) {
    CInstance* handler = FirstOf(obj::obj_surface_handler);
    Step(2);
    EXPECT_FALSE(Logged("What the fuck is going on?")) << "every frame ran the pass";
    // Calling the event function by hand, after frames that ran the pass, gives it a GUI frame
    // with no pass before it.
    obj_surface_handler_Draw_74(handler, handler);
    EXPECT_TRUE(Logged("What the fuck is going on?"));
}

TEST_F(SurfacePoolTest, ALostTableIsRebuiltAtTheRoomEnd) {
    Step();
    CallBuiltin("ds_grid_destroy", GetVariable(Handler(), var::surface_data));
    // The room end finds no table and makes an empty one. The old rows are lost with it, so the
    // count is 0 although the handler lives on.
    CallBuiltin("room_goto", 5);
    StepWithRoomChanges();
    EXPECT_TRUE(Logged("Surface: Grid didn't exist!"));
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Cell(0, 0).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
