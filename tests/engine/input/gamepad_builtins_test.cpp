/*
 * Drives the gamepad built-ins with virtual SDL joysticks. A test plugs in a pad, changes its
 * controls and calls step(), which polls once; the built-ins then answer from the slot that poll
 * filled. Standard controllers appear from slot 0 and other devices from slot 4, where a mapping
 * may rearrange their controls. Slots, mappings and the event sink are global, so the fixture sets
 * them up and clears them around each test. The last two tests do without the fixture and cover a
 * missing and a null platform layer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "engine/input/gamepad_builtins.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/input/gamepad_system_events.h"
#include "tests/engine/builtins/builtin_test_support.h"
#include "tests/engine/net/async_events_fake.h"
#include "tests/platform/gamepad/virtual_pad.h"

namespace vornak {
namespace {

constexpr double gp_face1 = 0x8001, gp_face2 = 0x8002, gp_padu = 0x800D;
constexpr double gp_axislh = 0x8011, gp_axislv = 0x8012;

struct SystemEvent {
    std::string type;
    int32_t slot;
    bool operator==(const SystemEvent&) const = default;
};

// The recorder is passed as a plain function and can carry no state, so the events go to one
// shared list. SetUp empties it, or events of an earlier test would show up in the next.
std::vector<SystemEvent>& Events() {
    static std::vector<SystemEvent> events;
    return events;
}

void RecordEvent(const char* type, int32_t slot) {
    Events().push_back({type, slot});
}

void RegisterWithBuiltinMappingsOnly() {
    // The mapping list is global; clearing it first leaves only what the start-up sources load
    // below.
    GamepadMapping_ClearList();
    Builtins_RegisterGamepad();
    GamepadMapping_LoadStartupSources();
}

/// The gamepad built-ins over SDL virtual joysticks; each `step` is one per-step poll.
class GamepadBuiltinsTest : public test::BuiltinTest {
  protected:
    GamepadBuiltinsTest() : BuiltinTest(RegisterWithBuiltinMappingsOnly) {}

    void SetUp() override {
        PlatformResult<std::unique_ptr<PlatformGamepads>> made = PlatformGamepads_Make(GamepadBackend::Sdl2);
        ASSERT_TRUE(made.Ok()) << made.Message();
        // The layer's ownership moves into the gamepad module, which holds it until
        // Gamepad_Shutdown. Passing false gives twelve slots; the tests at the end show four for
        // true.
        Gamepad_Init(std::move(made).Value(), false);
        Events().clear();
        Gamepad_SetEventSink(RecordEvent);
    }
    void TearDown() override {
        // The recorder is detached first, so nothing is recorded during shutdown.
        Gamepad_SetEventSink(nullptr);
        Gamepad_Shutdown();
        GamepadMapping_ClearList();
    }

    static void step(bool windowActive = true) { Gamepad_Poll(windowActive); }
    static std::string TextOf(const char* name, std::initializer_list<Value> args) {
        return Text(Call(name, args));
    }

    // As a member, it is built before SetUp and destroyed after TearDown, so it outlives the
    // platform layer created in between.
    test::SdlJoystickScope sdl;
};

test::VirtualPadDesc StandardPad() {
    return {.standardLayout = true, .axes = SDL_CONTROLLER_AXIS_MAX, .buttons = 15, .hats = 0};
}

TEST_F(GamepadBuiltinsTest, StandardControllerFillsSlotZeroWithTheFixedLayout) {
    test::VirtualPad pad(StandardPad());
    // A pad that has just been plugged in fills its slot at the next poll.
    step();
    EXPECT_EQ(Real("gamepad_is_connected", {0}), 1.0);
    EXPECT_EQ(TextOf("gamepad_get_description", {0}), "XInput STANDARD GAMEPAD");
    EXPECT_EQ(TextOf("gamepad_get_guid", {0}), "none");
    EXPECT_EQ(TextOf("gamepad_get_mapping", {0}), "no mapping");
    // The counts belong to the fixed layout, not to the device, which was described with 15
    // buttons and SDL's 6 controller axes.
    EXPECT_EQ(Real("gamepad_button_count", {0}), 16.0);
    EXPECT_EQ(Real("gamepad_axis_count", {0}), 4.0);
    // An empty slot within range reports 0 rather than an error.
    EXPECT_EQ(Real("gamepad_button_count", {1}), 0.0);

    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed up
    // The changes above reach the slot only with this poll; until then the built-ins would give
    // the old values.
    step();
    EXPECT_EQ(Real("gamepad_button_check", {0, gp_face1}), 1.0);
    EXPECT_EQ(Real("gamepad_button_check_pressed", {0, gp_face1}), 1.0);
    EXPECT_EQ(Real("gamepad_button_check", {0, gp_face2}), 0.0);
    EXPECT_EQ(Real("gamepad_button_check", {0, gp_axislh}), 1.0); // not a button constant: pad up
    // The lowest raw value maps to about -1, and up is negative.
    EXPECT_LT(Real("gamepad_axis_value", {0, gp_axislv}), -0.99);

    step();
    EXPECT_EQ(Real("gamepad_button_check_pressed", {0, gp_face1}), 0.0); // one step only
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    step();
    EXPECT_EQ(Real("gamepad_button_check_released", {0, gp_face1}), 1.0);
    step();
    EXPECT_EQ(Real("gamepad_button_check_released", {0, gp_face1}), 0.0);
}

TEST_F(GamepadBuiltinsTest, StandardPadsKeepTheirValuesWhileTheWindowIsInactive) {
    test::VirtualPad pad(StandardPad());
    step();
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    step();
    pad.button(SDL_CONTROLLER_BUTTON_B, false);
    // Polls without focus leave a standard pad's slot untouched: the release isn't seen, and even
    // the one-step pressed state stays.
    step(false);
    step(false);
    EXPECT_EQ(Real("gamepad_button_check_pressed", {0, gp_face2}), 1.0);
    // The first poll with focus compares the new state with the kept one, so the release is
    // reported now and not lost.
    step();
    EXPECT_EQ(Real("gamepad_button_check_released", {0, gp_face2}), 1.0);
}

TEST_F(GamepadBuiltinsTest, KnownRawDeviceTakesItsMappingAndSlotFour) {
    test::VirtualPad pad({.axes = 4, .buttons = 12, .hats = 1, .vendor = 0x046d, .product = 0xc219});
    step();
    EXPECT_EQ(Real("gamepad_is_connected", {4}), 1.0);
    EXPECT_EQ(TextOf("gamepad_get_description", {4}), "Logitech F710 Gamepad");
    // The vendor and product numbers stand at the front with their low byte first: 0x046d becomes
    // 6d04 and 0xc219 becomes 19c2.
    EXPECT_EQ(TextOf("gamepad_get_guid", {4}), "6d0419c2000000000000504944564944");
    EXPECT_THAT(TextOf("gamepad_get_mapping", {4}),
                ::testing::StartsWith(
                    "6d0419c2000000000000504944564944,Logitech F710 Gamepad,platform:Windows,a:b1,"));
    EXPECT_EQ(Real("gamepad_button_count", {4}), 17.0); // every raw button is mapped
    EXPECT_EQ(Real("gamepad_axis_count", {4}), 4.0);
    EXPECT_EQ(Real("gamepad_hat_count", {4}), 0.0); // the mapping turns the hat into pad buttons

    // The mapping says a:b1, so raw button 1 is the one that must appear as gp_face1.
    pad.button(1, true);
    pad.hat(0, SDL_HAT_UP);
    pad.axis(0, 20480); // 0.625
    step();
    EXPECT_EQ(Real("gamepad_button_check", {4, gp_face1}), 1.0);
    EXPECT_EQ(Real("gamepad_button_check", {4, gp_padu}), 1.0);
    EXPECT_EQ(Real("gamepad_hat_value", {4, 0}), 0.0);
    Call("gamepad_set_axis_deadzone", {4, 0.25});
    // The range beyond the dead zone is stretched back to full: (0.625 - 0.25) / (1 - 0.25) = 0.5.
    // It applies on reading, so no new step is needed.
    EXPECT_NEAR(Real("gamepad_axis_value", {4, gp_axislh}), 0.5, 1e-6);
}

TEST_F(GamepadBuiltinsTest, TestedMappingRebuildsAnUnknownDevice) {
    test::VirtualPad pad({.axes = 2, .buttons = 4, .hats = 1});
    step();
    pad.button(0, true);
    pad.hat(0, SDL_HAT_RIGHTDOWN);
    step();
    EXPECT_EQ(Real("gamepad_button_count", {4}), 4.0);
    EXPECT_EQ(Real("gamepad_hat_count", {4}), 1.0);
    // A hat value is a sum of direction bits, 2 for right and 4 for down.
    EXPECT_EQ(Real("gamepad_hat_value", {4, 0}), 2.0 + 4.0);
    EXPECT_EQ(TextOf("gamepad_get_description", {4}), "Test Pad");
    EXPECT_EQ(Real("gamepad_button_check", {4, gp_face1}), 1.0); // raw button 0

    Call("gamepad_test_mapping", {4, "x,Tested,a:b1"});
    step();
    // The stored text isn't the one passed in: a platform field is put after the name and a comma
    // at the end.
    EXPECT_EQ(TextOf("gamepad_get_mapping", {4}), "x,Tested,platform:Windows,a:b1,");
    // Of the four raw buttons, a:b1 uses one; the other three come after the 17 mapped ones, at
    // 17, 18 and 19.
    EXPECT_EQ(Real("gamepad_button_count", {4}), 17.0 + 3.0);
    EXPECT_EQ(Real("gamepad_button_check", {4, gp_face1}), 0.0); // now raw button 1
    EXPECT_EQ(Real("gamepad_button_check", {4, 17}), 1.0);       // raw button 0 follows the mapped ones

    Call("gamepad_remove_mapping", {4});
    step();
    EXPECT_EQ(TextOf("gamepad_get_mapping", {4}), "no mapping");
    EXPECT_EQ(Real("gamepad_button_count", {4}), 4.0);
    // Text that isn't a mapping is ignored and the device stays unmapped.
    Call("gamepad_test_mapping", {4, "not a mapping"});
    EXPECT_EQ(TextOf("gamepad_get_mapping", {4}), "no mapping");
}

TEST_F(GamepadBuiltinsTest, UnpluggingAnnouncesTheSlotAndTheNextDeviceTakesItsPad) {
    // Held by pointer so that it can be unplugged in the middle of the test; the others stay
    // plugged in until the end.
    auto first = std::make_unique<test::VirtualPad>(test::VirtualPadDesc{});
    step();
    test::VirtualPad second({.name = "Second"});
    step();
    EXPECT_EQ(Events(), (std::vector<SystemEvent>{{"gamepad discovered", 4}, {"gamepad discovered", 5}}));
    first.reset();
    step();
    EXPECT_EQ(Events().back(), (SystemEvent{"gamepad lost", 4}));
    EXPECT_EQ(Real("gamepad_is_connected", {4}), 0.0);
    EXPECT_EQ(TextOf("gamepad_get_description", {4}), "");
    EXPECT_EQ(Real("gamepad_button_count", {4}), 0.0);

    test::VirtualPad third({.name = "Third"});
    // The third device takes the freed slot 4, not a new one after 5. The standard pad goes to
    // slot 0, because the two kinds have separate slot ranges.
    test::VirtualPad standard(StandardPad());
    step();
    EXPECT_EQ(TextOf("gamepad_get_description", {4}), "Third");
    EXPECT_EQ(TextOf("gamepad_get_description", {5}), "Second");
    EXPECT_EQ(Real("gamepad_is_connected", {0}), 1.0);

    Events().clear();
    // Reports each connected slot again as discovered, in slot order and without a poll.
    Gamepad_Reannounce();
    EXPECT_EQ(Events(),
              (std::vector<SystemEvent>{
                  {"gamepad discovered", 0}, {"gamepad discovered", 4}, {"gamepad discovered", 5}}));
}

TEST_F(GamepadBuiltinsTest, ConnectionChangesReachGameCodeAsSystemEvents) {
    test::AsyncEventsFake events;
    // Replaces the recorder set in SetUp with the sink that posts to the asynchronous event queue;
    // TearDown detaches whichever is set.
    Gamepad_SetEventSink(Gamepad_PostSystemEvent);
    auto pad = std::make_unique<test::VirtualPad>(test::VirtualPadDesc{});
    step();
    pad.reset();
    step();
    // Posted events wait in the queue, so the fake sees both only after this call, in the order
    // they happened.
    Async_ProcessQueue();
    using Pairs = std::map<std::string, std::string>;
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[0].subtype, ev_system_event);
    EXPECT_EQ(events.seen[0].map, (Pairs{{"event_type", "gamepad discovered"}, {"pad_index", "4"}}));
    EXPECT_EQ(events.seen[1].subtype, ev_system_event);
    EXPECT_EQ(events.seen[1].map, (Pairs{{"event_type", "gamepad lost"}, {"pad_index", "4"}}));
}

TEST_F(GamepadBuiltinsTest, RangeChecksAndSettings) {
    EXPECT_EQ(Real("gamepad_get_device_count"), 12.0);
    EXPECT_EQ(Real("gamepad_is_supported"), 1.0);
    // Outside the slot range the answers differ by function: the GUID and mapping give a message,
    // the description an empty string, the hat functions undefined and the button check 0.
    EXPECT_EQ(TextOf("gamepad_get_guid", {99}), "device index out of range");
    EXPECT_EQ(TextOf("gamepad_get_mapping", {-1}), "device index out of range");
    EXPECT_EQ(TextOf("gamepad_get_description", {12}), "");
    EXPECT_EQ(Call("gamepad_hat_count", {12}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("gamepad_hat_value", {12, 0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Real("gamepad_button_check", {12, gp_face1}), 0.0);

    EXPECT_EQ(Real("gamepad_get_button_threshold", {0}), 0.5);
    Call("gamepad_set_button_threshold", {0, 0.75});
    EXPECT_EQ(Real("gamepad_get_button_threshold", {0}), 0.75);
    // A value out of range is a fatal error, not clamped, and the earlier setting stays, as the
    // two reads below confirm.
    EXPECT_THAT(FatalMessage("gamepad_set_axis_deadzone", {0, 1.5}),
                ::testing::HasSubstr("Axis dead zone is outside the accepted range"));
    EXPECT_THAT(FatalMessage("gamepad_set_button_threshold", {0, -0.1}),
                ::testing::HasSubstr("Button threshold is outside the accepted range"));
    EXPECT_EQ(Real("gamepad_get_axis_deadzone", {0}), 0.0);
    EXPECT_EQ(Real("gamepad_get_button_threshold", {0}), 0.75);

    Call("gamepad_set_vibration", {0, 2.0, -1.0});
    // Motor strengths, unlike the settings above, are clamped to 0 to 1: 2.0 becomes 1 and -1.0
    // becomes 0. They are stored even with no pad in the slot.
    EXPECT_EQ(Gamepad_Get(0)->leftMotor, 1.0f);
    EXPECT_EQ(Gamepad_Get(0)->rightMotor, 0.0f);

    const Value set = Call("gamepad_set_option", {0, "name", 1.0});
    EXPECT_EQ(set.kind(), KIND_BOOL);
    // Setting the option returns false and keeps nothing, so reading it back gives undefined.
    EXPECT_EQ(set.raw()->real, 0.0);
    EXPECT_EQ(Call("gamepad_get_option", {0, "name"}).kind(), KIND_UNDEFINED);
}

TEST_F(GamepadBuiltinsTest, HardwareMappingsListNewestFirst) {
    const std::string builtin = TextOf("gamepad_get_hardware_mappings", {});
    EXPECT_THAT(builtin, ::testing::StartsWith("6d0419c2000000000000504944564944,Logitech F710 Gamepad,"));
    Call("gamepad_add_hardware_mapping_from_string", {"abc,Added,b:b2,"});
    Call("gamepad_add_hardware_mapping_from_string", {"no commas"});
    // The new mapping stands in front of the earlier list, with its platform field put in. The
    // text without commas added no line.
    EXPECT_EQ(TextOf("gamepad_get_hardware_mappings", {}), "abc,Added,platform:Windows,b:b2,\n" + builtin);
    // A file that can't be found gives 0 and stops nothing.
    EXPECT_EQ(Real("gamepad_add_hardware_mapping_from_file", {"no such file.txt"}), 0.0);
}

TEST(GamepadWithoutSupportTest, SlotsExistAndNeverConnect) {
    Gamepad_Init(nullptr, true);
    EXPECT_FALSE(Gamepad_IsSupported());
    EXPECT_EQ(Gamepad_Count(), 4);
    Gamepad_Poll(true);
    // The slot exists although there is no layer, so callers can read it without a null check;
    // only an index past the last slot gives null.
    ASSERT_NE(Gamepad_Get(3), nullptr);
    EXPECT_FALSE(Gamepad_Get(3)->connected);
    EXPECT_EQ(Gamepad_Get(4), nullptr);
    Gamepad_Shutdown();
    // No fixture cleans up here, so the test shuts down itself, which also removes the slots.
    EXPECT_EQ(Gamepad_Count(), 0);
}

TEST(GamepadWithoutSupportTest, NullLayerGivesTwelveSlotsThatNeverConnect) {
    Gamepad_Start(GamepadBackend::Null, false);
    // A null layer is still a layer: gamepads count as supported, unlike with the null pointer
    // above, but nothing ever connects.
    EXPECT_TRUE(Gamepad_IsSupported());
    EXPECT_EQ(Gamepad_Count(), 12);
    Gamepad_Poll(true);
    for (int32_t slot = 0; slot < 12; ++slot)
        EXPECT_FALSE(Gamepad_Get(slot)->connected) << slot;
    Gamepad_Shutdown();
}

} // namespace
} // namespace vornak
