/*
 * Calls the high score, splash and information built-ins by name, as game code would, and checks
 * their results and the state they leave behind. The high score tests share the table behind
 * HighScore_Table(), which SetUp empties so that one test's entries do not reach the next. The
 * drawing test cannot read text back, so it watches the vertices sent to the device and judges the
 * layout by their extent.
 */
#include "engine/input/interaction_builtins.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/strings/engine_globals.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/text/font_table.h"
#include "engine/io/files/highscore.h"
#include "tests/engine/app/app_builtin_fixture.h"

namespace vornak {
namespace {

class InteractionBuiltins : public AppBuiltinTest {
  protected:
    InteractionBuiltins() : AppBuiltinTest(Builtins_RegisterInteraction) {}

    // The table outlives a fixture object, so it is replaced and then cleared through the
    // built-in; tests start with ten default entries and the modified flag off.
    void SetUp() override {
        AppBuiltinTest::SetUp();
        HighScore_Table() = HighScoreTable{};
        EngineGlobals_Init();
        Call("highscore_clear");
    }

    /// Fills the table with scores 100, 90, ..., 10 named "p1".."p10".
    static void FillTen() {
        for (int32_t place = 1; place <= kHighScoreCount; ++place)
            Call("highscore_add", {("p" + std::to_string(place)).c_str(), double(110 - 10 * place)});
    }

    // Places are counted from 1, so element 0 of the result is the name at place 1.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int32_t place = 1; place <= kHighScoreCount; ++place)
            names.push_back(Text(Call("highscore_name", {double(place)})));
        return names;
    }
};

/// The top edge of every quad's vertices submitted while it is installed, and the extent in x.
class QuadRows final : public VertexBatchObserver {
  public:
    // Keeps the observer that was installed before and puts it back on destruction, so nested
    // observers must be destroyed in the reverse order of their creation.
    QuadRows() : m_previous(VertexBatch_SetObserver(this)) {}
    ~QuadRows() override { VertexBatch_SetObserver(m_previous); }
    void OnSubmit(const VertexBatchSubmission& s) override {
        // Batches with another vertex size have another layout, and reading them as SpriteVertex
        // would give meaningless positions.
        if (s.vertex_size != kSpriteVertexSize) return;
        const auto* v = static_cast<const gpu::SpriteVertex*>(s.vertices);
        for (int i = 0; i < s.count; ++i) {
            // Rounding down keeps glyphs above the top edge visible to the test: y = 57 gives row
            // 5 and y = -3 gives row -1, where a plain cast would give 0.
            rows.insert(static_cast<int>(std::floor(v[i].y / 10)));
            right = std::max(right, v[i].x);
            left = std::min(left, v[i].x);
        }
    }
    std::set<int> rows;
    // The limits start inverted, so the first vertex seen replaces both of them.
    float left = 1e9f, right = -1e9f;

