/*
 * Types commands into a real console and checks their effect on game variables, instances,
 * surfaces and audio emitters. A command may answer in the console's own message lines, in the
 * debug output or in neither, so the tests read both through Console and Logged. Open has to come
 * before Submit, because typed text becomes a command only in an open console. In the console's
 * line arrays, index 10 is the newest and lower indices are older.
 */
#include <string>
#include <vector>

#include "engine/audio/audio_emitter.h"
#include "game/audio/sfx_pool.h"
#include "game/facade/array_element.h"
#include "tests/game/devtools/console_test.h"

namespace vornak::game::testing {
namespace {

bool Shown(int32_t console) {
    return bool{GetVariable(console, var::visible)};
}

TEST_F(ConsoleTest, EitherToggleCharacterOpensAndClosesWithAnEmptyLine) {
    EXPECT_FALSE(Shown(m_console)) << "the console starts hidden";
    // The second toggle takes two bytes in UTF-8, C2 A7, which Characters joins into the one
    // character A7 before the window reports it.
    for (const char* toggle : {"`", "§"}) {
        SCOPED_TRACE(toggle);
        Type(toggle);
        EXPECT_TRUE(Shown(m_console));
        EXPECT_EQ(Typed(), "");
        Type("abc");
        EXPECT_EQ(Typed(), "abc");
        Type(toggle);
        // Closing throws away the unfinished "abc" together with the toggle character.
        EXPECT_FALSE(Shown(m_console));
        EXPECT_EQ(Typed(), "");
    }
}

TEST_F(ConsoleTest, TheArrowsWalkTheHistoryAndEnterOnAnEmptyLineRecallsTheNewest) {
    Open();
    for (const char* line : {"A", "B", "C"})
        Submit(line);
    EXPECT_EQ(Console(var::debug_console, 10).text(), "C");
    EXPECT_EQ(Console(var::debug_console, 9).text(), "B");
    EXPECT_EQ(Console(var::debug_console, 8).text(), "A");
    // The walk starts at the newest line, C, so the first Up already shows B. Down at the newest
    // line stays there.
    const std::vector<std::pair<double, std::string>> walk{{input::kKeyUp, "B"},
                                                           {input::kKeyUp, "A"},
                                                           {input::kKeyDown, "B"},
                                                           {input::kKeyDown, "C"},
                                                           {input::kKeyDown, "C"}};
    for (const auto& [key, shown] : walk) {
        TapKey(key);
        EXPECT_EQ(Typed(), shown);
    }
    // Empties the line that the walk left filled, since Enter would otherwise run C at once.
    IO_SetKeyboardString("");
    TapKey(input::kKeyEnter);
    EXPECT_EQ(Typed(), "C") << "recalled, not run";
    // Had the first Enter run the line, C would have been stored again and B pushed down to index
    // 8.
    EXPECT_EQ(Console(var::debug_console, 9).text(), "B");
    TapKey(input::kKeyEnter);
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Console(var::debug_console, 10).text(), "C");
    EXPECT_EQ(Console(var::debug_console, 9).text(), "C") << "run again and stored again";
    EXPECT_EQ(Console(var::debug_message, 10).text(), "[obj_debugger] Unrecognized command \"C\"");
}

TEST_F(ConsoleTest, CommandsChangeTheGameAndAnswerOnTheirChannel) {
    struct Case {
        std::string line;
        std::string consoleLine; // the console log's newest line, "" when the command writes none there
        std::string output;      // a debug-output line, "" when none is expected
    };
    // Command and target names are matched by case, so "Spawn" and "toggle FPS" fail. Two spaces
    // in a row break the resolution's arguments, quotes stay part of a level's name, and
    // "resolution 100 100" gives no answer on either channel.
    const std::vector<Case> cases{
        {"sfx 50", "", "Changed SFX gain to 50"},
        {"music 100", "", "Changed Music volume to 100"},
        {"resolution 1920", "Invalid resolution!", ""},
        {"resolution 1920  1080", "Invalid resolution!", ""},
        {"resolution 1920 wide", "Invalid resolution!", ""},
        {"resolution 100 100", "", ""},
        {"toggle FPS", "", "Invalid target! (FPS)"},
        {"Spawn Demon", "Unrecognized command \"Spawn\"", ""},
        {"set x 1", "Unrecognized command \"set\"", ""},
        {"sanity", "Usage: sanity <value>", ""},
        {"fps 0", "Usage: fps <steps per second>, more than 0", ""},
        {"fps -30", "Usage: fps <steps per second>, more than 0", ""},
        {"fps fast", "Usage: fps <steps per second>", ""},
        {"sfx loud", "Usage: sfx <percent>", ""},
        {"music", "Usage: music <percent>", ""},
        {"run scr_nothing", "Unknown script scr_nothing", ""},
        {"level Nowhere", "Level \"Nowhere\" doesn't exist!", ""},
        {"level \"../x\"", "Level \"\"../x\"\" doesn't exist!", ""},
        {"spawn Crow", "", "Spawning obj_enemy_crow"},
        {"destroy Nothing", "", "Destroying <undefined>"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Blanks the newest message first, so that an answer left by the case before cannot pass
        // for this one's.
        SetVariable(m_console, var::debug_message, "", 10);
        Submit(c.line);
        EXPECT_EQ(Console(var::debug_message, 10).text(),
                  c.consoleLine.empty() ? "" : "[obj_debugger] " + c.consoleLine);
        if (!c.output.empty()) {
            EXPECT_TRUE(Logged(c.output));
        }
        EXPECT_TRUE(Shown(m_console)) << "only level changes, restart, load and edit mode close the console";
    }
    // "music 100" set this to 100 / 100 = 1, and the later "music" without a value must not have
    // changed it.
    EXPECT_DOUBLE_EQ(GetGlobal(var::gain_music).real(), 1);
    EXPECT_EQ(Console(var::spawn_object).real(), obj::obj_enemy_crow);
    // An unknown name leaves -1, so no object is chosen for destruction.
    EXPECT_EQ(Console(var::destroy_object).real(), -1);
}

TEST_F(ConsoleTest, NumbersEndAtThePointAndAreTakenAsTyped) {
    Open();
    struct Case {
        const char* line;
        double gain;
    };
    // Reading stops at the point, so 0.5 becomes 0 and not half a per cent. The rest is divided by
    // 100 without a limit at either end: 150 gives 1.5 and -20 gives -0.2.
    for (const Case& c :
         {Case{"sfx 50", 0.5}, Case{"sfx 0.5", 0}, Case{"sfx 150", 1.5}, Case{"sfx -20", -0.2}}) {
        SCOPED_TRACE(c.line);
        Submit(c.line);
        EXPECT_DOUBLE_EQ(GetGlobal(var::gain_sfx).real(), c.gain);
    }
    Submit("music 150");
    EXPECT_DOUBLE_EQ(GetGlobal(var::gain_music).real(), 1.5);
    Submit("fps 300");
    EXPECT_EQ(GetVariable(m_console, var::room_speed).real(), 300);
    EXPECT_TRUE(Logged("Change FPS to 300"));
    Submit("fps 60");
    Submit("resolution 1920 1080");
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1920);
    EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), 1080);
    // Logged looks back over what was written, so this holds for the resolution command as a
    // counterpart to the refused ones above.
    EXPECT_FALSE(Logged("[obj_debugger] Invalid resolution!"));
}

