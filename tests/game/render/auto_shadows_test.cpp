/*
 * Runs the shadow handler's draw code in a booted game and checks the calls, surfaces and vertices
 * that result. Each scenery instance has a surface for its own silhouette, and the handler has one
 * of the room's size. A draw renders the silhouette row by row into the first, copies it into the
 * second, lays that over the room in black and then draws the scenery itself. The tests record
 * built-in calls, so a recorder has to exist before the draw it watches.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"
#include "tests/game/render/silhouette_rows.h"

namespace vornak::game::testing {
namespace {

/// floor(64 / 0.8838835) + 1 rows of a 64-pixel frame.
constexpr size_t kSquareRows = 73;

/// A booted game whose scenery objects carry the square sprite, as placed scenery carries its
/// own; the handler and the scenery are made by each test.
class AutoShadowsTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
        // The sprite is changed in the object's record, so this has to come before any scenery is
        // made. The old index is kept because the record is shared and TearDown must put it back.
        m_previousSprite = std::exchange(Object_Get(obj::obj_auto_shadows)->spriteIndex, kSquareIndex);
    }
    void TearDown() override {
        Object_Get(obj::obj_auto_shadows)->spriteIndex = m_previousSprite;
        GameTest::TearDown();
    }

    static CInstance* Scenery(double x, double y, double facing = 1) {
        CInstance* scenery =
            Instance_CreateDepth(obj::obj_auto_shadows, static_cast<float>(x), static_cast<float>(y), 0);
        // Written after creation, so the surface made at creation cannot depend on the facing; the
        // draw is what reads it.
        SetVariable(scenery->id, var::image_xscale, facing);
        return scenery;
    }
    static CInstance* Handler() { return Instance_CreateDepth(obj::obj_auto_shadow_handler, 0, 0, 0); }
    static void Draw(CInstance* handler) { obj_auto_shadow_handler_Draw_0(handler, handler); }
    static bool Exists(const Value& surface) {
        return static_cast<bool>(CallBuiltin("surface_exists", surface));
    }
    /// The silhouette rows drawn into surfaces (white), as the handler drew them.
    static std::vector<RecordedCall> Rows(const CallRecorder& recorder) {
        std::vector<RecordedCall> rows = recorder.CallsOf("draw_sprite_part_ext");
        // Argument 10 is the blend colour; rows drawn in any other colour are dropped.
        std::erase_if(rows, [](const RecordedCall& call) { return call.args[10].real() != kWhite; });
        return rows;
    }

  private:
    static constexpr int32_t kSquareIndex = 13;
    int32_t m_previousSprite = -1;
};

TEST_F(AutoShadowsTest, EachSceneryInstanceAndTheHandlerGetTheirSurfacesAtCreation) {
    CInstance* scenery = Scenery(300, 200);
    const Value own = GetVariable(scenery, var::my_shadow);
    ASSERT_TRUE(Exists(own));
    // 128 * 0.70710677 + 32 is about 122.5, so 122 is expected, give or take one pixel.
    EXPECT_NEAR(CallBuiltin("surface_get_width", own).real(), std::floor(128 * 0.70710677 + 32), 1);
    EXPECT_EQ(CallBuiltin("surface_get_height", own).real(), 64);
    const Value whole = GetVariable(Handler(), var::whole_shadow);
    ASSERT_TRUE(Exists(whole));
    EXPECT_EQ(CallBuiltin("surface_get_width", whole).real(), Room_Current()->width);
    EXPECT_EQ(CallBuiltin("surface_get_height", whole).real(), Room_Current()->height);
}

TEST_F(AutoShadowsTest, AFrameRendersEachSilhouetteCollectsItAtTheSpritesCornerAndDrawsTheSceneryOver) {
    CInstance* scenery = Scenery(300, 200);
    CInstance* handler = Handler();
    const double own = GetVariable(scenery, var::my_shadow).real();
    const double whole = GetVariable(handler, var::whole_shadow).real();
    const RowByRowSilhouette expected(kSquare, 0, 0, 0, 1, kWhite);
    // Without this, an empty expectation would match an empty drawing and prove nothing.
    ASSERT_FALSE(expected.vertices.empty());
    // Both clear calls are watched, so a clear of the room-sized surface by either one would
    // appear in the order below.
    CallRecorder recorder{"surface_set_target", "surface_reset_target", "draw_clear_alpha",
                          "draw_clear",         "draw_surface",         "draw_surface_ext",
                          "draw_self",          "draw_sprite_part_ext"};
    SpriteVertexCapture capture;
    Draw(handler);
    std::vector<std::string> order;
    // Repeats in a row collapse into one name: the 73 row draws count once, and the list shows the
    // order of the phases alone.
    for (const RecordedCall& call : recorder.Calls()) {
        if (order.empty() || order.back() != call.name) order.push_back(call.name);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"surface_set_target", "draw_clear_alpha", "draw_sprite_part_ext",
                                        "surface_reset_target", "surface_set_target", "draw_surface",
                                        "surface_reset_target", "draw_surface_ext", "draw_self"}))
        << "the room-sized surface is never cleared";
    const std::vector<RecordedCall> targets = recorder.CallsOf("surface_set_target");
    EXPECT_EQ(targets[0].Numbers(), std::vector<double>{own});
    EXPECT_EQ(targets[1].Numbers(), std::vector<double>{whole});
    // The scenery stands at (300, 200) and the 64-pixel sprite's corner lies 32 up and left of
    // that, which gives (268, 168).
    EXPECT_EQ(recorder.CallsOf("draw_surface")[0].Numbers(), (std::vector<double>{own, 268, 168}));
    // The blend colour is 0, black, and so turns the white silhouettes into shadows.
    EXPECT_EQ(recorder.CallsOf("draw_surface_ext")[0].Numbers(),
              (std::vector<double>{whole, 0, 0, 1, 1, 0, 0, 1}));
    const std::vector<RecordedCall> rows = Rows(recorder);
    ASSERT_EQ(rows.size(), kSquareRows);
    // The first row is cut at top 64, 64 wide and 1 high, and lands at (0, 64): the rows begin at
    // the frame's bottom edge.
    EXPECT_EQ(rows[0].Numbers(), (std::vector<double>{kSquare, 0, 0, 64, 64, 1, 0, 64, 1, 1, kWhite, 1}));
    std::vector<gpu::SpriteVertex> drawn = capture.Of(expected.texture, kWhite);
    // The six extra vertices are the two triangles of the scenery's own quad, which has the same
    // texture and colour. It is drawn after the rows, so cutting the tail leaves just the rows.
    ASSERT_EQ(drawn.size(), expected.vertices.size() + 6) << "the rows, then the scenery's own frame";
    drawn.resize(expected.vertices.size());
    EXPECT_TRUE(SameVertices(drawn, expected.vertices))
        << "the rows reach the batch as the row-by-row draws put them there, from the surface's corner";
}

TEST_F(AutoShadowsTest, TheFacingDecidesTheRowsButEveryInstanceIsStillDrawn) {
    struct Case {
        double facing;
        size_t rows;
        double firstX, xscale;
    };
    // Facing -1 starts at x 64 with scale -1, so the mirrored row runs back over 0 to 64. Facing 2
    // matches neither direction and gets no rows; its last two numbers go unread.
    for (const Case& c : {Case{1, kSquareRows, 0, 1}, Case{-1, kSquareRows, 64, -1}, Case{2, 0, 0, 0}}) {
        SCOPED_TRACE(c.facing);
        CInstance* scenery = Scenery(300, 200, c.facing);
        CInstance* handler = Handler();
        // Made after both instances, so calls from their creation stay out of the counts.
        CallRecorder recorder{"draw_sprite_part_ext", "draw_clear_alpha", "draw_self"};
        Draw(handler);
        const std::vector<RecordedCall> rows = Rows(recorder);
        ASSERT_EQ(rows.size(), c.rows);
        if (!rows.empty()) {
            EXPECT_EQ(rows[0].args[6].real(), c.firstX);
            EXPECT_EQ(rows[0].args[8].real(), c.xscale);
        }
        EXPECT_EQ(recorder.CallsOf("draw_clear_alpha").size(), 1u) << "the old silhouette is cleared";
        EXPECT_EQ(recorder.CallsOf("draw_self").size(), 1u);
        // Both go before the next case, or its draw would meet two sceneries and the counts of one
        // would fail.
        CallBuiltin("instance_destroy", scenery->id);
        CallBuiltin("instance_destroy", handler->id);
    }
}

TEST_F(AutoShadowsTest, LostSurfacesAreMadeAgainAndRenderedInTheSameFrame) {
    CInstance* scenery = Scenery(300, 200);
    CInstance* handler = Handler();
    // The surfaces are freed behind the instances' backs, so their variables still hold numbers
    // that no longer name a surface.
    CallBuiltin("surface_free", GetVariable(scenery, var::my_shadow));
    CallBuiltin("surface_free", GetVariable(handler, var::whole_shadow));
    CallRecorder recorder{"surface_create", "draw_sprite_part_ext"};
    Draw(handler);
    EXPECT_EQ(recorder.CallsOf("surface_create").size(), 2u);
    EXPECT_TRUE(Exists(GetVariable(scenery, var::my_shadow)));
    EXPECT_TRUE(Exists(GetVariable(handler, var::whole_shadow)));
    EXPECT_EQ(Rows(recorder).size(), kSquareRows);
    // Forgets the first draw, so the check below counts the second one alone.
    recorder.Clear();
    Draw(handler);
    EXPECT_TRUE(recorder.CallsOf("surface_create").empty()) << "kept surfaces are reused";
}

// The draw handler lays the ground over the whole view unblended, so whatever is drawn before
// it in the frame is lost: the handler is drawn after it (a smaller depth draws later).
TEST_F(AutoShadowsTest, TheHandlerIsDrawnAfterTheComposedWorld) {
    CInstance* composer = FirstOf(obj::obj_draw_handler);
    ASSERT_NE(composer, nullptr);
    // Where the level's hand-over makes it: beside the draw handler.
    CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_auto_shadow_handler);
    // Looked up here instead of made with Handler(), which sets depth 0 by hand; the depth under
    // test is the one the layer gives.
    CInstance* handler = FirstOf(obj::obj_auto_shadow_handler);
    ASSERT_NE(handler, nullptr);
    EXPECT_LT(handler->GetDepth(), composer->GetDepth());
}

TEST_F(AutoShadowsTest, SurfacesGoWithTheirInstances) {
    CInstance* scenery = Scenery(300, 200);
    CInstance* handler = Handler();
    // The surface numbers are copied out first, since the variables cannot be relied on once their
    // instances are destroyed.
    const Value own = GetVariable(scenery, var::my_shadow);
    const Value whole = GetVariable(handler, var::whole_shadow);
    CallBuiltin("instance_destroy", scenery->id);
    EXPECT_FALSE(Exists(own));
    CallBuiltin("instance_destroy", handler->id);
    EXPECT_FALSE(Exists(whole));
}

TEST_F(AutoShadowsTest, ARoomTooLargeForOneSurfaceDrawsTheSceneryWithoutShadowsAndSaysSoOnce) {
    CRoom* room = Room_Current();
    // Widened before the handler is made, because the handler creates its surface at creation from
    // the room's size.
    const int32_t width = std::exchange(room->width, 9000);
    Scenery(300, 200);
    CInstance* handler = Handler();
    CallRecorder recorder{"surface_create", "draw_sprite_part_ext", "draw_surface_ext", "draw_self"};
    // Two draws show that the handler does not try again for a surface in later frames and that
    // the log line is not repeated.
    Draw(handler);
    Draw(handler);
    room->width = width;
    EXPECT_TRUE(recorder.CallsOf("surface_create").empty());
    EXPECT_TRUE(recorder.CallsOf("draw_sprite_part_ext").empty());
    EXPECT_TRUE(recorder.CallsOf("draw_surface_ext").empty());
    // One scenery instance over two draws makes two calls: losing the shadows must not lose the
    // scenery.
    EXPECT_EQ(recorder.CallsOf("draw_self").size(), 2u);
    EXPECT_EQ(LogStartingWith("Automatic shadows off").size(), 1u);
    EXPECT_EQ(GetVariable(handler, var::whole_shadow).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