  private:
    VertexBatchObserver* m_previous;
};

TEST_F(InteractionBuiltins, DrawHighScoreWritesTenRowsBetweenItsEdges) {
    // Glyphs are drawn from the default font's texture, which needs a device.
    DisplayConfig config;
    config.device = {gpu::GpuBackend::Offscreen, {}, 64, 64};
    ASSERT_TRUE(GR_InitDisplay(config));
    FillTen();
    QuadRows drawn;
    Call("draw_highscore", {20.0, 0.0, 300.0, 105.0});
    // Vertices may still wait in the batch after the call; they have to reach the observer before
    // its rows and limits are checked.
    VertexBatch_Flush();
    Font_Init(); // the default font's texture goes before the device
    GR_Shutdown();
    // Rows every (105 - 0) / 10 = 10 pixels from y = 0: every glyph lies in rows 0 .. 10.
    ASSERT_FALSE(drawn.rows.empty()) << "nothing was drawn";
    EXPECT_GE(*drawn.rows.begin(), 0);
    EXPECT_LE(*drawn.rows.rbegin(), 11);
    EXPECT_GE(drawn.rows.size(), 10u);
    EXPECT_GE(drawn.left, 20.0f) << "names start at x1";
    EXPECT_NEAR(drawn.right, 300.0f, 1.5f) << "scores end at x2";
}

TEST_F(InteractionBuiltins, ClearGivesTheDefaultNameAndZero) {
    for (int32_t place = 1; place <= kHighScoreCount; ++place) {
        EXPECT_EQ(Text(Call("highscore_name", {double(place)})), "<nobody>") << place;
        EXPECT_EQ(Real("highscore_value", {double(place)}), 0) << place;
    }
    EXPECT_FALSE(HighScore_Table().modified);
}

TEST_F(InteractionBuiltins, AddInsertsBelowEqualScoresAndDropsTheTenth) {
    FillTen();
    EXPECT_EQ(Real("highscore_value", {1.0}), 100);
    EXPECT_EQ(Real("highscore_value", {10.0}), 10);
    // Filling the table has set the flag, so it is lowered to see whether the next call raises it.
    HighScore_Table().modified = false;

    Call("highscore_add", {"tie", 80.0}); // equal to the third entry's score: fourth place
    const std::vector<std::string> expected = {"p1", "p2", "p3", "tie", "p4", "p5", "p6", "p7", "p8", "p9"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(Real("highscore_value", {4.0}), 80);
    EXPECT_EQ(Real("highscore_value", {10.0}), 20) << "the old tenth entry is gone";
    // This index counts from 0 while the built-ins count places from 1: fourth place is index 3.
    EXPECT_EQ(HighScore_Table().lastInserted, 3);
    EXPECT_TRUE(HighScore_Table().modified);

    HighScore_Table().modified = false;
    // The last entry now holds 20. An equal score goes below it, which would be place eleven, so
    // nothing is stored and the flag stays off.
    Call("highscore_add", {"low", 20.0}); // no entry is lower
    EXPECT_EQ(Names(), expected);
    EXPECT_FALSE(HighScore_Table().modified);

    // The new first entry moves the others down by one and pushes out p9, which leaves p8 in last
    // place.
    Call("highscore_add", {"top", 1000.0});
    EXPECT_EQ(Names().front(), "top");
    EXPECT_EQ(Names().back(), "p8");
}

// Cleared entries count as scores of 0. A score of -5 ranks below all ten of them and is dropped,
// while 1 beats them and takes first place, which 2 then takes over.
TEST_F(InteractionBuiltins, NegativeScoresGoBelowTheClearedEntries) {
    Call("highscore_add", {"minus", -5.0});
    EXPECT_EQ(Text(Call("highscore_name", {1.0})), "<nobody>");
    Call("highscore_add", {"one", 1.0});
    EXPECT_EQ(Text(Call("highscore_name", {1.0})), "one");
    Call("highscore_add", {12.0, 2.0}); // a number as the name is written out
    EXPECT_EQ(Text(Call("highscore_name", {1.0})), "12");
}

TEST_F(InteractionBuiltins, PlacesOutsideTheTableAnswerEmptyAndZero) {
    FillTen();
    // Valid places are 1 to 10, so 0 and 11 test the nearest values on both sides.
    for (const double place : {0.0, 11.0, -1.0}) {
        EXPECT_EQ(Text(Call("highscore_name", {place})), "") << place;
        EXPECT_EQ(Real("highscore_value", {place}), 0) << place;
    }
}

TEST_F(InteractionBuiltins, LegacyCallsAcceptTheirArgumentsAndShowCallsClearInput) {
    createWindow();
    press('S');
    step();
    EXPECT_TRUE(IO_KeyDown('S'));
    // No step runs between this call and the next check, so the key can only have been cleared by
    // the call itself.
    Call("show_image", {"splash.png", 0.0, 1000.0});
    EXPECT_FALSE(IO_KeyDown('S'));

    press('T');
    step();
    Call("show_info");
    EXPECT_FALSE(IO_KeyDown('T'));
    EXPECT_EQ(Real("load_info", {"info.rtf"}), 0);

    EXPECT_EQ(Call("splash_set_caption", {"Title"}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("splash_set_size", {320.0, 200.0}).kind(), KIND_UNDEFINED);
    // These two are checked through their registration and are not called.
    EXPECT_EQ(RegisteredCount("show_text"), 4);
    EXPECT_EQ(RegisteredCount("splash_show_video"), 2);
    // The message counts arguments from 1, so a bad first argument is reported as argument 1.
    EXPECT_THAT(FatalMessage("splash_set_scale", {Value::Of(KIND_UNDEFINED)}),
                ::testing::StartsWith("splash_set_scale argument 1 incorrect type (undefined)"));
}

} // namespace
} // namespace vornak