TEST_F(ConsoleTest, GodmodeAndTheDebugOverlaySwitchBackAndForth) {
    Open();
    Submit("godmode");
    EXPECT_EQ(Console(var::godmode).real(), 1);
    EXPECT_TRUE(Logged("Godmode: 1"));
    Submit("godmode");
    EXPECT_EQ(Console(var::godmode).real(), 0);
    EXPECT_TRUE(Logged("Godmode: 0"));
    Submit("toggle fps");
    EXPECT_EQ(Console(var::debug_overlay).real(), 1);
    Submit("toggle fps");
    EXPECT_EQ(Console(var::debug_overlay).real(), 0);
    EXPECT_TRUE(Logged("Toggled debug overlay"));
}

TEST_F(ConsoleTest, KillallDestroysEveryEnemyInTheNextStep) {
    const int32_t awake = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_enemy_fixture).int32();
    const int32_t other = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_enemy_fixture).int32();
    Open();
    Type("killall");
    // Enter is held and released by hand around a single step, so that the test can look between
    // the step that takes the command and the one that carries it out.
    KeyDown(input::kKeyEnter);
    Step();
    KeyUp(input::kKeyEnter);
    EXPECT_TRUE(Logged("Kill all enemies"));
    EXPECT_EQ(Console(var::killall).real(), 1) << "the request waits for the next step";
    Step();
    // The request clears itself, so enemies made later are not killed by it.
    EXPECT_EQ(Console(var::killall).real(), 0);
    EXPECT_FALSE(CallBuiltin("instance_exists", awake));
    EXPECT_FALSE(CallBuiltin("instance_exists", other));
}

