/*
 * Reads and writes the built-in global variables by name, as a running script would, and checks
 * what reaches the engine behind them. Variables that concern rooms, timing, folders or input go
 * through three service interfaces, for which the fixture installs fakes that record calls or
 * return fixed values. Others use the script argument scope or the legacy state, which the fixture
 * resets around each test. Get, Set and Number come from the base fixture, and take an optional
 * array index.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/code/script_arguments.h"
#include "engine/world/variables/global_builtin_variables.h"
#include "engine/world/variables/variable_services.h"
#include "tests/engine/world/variables_fixture.h"

namespace vornak {
namespace {

// Records room changes and events instead of carrying them out, so current stays 4 even after a
// script assigns room. The settings are returned by pointer, and setters change them in place.
class FakeRooms : public RoomVariableServices {
  public:
    std::int32_t Room_Current() override { return current; }
    RoomSettings* Room_CurrentSettings() override { return &settings; }
    void Room_GotoChecked(std::int32_t index) override { gotos.push_back(index); }
    void Event_PerformAll(std::int32_t type, std::int32_t number) override {
        // Packs both numbers into one for easy comparison: type 7, number 6 becomes 706. This
        // stays unambiguous while numbers are below 100.
        events.push_back(type * 100 + number);
    }
    CurrentEventInfo CurrentEvent() override { return CurrentEventInfo{3, 1, 2}; }

    std::int32_t current = 4;
    RoomSettings settings;
    std::vector<std::int32_t> gotos;
    std::vector<std::int32_t> events;
};

// Supplies fixed shell values. The version2 flag decides whether room_speed uses the frame timer
// or the room settings, so a test can switch it partway through.
class FakeShell : public ShellVariableServices {
  public:
    bool HeaderVersion2() override { return version2; }
    double FrameTimer_GetFPS() override { return fps; }
    void FrameTimer_SetFPS(double rate) override { fps = rate; }
    LocalDateTime LocalTime() override { return LocalDateTime{2026, 1, 4, 0, 13, 5, 9}; }
    std::string WorkingDirectory() override { return "/games/vornak"; }
    std::string SaveDirectory() override { return "/save/"; }
    // Bit 1 is set and bit 0 is clear, the state in which debug_mode reads 1.
    std::uint8_t HeaderDebugByte() override { return 2; }

    bool version2 = false;
    double fps = 60;
};

class FakeInput : public InputVariableServices {
  public:
    std::int32_t LastChar() override { return lastChar; }
    void SetLastChar(std::int32_t c) override { lastChar = c; }
    std::int32_t CurrentKey() override { return key; }
    void SetCurrentKey(std::int32_t k) override { key = k; }
    std::int32_t lastChar = 0;
    std::int32_t key = 0;
};

class GlobalVariables : public test::VariablesTest {
  protected:
    GlobalVariables() {
        // The services are held as plain pointers to members of this fixture. They are installed
        // before a test body runs and cleared in the destructor.
        Variable_SetRoomServices(&m_rooms);
        Variable_SetShellServices(&m_shell);
        Variable_SetInputServices(&m_input);
        Legacy_Reset();
    }
    // The destructor body runs before the members are destroyed, so clearing the pointers here
    // keeps them from outliving the fakes.
    ~GlobalVariables() override {
        Variable_SetRoomServices(nullptr);
        Variable_SetShellServices(nullptr);
        Variable_SetInputServices(nullptr);
        Legacy_Reset();
    }

    // The kind is checked before the text is taken out, so a variable that yields a number is
    // reported by name.
    std::string Text(const char* name, std::int32_t index = kNoArrayIndex) {
        const Value value = Get(a, name, index);
        EXPECT_EQ(value.kind(), KIND_STRING) << name;
        return RValue_GetCString(value.raw());
    }

    FakeRooms m_rooms;
    FakeShell m_shell;
    FakeInput m_input;
};

// The scope works on the caller's own values, not on copies: storing to argument0 changes first.
// The array and the values must therefore outlive the scope.
TEST_F(GlobalVariables, ArgumentsReadTheRunningScriptsValues) {
    Value first(10.0);
    Value array;
    RValue element = RValue_MakeReal(7);
    RValue_SetIndexed(array.raw(), &element, 1);
    RValue* args[] = {first.raw(), array.raw()};
    const ScriptArgumentsScope scope(2, args);
    EXPECT_EQ(Number(a, "argument_count"), 2);
    EXPECT_EQ(Number(a, "argument0"), 10);
    EXPECT_EQ(Number(a, "argument1", 1), 7) << "an index selects an element of an array argument";
    // The numbered name gives undefined for an argument that was not passed, whereas the indexed
    // form argument[3] is fatal.
    EXPECT_EQ(Get(a, "argument3").kind(), KIND_UNDEFINED);
    EXPECT_EQ(Number(a, "argument", 0), 10);
    Set(a, "argument0", 11.0);
    EXPECT_EQ(first.raw()->real, 11);
    Set(a, "argument", 12.0, 20);
    EXPECT_EQ(first.raw()->real, 12) << "an index outside 0..15 stores into argument 0";
    Set(a, "argument5", 1.0);
    Set(a, "argument", 1.0, 9);
    EXPECT_EQ(Script_CurrentArguments().count, 2) << "stores beyond the passed arguments are dropped";
}

TEST_F(GlobalVariables, ReadingAnArgumentThatWasNotPassedIsFatal) {
    Value first(10.0);
    RValue* args[] = {first.raw()};
    const ScriptArgumentsScope scope(1, args);
    // The fixture turns a process exit into an exception. It is caught here so that the error text
    // recorded before the exit can be examined.
    try {
        Get(a, "argument", 3);
    } catch (const test::ProcessExited&) {
    }
    EXPECT_THAT(LastError(),
                ::testing::HasSubstr("illegal access of argument, argument is not provided to script"));
}

TEST_F(GlobalVariables, Constants) {
    EXPECT_EQ(Get(a, "undefined").kind(), KIND_UNDEFINED);
    const Value invalid = Get(a, "pointer_invalid");
    EXPECT_EQ(invalid.kind(), KIND_PTR);
    EXPECT_EQ(invalid.raw()->v64, -1);
    EXPECT_EQ(Get(a, "pointer_null").raw()->ptr, nullptr);
    // NaN never equals itself, so its bits are compared, which also fixes the sign bit and the
    // payload.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Number(a, "NaN")), 0xFFF8000000000000ull);
    EXPECT_EQ(Number(a, "infinity"), INFINITY);
    EXPECT_EQ(Number(a, "debug_mode"), 1) << "bit 0 of the header byte is clear";
    EXPECT_EQ(Number(a, "webgl_enabled"), 1);
    // The constant is above the signed 32-bit range, so scripts see it as the negative number
    // -17899859.
    EXPECT_EQ(Number(a, "application_surface"), static_cast<std::int32_t>(0xFEEEDEADu));
}

// Without the version 2 flag the speed is cut to a whole number and kept in the room settings.
// With it, the full 30.7 goes to the frame timer and the settings keep their old value.
TEST_F(GlobalVariables, RoomSpeedIsRefusedBelowOneAndFollowsTheDataVersion) {
    m_rooms.settings.speed = 60;
    EXPECT_FALSE(Set(a, "room_speed", 0.4));
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Trying to set the room speed to a value <= 0."));
    EXPECT_EQ(m_rooms.settings.speed, 60);
    EXPECT_TRUE(Set(a, "room_speed", 30.7));
    EXPECT_EQ(m_rooms.settings.speed, 30);
    EXPECT_EQ(Number(a, "room_speed"), 30);
    m_shell.version2 = true;
    EXPECT_TRUE(Set(a, "room_speed", 30.7));
    EXPECT_EQ(m_shell.fps, 30.7);
    EXPECT_EQ(m_rooms.settings.speed, 30);
    EXPECT_EQ(Number(a, "room_speed"), 30.7);
}

// An event fires on crossing from above zero to zero or below, not on every store of such a value.
// Repeating lives = 0 adds nothing, and neither does raising health again from -5.
TEST_F(GlobalVariables, LivesAndHealthFireTheirEventsOnReachingZero) {
    Set(a, "lives", 0.0);
    EXPECT_TRUE(m_rooms.events.empty()) << "lives start at -1";
    Set(a, "lives", 3.0);
    Set(a, "lives", 0.0);
    Set(a, "lives", 0.0);
    EXPECT_EQ(m_rooms.events, std::vector<std::int32_t>{706});
    m_rooms.events.clear();
    Set(a, "health", -5.0);
    Set(a, "health", 50.0);
    EXPECT_EQ(m_rooms.events, std::vector<std::int32_t>{709});
    EXPECT_EQ(Number(a, "health"), 50);
}

TEST_F(GlobalVariables, RoomSetterRoundsAndRequestsTheChange) {
    EXPECT_EQ(Number(a, "room"), 4);
    Set(a, "room", 2.5);
    Set(a, "room", 3.5);
    EXPECT_EQ(m_rooms.gotos, (std::vector<std::int32_t>{2, 4})) << "halves to even";
}

TEST_F(GlobalVariables, BackgroundsAndViewsClampTheirIndex) {
    Set(a, "background_x", 5.0);
    EXPECT_EQ(m_rooms.settings.backgrounds[0].x, 5) << "no index reads background 0";
    m_rooms.settings.views[0].xview = 3;
    // An index past the last view falls back to view 0, for stores as well as reads, instead of
    // failing.
    EXPECT_EQ(Number(a, "view_xview", 9), 3);
    // Cleared before each store, so that the flag shows the effect of that store alone.
    g_viewsChanged = false;
    Set(a, "view_xview", 5.0, 10);
    EXPECT_EQ(m_rooms.settings.views[0].xview, 5);
    EXPECT_TRUE(g_viewsChanged);
    g_viewsChanged = false;
    Set(a, "view_object", 5.0, 2);
    EXPECT_EQ(m_rooms.settings.views[2].object, 5);
    EXPECT_FALSE(g_viewsChanged) << "follow settings do not mark the views";
    Set(a, "background_visible", 0.5, 3);
    EXPECT_FALSE(m_rooms.settings.backgrounds[3].visible) << "form A: 0.5 rounds to 0";
    // 1.5 rounds to 2, which counts as visible; -1 does not, so the test is for a rounded value
    // above zero rather than for any nonzero value.
    Set(a, "background_visible", 1.5, 3);
    EXPECT_TRUE(m_rooms.settings.backgrounds[3].visible);
    Set(a, "background_visible", -1.0, 3);
    EXPECT_FALSE(m_rooms.settings.backgrounds[3].visible);
}

// Each spelling is written in turn and read through the other, which would fail if they had
// separate storage.
TEST_F(GlobalVariables, ColourNamesAreOneVariable) {
    Set(a, "background_colour", 255.0);
    EXPECT_EQ(Number(a, "background_color"), 255);
    Set(a, "background_showcolor", 0.0);
    EXPECT_EQ(Number(a, "background_showcolour"), 0);
}

// The fixture's three instances occupy positions 0 to 2. Positions on either side of that range
// give -4 rather than an error.
TEST_F(GlobalVariables, InstanceIdsByPosition) {
    EXPECT_EQ(Number(a, "instance_count"), 3);
    EXPECT_EQ(Number(a, "instance_id", 1), 100002);
    EXPECT_EQ(Number(a, "instance_id", 3), -4);
    EXPECT_EQ(Number(a, "instance_id", -1), -4);
}

TEST_F(GlobalVariables, KeyboardLastCharTakesTheFirstByte) {
    Set(a, "keyboard_lastchar", "Hello");
    EXPECT_EQ(m_input.lastChar, 'H');
    EXPECT_EQ(Text("keyboard_lastchar"), "H");
    Set(a, "keyboard_lastchar", 66.0);
    EXPECT_EQ(m_input.lastChar, 'H') << "other kinds are ignored";
    Set(a, "keyboard_lastchar", "");
    EXPECT_EQ(m_input.lastChar, 0) << "the empty text clears it";
    EXPECT_EQ(Text("keyboard_lastchar"), "");
    // The number is rounded, not cut: 65.5 becomes 66.
    Set(a, "keyboard_key", 65.5);
    EXPECT_EQ(m_input.key, 66);
}

TEST_F(GlobalVariables, DateAndFolders) {
    EXPECT_EQ(Number(a, "current_month"), 1);
    EXPECT_EQ(Number(a, "current_weekday"), 0);
    EXPECT_EQ(Number(a, "current_year"), 2026);
    // A backslash is appended to the working directory, while the save directory comes back
    // exactly as the service gave it.
    EXPECT_EQ(Text("working_directory"), "/games/vornak\\");
    EXPECT_EQ(Text("game_save_id"), "/save/");
    EXPECT_EQ(Text("temp_directory"), "");
    EXPECT_EQ(Number(a, "event_object"), 2);
}

// The store is accepted but has no effect on what is read back.
TEST_F(GlobalVariables, TransitionKindStaysZero) {
    Set(a, "transition_kind", 3.0);
    EXPECT_EQ(Number(a, "transition_kind"), 0);
}

TEST_F(GlobalVariables, CaptionsKeepStringsOnly) {
    EXPECT_EQ(Text("caption_health"), "Health: ");
    EXPECT_EQ(Text("caption_score"), "");
    Set(a, "caption_score", "Points: ");
    // A number does not replace the text and is not converted to one, so the earlier caption
    // remains.
    Set(a, "caption_score", 4.0);
    EXPECT_EQ(Text("caption_score"), "Points: ");
    Set(a, "show_score", 0.0);
    // Assigning show_score is remembered separately from its value, so even storing 0 counts as an
    // assignment.
    EXPECT_TRUE(Legacy_State().showScoreAssigned);
    EXPECT_EQ(Number(a, "show_score"), 0);
}

// Storing to error_occurred keeps a yes or no, not the number: 0.7 reads back as 1 and 0.2 as 0.
TEST_F(GlobalVariables, ErrorVariables) {
    Set(a, "error_occurred", 0.7);
    EXPECT_EQ(Number(a, "error_occurred"), 1);
    Set(a, "error_last", "boom");
    EXPECT_EQ(Text("error_last"), "boom");
    Set(a, "error_occurred", 0.2);
    EXPECT_EQ(Number(a, "error_occurred"), 0);
}

} // namespace
} // namespace vornak
