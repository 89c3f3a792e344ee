/*
 * Runs the shadow draw script by itself on casters placed by hand and checks the draws it makes.
 * The pass finds or renders a caster's image in the shared atlas, keeps the key and place in the
 * caster's record, and draws black rows into the shadow surface, which is then copied into the
 * view at the camera's position. Casters go straight into the handler's list, without the step
 * script's view test. That list, the atlas cache and the update flag outlast a pass, so tests
 * clear or set them between passes.
 */
#include <cmath>
#include <vector>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"
#include "tests/game/render/silhouette_rows.h"

namespace vornak::game::testing {
namespace {

// Both follow from 45 degrees: kSkew is lengthdir_x(1, 45) and kStep is 1.25 times that. A row is
// taken further up the source than it is moved on the surface, so 64 source pixels shrink to a
// shadow about 51 high.
constexpr float kSkew = 0.70710677f;
constexpr float kStep = 0.8838835f;

class ShadowPassTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
        // With the camera at (100, 100), a caster at (300, 200) lands at (200, 100) on the shadow
        // surface. Its 64-pixel frame then starts 32 pixels to the left and above, at (168, 68),
        // or at x 232 when mirrored.
        SetGlobal(var::camera_draw_x, 100);
        SetGlobal(var::camera_draw_y, 100);
    }
    /// A caster at (x, y) facing `facing`, in the visible list, its record fresh.
    static CInstance* Caster(double x, double y, double facing, double offset = 0) {
        CInstance* caster =
            Instance_CreateDepth(obj::obj_debugger, static_cast<float>(x), static_cast<float>(y), 0);
        SetVariable(caster->id, var::sprite_index, kSquare);
        SetVariable(caster->id, var::image_xscale, facing);
        RunAs(caster, scr_shadow_create, offset, offset);
        CallBuiltin("ds_list_add", GetVariable(obj::obj_shadow_handler, var::entity_list), caster->id);
        return caster;
    }
    static void Pass() {
        CInstance* handler = FirstOf(obj::obj_draw_handler);
        RunAs(handler, scr_shadows_draw);
    }
    static double ShadowSurface() { return GetVariable(obj::obj_shadow_handler, var::pause_screen).real(); }
};

TEST_F(ShadowPassTest, ACasterIsDrawnRowByRowLeaningUpAndRightFromItsFoot) {
    const double rows = std::floor(64 / kStep) + 1;
    struct Case {
        double facing, offset, firstX;
    };
    for (const Case& c : {Case{1, 0, 168}, Case{1, -3, 165}, Case{-1, 0, 232}}) {
        SCOPED_TRACE(c.facing * 10 + c.offset);
        Caster(300, 200, c.facing, c.offset);
        const double top = 68 + c.offset;
        const RowByRowSilhouette expected(kSquare, 0, c.firstX, top, c.facing, kBlack);
        ASSERT_FALSE(expected.vertices.empty());
        // The first pass fills the caster's record and the second works from it; both must give
        // the same rows.
        for (const char* record : {"made", "reused"}) {
            SCOPED_TRACE(record);
            CallRecorder recorder{"draw_sprite_part_ext"};
            SpriteVertexCapture capture;
            Pass();
            std::vector<RecordedCall> parts = recorder.CallsOf("draw_sprite_part_ext");
            std::erase_if(parts, [](const RecordedCall& call) { return call.args[10].real() != kBlack; });
            ASSERT_EQ(static_cast<double>(parts.size()), rows) << "black rows; the atlas image's are white";
            EXPECT_EQ(parts[0].Numbers(),
                      (std::vector<double>{kSquare, 0, 0, 64, 64, 1, c.firstX, top + 64, c.facing, 1, 0, 1}));
            EXPECT_NEAR(parts[1].args[3].real(), 64 - kStep, 1e-6);
            EXPECT_NEAR(parts[1].args[6].real(), c.firstX + kSkew, 1e-6);
            EXPECT_NEAR(parts[1].args[7].real(), top + 64 - kSkew, 1e-6);
            EXPECT_TRUE(SameVertices(capture.Of(expected.texture, kBlack), expected.vertices))
                << "the rows reach the batch as the row-by-row draws put them there";
        }
        // Casters from earlier cases stay alive, so the list is emptied to keep their rows out of
        // the next case.
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_shadow_handler, var::entity_list));
    }
}

TEST_F(ShadowPassTest, CastersSharingAFrameShareOneAtlasEntryAndAResetRendersItAgain) {
    CInstance* first = Caster(300, 200, -1);
    Caster(400, 200, -1);
    CallRecorder recorder{"surface_create"};
    Pass();
    EXPECT_EQ(recorder.CallsOf("surface_create").size(), 1u);
    EXPECT_EQ(GetVariable(first->id, var::shadow_array, 9).text(), "13|-1TP");
    EXPECT_GE(GetVariable(first->id, var::shadow_array, 0).real(), 0) << "the record holds the atlas place";
    Pass();
    EXPECT_EQ(recorder.CallsOf("surface_create").size(), 1u) << "a cached key is not rendered again";
    // The flush empties the cache but not the casters' records, so the update flag is set as well
    // to have the pass look the key up again.
    Script(scr_shadow_flush);
    SetVariable(obj::obj_shadow_handler, var::update_shadows, 1);
    Pass();
    EXPECT_EQ(recorder.CallsOf("surface_create").size(), 2u);
    EXPECT_FALSE(static_cast<bool>(GetVariable(obj::obj_shadow_handler, var::update_shadows)));
}

TEST_F(ShadowPassTest, AnOddScaleCastsNoShadowButStillGetsAnAtlasEntry) {
    Caster(300, 200, 2);
    CallRecorder recorder{"draw_sprite_part_ext"};
    Pass();
    EXPECT_TRUE(recorder.Calls().empty());
    // The scale goes into the key as it is: (0 + 1) * 2 gives 2.
    EXPECT_NE(Script(scr_shadow_read, "13|2TP", -1).real(), -1);
}

TEST_F(ShadowPassTest, TheShadowSurfaceIsBlurredWithGlowAndDoubledWithout) {
    const double s = ShadowSurface();
    for (const bool glow : {true, false}) {
        SetVariable(obj::obj_draw_handler, var::black_glow, glow ? 1 : 0);
        CallRecorder recorder{"draw_surface", "draw_surface_ext", "surface_reset_target"};
        Pass();
        std::vector<std::vector<double>> intoView;
        bool reset = false;
        // Draws made before the target is reset would go into another surface, so just the later
        // ones count as drawn into the view. With glow, four half-opaque copies sit one pixel off
        // (100, 100) on the diagonals and a full one follows on top.
        for (const RecordedCall& call : recorder.Calls()) {
            if (call.name == "surface_reset_target")
                reset = true;
            else if (reset)
                intoView.push_back(call.Numbers());
        }
        if (glow) {
            EXPECT_EQ(intoView, (std::vector<std::vector<double>>{{s, 99, 99, 1, 1, 0, 16777215, 0.5},
                                                                  {s, 101, 101, 1, 1, 0, 16777215, 0.5},
                                                                  {s, 101, 99, 1, 1, 0, 16777215, 0.5},
                                                                  {s, 99, 101, 1, 1, 0, 16777215, 0.5},
                                                                  {s, 100, 100}}));
        } else {
            EXPECT_EQ(intoView, (std::vector<std::vector<double>>{{s, 100, 100}, {s, 100, 100}}));
        }
    }
}

} // namespace
} // namespace vornak::game::testing