TEST_F(ConsoleTest, SfxFalloffGivesEveryPoolEmitterTheFactorAndKeepsThePoolsOwn) {
    CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_audio_handler);
    Open();
    Submit("sfx_falloff 2");
    // sfx_max is the last row's index, not the number of rows, hence the 1 added.
    const int32_t rows = GetVariable(obj::obj_audio_handler, var::sfx_max).int32() + 1;
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t id =
            GetVariable(obj::obj_audio_handler, var::sfx_array, ElementIndex(row, kSfxEmitterColumn)).int32();
        // The emitter is looked up in the engine itself, because the handler's variables would not
        // show whether the factor reached it.
        const CAudioEmitter* emitter = Audio_GetEmitter(id);
        ASSERT_NE(emitter, nullptr) << row;
        EXPECT_FLOAT_EQ(emitter->falloffFactor, 2) << row;
        // The reference and maximum distances must keep their values when only the factor is
        // replaced.
        EXPECT_FLOAT_EQ(emitter->falloffReference, 240) << row;
        EXPECT_FLOAT_EQ(emitter->falloffMaximum, 640) << row;
    }
    // The handler's own factor stays at 3.5: the command changes the emitters, not the setting
    // stored beside them.
    EXPECT_DOUBLE_EQ(GetVariable(obj::obj_audio_handler, var::sfx_falloff_factor).real(), 3.5);
    SetVariable(m_console, var::debug_message, "", 10);
    Submit("sfx_falloff loud");
    EXPECT_EQ(Console(var::debug_message, 10).text(), "[obj_debugger] Usage: sfx_falloff <factor>");
}

TEST_F(ConsoleTest, FlushFreesTheSceneAndBloodSurfacesAndPausesTheDrawHandler) {
    const int32_t draw = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_draw_handler).int32();
    const int32_t blood = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_blood_handler).int32();
    const int32_t scene[] = {var::object_surface, var::object_surface_inv, var::object_surface_light,
                             var::test_surf,      var::test2_surf,         var::asset_shadow_surf,
                             var::light_surf};
    const int32_t layers[] = {var::blood_surface, var::asset_surface, var::surface_holder};
    Open(); // the surface pool has served the draw handler's registrations by now
    // Keeps the ids apart from the handlers' variables, so that the surfaces can still be checked
    // whatever the flush does to those variables.
    std::vector<Value> made;
    for (const int32_t slot : scene) {
        made.push_back(CallBuiltin("surface_create", 8, 8));
        SetVariable(draw, slot, made.back());
    }
    for (const int32_t slot : layers) {
        made.push_back(CallBuiltin("surface_create", 8, 8));
        SetVariable(blood, slot, made.back());
    }
    // Set to 1 first, so that the 0 after the flush shows that the command paused the handler.
    SetVariable(draw, var::active, 1);
    Submit("flush");
    EXPECT_TRUE(Logged("Textures have been flushed from VRAM.."));
    for (const Value& surface : made)
        EXPECT_FALSE(CallBuiltin("surface_exists", surface)) << surface.real();
    EXPECT_EQ(GetVariable(draw, var::active).real(), 0);
    Step(10);
    EXPECT_EQ(GetVariable(draw, var::active).real(), 1) << "the handler draws again ten steps later";
}

TEST_F(ConsoleTest, FullscreenSwitchesTheTargetAndReportsTheSizes) {
    // A known start makes the first switch go to 1 and the second back to 0.
    SetGlobal(var::target_fullscreen, 0);
    Open();
    Submit("fullscreen");
    EXPECT_EQ(GetGlobal(var::target_fullscreen).real(), 1);
    // Builds "width/height" from two functions given by name, using the runtime's own number
    // formatting so that the text matches the log. It is called after the command, so it compares
    // the sizes in force by then.
    const auto size = [](const char* width, const char* height) {
        return CallBuiltin("string", CallBuiltin(width)).text() + "/" +
               CallBuiltin("string", CallBuiltin(height)).text();
    };
    EXPECT_TRUE(Logged("Game window: " + size("window_get_width", "window_get_height")));
    // For the view port just the presence of one line is checked, not its sizes.
    EXPECT_EQ(LogStartingWith("View port: ").size(), 1u);
    EXPECT_TRUE(Logged("Display GUI: " + size("display_get_gui_width", "display_get_gui_height")));
    Submit("fullscreen");
    EXPECT_EQ(GetGlobal(var::target_fullscreen).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
