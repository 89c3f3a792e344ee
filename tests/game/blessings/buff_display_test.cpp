/*
 * Draws one GUI pass of the heads-up display over the real list of running buffs and reads back
 * the icon and seconds texts. The test starts a buff through the game's own script, draws, runs
 * the update script by hand and draws again. A match therefore shows that activation, countdown
 * and display work on the same list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

/// The heads-up display's buff row over the real running buffs.
class BuffDisplayTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeBuffTable();
        MakeSurfaces();
    }
    /// What one GUI pass draws of the buff row: the icons as {sprite, frame} and the seconds texts.
    struct Row {
        std::vector<std::vector<double>> icons;
        std::vector<std::string> texts;
    };
    Row DrawRow() const {
        const CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
        RunGui();
        Row row;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            // The pass may draw other sprites too; this filter keeps the row to the buff icon
            // sheet.
            if (call.args[0].real() == spr::spr_1683)
                row.icons.push_back({call.args[0].real(), call.args[1].real()});
        }
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            // The drawn value can be a number, so its kind is checked before it is read as text.
            if (call.args[2].kind() == KIND_STRING) row.texts.push_back(call.args[2].text());
        }
        return row;
    }
    static bool Shows(const Row& row, const std::string& seconds) {
        size_t count = 0;
        for (const std::string& text : row.texts)
            count += text == seconds ? 1 : 0;
        return count == 3; // two shadows and the text
    }
};

TEST_F(BuffDisplayTest, AFreshFireShroomBuffShowsItsIconAndItsSecondsCountingDown) {
    Script(scr_player_activate_buff, Value::Int64(0));
    const Row fresh = DrawRow();
    EXPECT_EQ(fresh.icons, (std::vector<std::vector<double>>{{spr::spr_1683, 0}}));
    EXPECT_TRUE(Shows(fresh, "45"));
    SetGlobal(var::delta, 0.5);
    // Each update takes 0.5 thirtieths: 1350 - 61 * 0.5 = 1319.5, or 43.98 seconds, which shows as
    // 44 because the display rounds up.
    for (int i = 0; i < 61; ++i)
        Script(scr_buffs_update);
    const Row later = DrawRow();
    EXPECT_EQ(later.icons, (std::vector<std::vector<double>>{{spr::spr_1683, 0}}));
    EXPECT_TRUE(Shows(later, "44")) << "the countdown reaches the list the display reads";
}

} // namespace
} // namespace vornak::game::testing
