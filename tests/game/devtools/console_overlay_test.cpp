/*
 * Checks what the console does on a mouse press and at the game's end. The tests put the chosen
 * object or the collected warnings into the console's variables, call the event, then count
 * instances or search the log. m_console is the id used for variables, and m_self is the same
 * console as the pointer the event functions take, so it can be fetched only after MakeConsole.
 */
#include <string>

#include "tests/game/devtools/console_test.h"
#include "tests/game/editor/ingame_editor_test.h"

namespace vornak::game::testing {
namespace {

/// The console's mouse tools, overlay and end report over the game's item records; the events
/// are run directly, as the engine runs them whether the console is shown or not.
class ConsoleOverlayTest : public ConsoleOn<IngameEditorTest> {
  protected:
    void SetUp() override {
        IngameEditorTest::SetUp();
        MakeConsole();
        m_self = FirstOf(obj::obj_debugger);
    }
    void LeftPress() { obj_debugger_Mouse_53(m_self, m_self); }
    void RightPress() { obj_debugger_Mouse_54(m_self, m_self); }
    static double Count(int32_t object) { return CallBuiltin("instance_number", object).real(); }
    // Needs an instance of the object to exist, because the pointer is used unchecked; the caller
    // asserts a count of one first.
    static std::string LayerOf(int32_t object) {
        const CInstance* last = FirstOf(object);
        return CallBuiltin("layer_get_name", last->layerId).text();
    }

    CInstance* m_self = nullptr;
};

TEST_F(ConsoleOverlayTest, ALeftPressSpawnsTheChosenObjectOnItsLayerOnceOneIsChosen) {
    LeftPress();
    EXPECT_EQ(Count(obj::obj_enemy_crow), 0) << "nothing chosen";
    struct Case {
        int32_t object;
        const char* layer;
    };
    for (const Case& c :
         {Case{obj::obj_enemy_crow, "Enemy_instances"}, Case{obj::obj_solid_red, "Instances"}}) {
        SCOPED_TRACE(c.layer);
        SetVariable(m_console, var::spawn_object, c.object);
        LeftPress();
        ASSERT_EQ(Count(c.object), 1);
        EXPECT_EQ(LayerOf(c.object), c.layer);
    }
}

TEST_F(ConsoleOverlayTest, ASpawnedItemLiesAsLootWithARandomBaseItem) {
    SetVariable(m_console, var::spawn_object, obj::obj_loot);
    const double before = Count(obj::obj_loot);
    LeftPress();
    ASSERT_EQ(Count(obj::obj_loot), before + 1);
    // Type 1 is ds_type_map: the item must be a live map, not just a number.
    EXPECT_TRUE(CallBuiltin("ds_exists", GetVariable(obj::obj_loot, var::item), 1).real())
        << "it holds its item";
}

TEST_F(ConsoleOverlayTest, TheMouseToolsStandStillWhileTheEditorIsShown) {
    const int32_t editor = MakeEditor();
    SetVariable(editor, var::visible, 1);
    SetVariable(m_console, var::spawn_object, obj::obj_solid_red);
    LeftPress();
    EXPECT_EQ(Count(obj::obj_solid_red), 0);
    // The editor still exists but is hidden, so it is its visibility that blocks the tools. A
    // count of exactly one also shows that the blocked press was not kept for later.
    SetVariable(editor, var::visible, 0);
    LeftPress();
    EXPECT_EQ(Count(obj::obj_solid_red), 1);
}

TEST_F(ConsoleOverlayTest, ARightPressDestroysTheNearestOfTheChosenObjectIfThereIsOne) {
    SetVariable(m_console, var::destroy_object, obj::obj_solid_blue);
    // With no instance to find, the press must do nothing and leave the console itself alive.
    RightPress();
    EXPECT_TRUE(CallBuiltin("instance_exists", obj::obj_debugger).real()) << "nothing to destroy";
    Instance_CreateDepth(obj::obj_solid_blue, 100, 100, 0);
    RightPress();
    EXPECT_EQ(Count(obj::obj_solid_blue), 0);
}

TEST_F(ConsoleOverlayTest, TheEndReportIsWrittenOnlyWhenThereWereWarnings) {
    // The silent case goes first, since the heading could not be shown to be absent once a report
    // had been logged.
    obj_debugger_Other_3(m_self, m_self);
    EXPECT_FALSE(Logged("[End game report]"));
    SetVariable(m_console, var::debug_messages, "[obj_x]  broken\n");
    obj_debugger_Other_3(m_self, m_self);
    EXPECT_TRUE(Logged("[End game report]"));
    EXPECT_TRUE(Logged("[obj_x]  broken"));
    EXPECT_TRUE(Logged("[End]"));
}

} // namespace
} // namespace vornak::game::testing
