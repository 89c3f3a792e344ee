/*
 * Checks how shadow images are packed in rows onto one page surface. Add hands a new surface to
 * the packer under a key, Position reads back where it was recorded, and Packer shows the cursor
 * the next image starts from. That cursor carries over from one Add to the next, so the expected
 * numbers in a test depend on all the images added before, until tp_reset.
 */
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class ShadowAtlasTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
        // Without a page every Add would return 0, so the fixture stops here.
        ASSERT_TRUE(static_cast<bool>(CallBuiltin("surface_exists", Page())));
    }
    static Value Page() { return GetVariable(obj::obj_shadow_handler, var::surface_page); }
    /// Adds a new w x h image under `key`; the status.
    static double Add(double w, double h, const std::string& key) {
        // The status is 1 for an image placed on the page, 2 for one reaching below it and 0 if
        // the page or the image is missing.
        return Script(scr_shadow_add, CallBuiltin("surface_create", w, h), key).real();
    }
    // The coordinates are stored under the key with X or Y appended; -1 is the default for a key
    // not recorded.
    static std::vector<double> Position(const std::string& key) {
        return {Script(scr_shadow_read_tp, key + "X", -1).real(),
                Script(scr_shadow_read_tp, key + "Y", -1).real()};
    }
    // The x where the next image goes, the top of the current row and the height of that row.
    static std::vector<double> Packer() {
        return {Script(tp_width).real(), Script(tp_height).real(), Script(tp_level).real()};
    }
    static std::vector<double> Slot() {
        std::vector<double> slot;
        for (const char* key : {"STPslotx", "STPsloty", "STPslotw", "STPsloth"}) {
            slot.push_back(
                CallBuiltin("ds_map_find_value", GetVariable(obj::obj_shadow_handler, var::shadow_info), key)
                    .real());
        }
        return slot;
    }
};

TEST_F(ShadowAtlasTest, ImagesAreLaidInRowsAndARowIsAsHighAsItsTallestImage) {
    EXPECT_EQ(Packer(), (std::vector<double>{0, 0, 0})) << "a fresh packer reads 0";
    CallRecorder recorder{"draw_clear_alpha", "draw_surface_ext"};
    EXPECT_EQ(Add(100, 50, "a"), 1);
    ASSERT_EQ(recorder.CallsOf("draw_clear_alpha").size(), 1u) << "the empty page is cleared first";
    EXPECT_EQ(recorder.CallsOf("draw_clear_alpha")[0].Numbers(), (std::vector<double>{16777215, 0}));
    EXPECT_EQ(Position("a"), (std::vector<double>{0, 0}));
    EXPECT_EQ(Packer(), (std::vector<double>{100, 0, 50}));
    EXPECT_EQ(Slot(), (std::vector<double>{0, 50, 100, 0}));

    // 100 + 2000 is past the page width of 2048, so a new row starts at 0 + 50.
    EXPECT_EQ(Add(2000, 30, "b"), 1);
    EXPECT_EQ(Position("b"), (std::vector<double>{0, 50}));
    EXPECT_EQ(Packer(), (std::vector<double>{2000, 50, 30}));

    // 2000 + 60 is too wide again. The row at 50 is 30 high but is first raised to the new image's
    // 80, so the next one starts at 50 + 80 = 130.
    EXPECT_EQ(Add(60, 80, "c"), 1);
    EXPECT_EQ(Position("c"), (std::vector<double>{0, 130})) << "the row left behind was raised to 80 first";
    EXPECT_EQ(Packer(), (std::vector<double>{60, 130, 80}));

    // 60 + 1988 is exactly 2048, which still fits.
    EXPECT_EQ(Add(1988, 10, "d"), 1);
    EXPECT_EQ(Position("d"), (std::vector<double>{60, 130})) << "ending on the right edge stays in the row";
    EXPECT_EQ(recorder.CallsOf("draw_clear_alpha").size(), 1u);
    const std::vector<double> lastDraw = recorder.CallsOf("draw_surface_ext").back().Numbers();
    // Leaves out the first argument, the surface, and compares position, scales, angle, colour and
    // alpha.
    EXPECT_EQ(std::vector<double>(lastDraw.begin() + 1, lastDraw.end()),
              (std::vector<double>{60, 130, 1, 1, 0, 0, 1}))
        << "drawn unscaled in black";
}

// The image fits no row, so even the empty first row is raised to its height of 40 and left. The
// cursor then stands at 3000, which sends the next image to a new row at 40 + 40 = 80.
TEST_F(ShadowAtlasTest, AnImageWiderThanThePageStartsARowBelowItsOwnHeight) {
    EXPECT_EQ(Add(3000, 40, "wide"), 1);
    EXPECT_EQ(Position("wide"), (std::vector<double>{0, 40}));
    EXPECT_EQ(Packer(), (std::vector<double>{3000, 40, 40}));
    EXPECT_EQ(Add(10, 10, "next"), 1);
    EXPECT_EQ(Position("next"), (std::vector<double>{0, 80}));
}

TEST_F(ShadowAtlasTest, TheBottomEdgeOnThePageEdgeIsInsideAndOnePixelLowerIsNot) {
    EXPECT_EQ(Add(10, 2048, "fits"), 1);
    // Puts the cursor back to 0, 0, so both heights are measured from the top of the page.
    Script(tp_reset);
    EXPECT_EQ(Add(10, 2049, "below"), 2);
    EXPECT_EQ(Position("below"), (std::vector<double>{0, 0})) << "recorded all the same";
}

TEST_F(ShadowAtlasTest, AMissingPageFreesTheImageAndChangesNothing) {
    EXPECT_EQ(Add(100, 50, "a"), 1);
    CallBuiltin("surface_free", Page());
    const Value image = CallBuiltin("surface_create", 20, 20);
    EXPECT_EQ(Script(scr_shadow_add, image, "b").real(), 0);
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("surface_exists", image)));
    EXPECT_EQ(Packer(), (std::vector<double>{100, 0, 50}));
    EXPECT_EQ(Position("b"), (std::vector<double>{-1, -1}));
    // The call above has already freed this image, so it is now missing as well as the page.
    EXPECT_EQ(Script(scr_shadow_add, image, "c").real(), 0) << "a missing image places nothing";
}

TEST_F(ShadowAtlasTest, AResetForgetsEverythingAndTheNextImageClearsThePageAgain) {
    EXPECT_EQ(Add(100, 50, "a"), 1);
    // Gives shadow_data an entry, so that the size of 0 below shows the reset emptied it.
    CallBuiltin("ds_map_replace", GetVariable(obj::obj_shadow_handler, var::shadow_data), "57|1TP", 1);
    Script(tp_reset);
    EXPECT_EQ(Packer(), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(Position("a"), (std::vector<double>{-1, -1}));
    EXPECT_EQ(CallBuiltin("ds_map_size", GetVariable(obj::obj_shadow_handler, var::shadow_data)).real(), 0);
    CallRecorder recorder{"draw_clear_alpha"};
    EXPECT_EQ(Add(30, 30, "b"), 1);
    EXPECT_EQ(Position("b"), (std::vector<double>{0, 0}));
    EXPECT_EQ(recorder.Calls().size(), 1u);
}

} // namespace
} // namespace vornak::game::testing
