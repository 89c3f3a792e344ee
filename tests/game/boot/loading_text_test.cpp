/*
 * Calls the boot object's GUI drawing directly and records the draw calls it makes, to check when
 * the loading text appears, where it stands and which alignment is left behind. Flags on the game
 * handler say what is loading, and a global holds the text table. A case sets these three, draws
 * once and looks at the record.
 */
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kEnglish = 17;

/// The boot object in room 0 beside a game handler, with a text table whose "BATCH2" / "loading"
/// entry has only its base text, so every language shows it, and the language and its fonts set.
class LoadingTextTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        // The cases write their flags through FirstOf(...)->id, so a handler has to exist before
        // them.
        if (FirstOf(obj::obj_game_handler) == nullptr) Instance_CreateDepth(obj::obj_game_handler, 0, 0, 0);
        m_table = CallBuiltin("ds_map_create");
        const Value section = CallBuiltin("ds_map_create");
        const Value entry = CallBuiltin("ds_list_create");
        for (const char* cell : {"", "loading", "Loading"}) {
            CallBuiltin("ds_list_add", entry, cell);
        }
        CallBuiltin("ds_map_add", section, "loading", entry);
        CallBuiltin("ds_map_add", m_table, "BATCH2", section);
        SetGlobal(var::font_loading, font::font_default);
        SetGlobal(var::language, kEnglish);
    }
    static void DrawGuiEnd() {
        // The draw code runs without a step, so the flags a case has just set are still as they
        // were. The boot object is passed for both instance arguments.
        CInstance* boot = FirstOf(obj::obj_init);
        obj_init_Draw_75(boot, boot);
    }

    Value m_table;
};

TEST_F(LoadingTextTest, ShowsWhileSettingsOrAGameLoadOnceTheTextsAreLoaded) {
    struct Case {
        const char* name;
        bool settings, game, table;
        bool shown;
    };
    for (const Case& c : {Case{"Idle", false, false, true, false}, Case{"Settings", true, false, true, true},
                          Case{"Game", false, true, true, true}, Case{"NoTexts", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        SetVariable(FirstOf(obj::obj_game_handler)->id, var::load_settings, Value::Bool(c.settings));
        SetVariable(FirstOf(obj::obj_game_handler)->id, var::load_game, Value::Bool(c.game));
        // -1 stands for texts that are not loaded yet, in which case nothing may be drawn even
        // with both flags set.
        SetGlobal(var::localization_data, c.table ? m_table : Value(-1));
        // A new recorder for each case keeps the counts to a single draw.
        CallRecorder recorder{"draw_text", "draw_set_halign", "draw_set_valign", "draw_set_font"};
        DrawGuiEnd();
        const std::vector<RecordedCall> texts = recorder.CallsOf("draw_text");
        // This has to stop the test on a mismatch, because texts[0] is read below.
        ASSERT_EQ(texts.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        const double width = CallBuiltin("display_get_gui_width").real();
        const double height = CallBuiltin("display_get_gui_height").real();
        // The text is anchored 16 pixels in from the right and bottom edges: in a GUI of 1920 by
        // 1080 that is 1904, 1064.
        EXPECT_EQ(texts[0].args[0].real(), width - 16);
        EXPECT_EQ(texts[0].args[1].real(), height - 16);
        EXPECT_EQ(texts[0].args[2].text(), "Loading");
        EXPECT_EQ(recorder.CallsOf("draw_set_font")[0].args[0].real(), font::font_default);
        const std::vector<RecordedCall> aligns = recorder.CallsOf("draw_set_halign");
        ASSERT_EQ(aligns.size(), 2u);
        EXPECT_EQ(aligns[0].args[0].real(), 2) << "right-aligned to the corner";
        EXPECT_EQ(aligns[1].args[0].real(), 0) << "left as later GUI drawing expects it";
        EXPECT_EQ(recorder.CallsOf("draw_set_valign").back().args[0].real(), 0);
    }
}

} // namespace
} // namespace vornak::game::testing
