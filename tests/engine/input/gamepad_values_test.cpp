/*
 * Pins down how a pad's stored values become what a reader gets: dead zones, press and release
 * edges, axes read as buttons and the reverse, and the translation of codes by slot. Pads are
 * built by hand and their vectors filled directly, so no device or poll takes part. The value
 * tests pass indices and flag bits straight to the readers, without translating a code first.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepad.h"

namespace vornak {
namespace {

constexpr int32_t gp_face1 = 0x8001, gp_shoulderlb = 0x8007, gp_select = 0x8009, gp_padr = 0x8010;
constexpr int32_t gp_axislh = 0x8011, gp_axislv = 0x8012, gp_axisrv = 0x8014;

/// A pad with one axis.
std::unique_ptr<CGamepad> PadWithAxis(float value, float deadzone) {
    // The constructor takes the button count first, then the axis count.
    auto pad = std::make_unique<CGamepad>(0, 1);
    pad->axes[0] = value;
    pad->axisDeadzone = deadzone;
    return pad;
}

TEST(GamepadValuesTest, DeadZoneTable) {
    // Outside the dead zone the rest of the range is stretched back to 0..1 with its sign kept:
    // (0.625 - 0.25) / (1 - 0.25) = 0.5. A dead zone of 1 would make that divisor 0, yet full
    // deflection must still read 1 and 0.99 must read 0.
    struct Case {
        float deadzone, raw;
        double expected;
    } cases[] = {
        {0.25f, 0.2f, 0.0},     {0.25f, 0.25f, 0.0}, {0.25f, 0.625f, 0.5}, {0.25f, -1.0f, -1.0},
        {0.25f, -0.625f, -0.5}, {1.0f, 1.0f, 1.0},   {1.0f, -1.0f, -1.0},  {1.0f, 0.99f, 0.0},
        {0.0f, 0.1f, 0.1},      {0.0f, -0.3f, -0.3},
    };
    for (const Case& c : cases) {
        const auto pad = PadWithAxis(c.raw, c.deadzone);
        EXPECT_NEAR(Gamepad_AxisValue(*pad, 0), c.expected, 1e-6) << c.deadzone << " " << c.raw;
        EXPECT_NEAR(Gamepad_AxisValue(*pad, 0x8000), -c.expected, 1e-6) << "negated";
    }
    const auto pad = PadWithAxis(0.5f, 0.0f);
    EXPECT_EQ(Gamepad_AxisValue(*pad, 1), 0.0); // no such axis
    EXPECT_EQ(Gamepad_AxisValue(*pad, -1), 0.0);
}

TEST(GamepadValuesTest, CodeTranslationPerSlotLayout) {
    // Slot 0 turns a code it can't place into 0, while slots 4 and 11 hand it back unchanged;
    // small plain indices pass through in both layouts. The 0x8000 in slot 0's vertical axes is
    // the negate bit of Gamepad_AxisValue, so 0x8001 is axis 1 negated.
    struct Case {
        int32_t slot, code, button, axis;
    } cases[] = {
        {0, gp_face1, 12, 0},
        {0, gp_select, 5, 0},
        {0, gp_padr, 3, 0},
        {0, gp_shoulderlb, 10, 0},
        {0, gp_axislh, 0, 0},
        {0, gp_axislv, 0, 0x8001},
        {0, gp_axisrv, 0, 0x8003},
        {0, 7, 7, 7},
        {0, 0x9000, 0, 0},
        {4, gp_face1, 0, gp_face1},
        {4, gp_padr, 15, gp_padr},
        {4, gp_axislv, gp_axislv, 1},
        {11, 0x9000, 0x9000, 0x9000},
        {5, 3, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gamepad_TranslateButton(c.slot, c.code), c.button) << c.slot << " " << std::hex << c.code;
        EXPECT_EQ(Gamepad_TranslateAxis(c.slot, c.code), c.axis) << c.slot << " " << std::hex << c.code;
    }
}

TEST(GamepadValuesTest, ButtonEdgesUseTheThreshold) {
    CGamepad pad(2, 0);
    // An edge needs both samples: button 0 goes from 0 to 0.5 and counts as pressed because
    // reaching the threshold is enough, while button 1 falls from 1 to 0 and counts as released.
    pad.previousButtons = {0.0f, 1.0f};
    pad.buttons = {128.0f / 256.0f, 0.0f};
    EXPECT_TRUE(Gamepad_ButtonHeld(pad, 0)); // a trigger passes the default 0.5 from 128 up
    EXPECT_TRUE(Gamepad_ButtonPressed(pad, 0));
    EXPECT_FALSE(Gamepad_ButtonReleased(pad, 0));
    EXPECT_TRUE(Gamepad_ButtonReleased(pad, 1));
    EXPECT_FALSE(Gamepad_ButtonHeld(pad, 1));
    EXPECT_FALSE(Gamepad_ButtonHeld(pad, 2)); // beyond the count
    EXPECT_FALSE(Gamepad_ButtonHeld(pad, -1));
    pad.buttonThreshold = 0.75f;
    EXPECT_FALSE(Gamepad_ButtonHeld(pad, 0));
    EXPECT_EQ(Gamepad_ButtonValue(pad, 0), 0.5);
}

TEST(GamepadValuesTest, AxesReadAsButtonsAndButtonsAsAxes) {
    CGamepad pad(1, 2);
    pad.buttons = {1.0f};
    pad.axes = {-0.8f, 0.3f};
    pad.previousAxes = {0.0f, 0.3f};
    pad.axisDeadzone = 0.2f;
    // For a button read, 0x1000 selects an axis and 0x2000 its negative half. The value isn't
    // stretched by the dead zone of 0.2: the result is 0.8, where the axis reader's formula would
    // give (0.8 - 0.2) / 0.8 = 0.75.
    EXPECT_NEAR(Gamepad_ButtonValue(pad, 0x1000 | 0x2000), 0.8, 1e-6); // negative half of axis 0
    EXPECT_EQ(Gamepad_ButtonValue(pad, 0x1000), 0.0);                  // its positive half
    EXPECT_TRUE(Gamepad_ButtonPressed(pad, 0x1000 | 0x2000 | 0x4000));
    EXPECT_NEAR(Gamepad_ButtonValue(pad, 0x1001), 0.3, 1e-6);
    EXPECT_FALSE(Gamepad_ButtonHeld(pad, 0x1001)); // 0.3 is below the threshold
    // For an axis read the same 0x1000 bit selects a button, so this is button 0; button 1 doesn't
    // exist on this pad and reads 0.
    EXPECT_EQ(Gamepad_AxisValue(pad, 0x1000), 1.0);
    EXPECT_EQ(Gamepad_AxisValue(pad, 0x1001), 0.0);
}

TEST(GamepadValuesTest, ResizeKeepsThePrefixAndDescriptionsAreCut) {
    CGamepad pad(2, 1);
    pad.buttons = {1.0f, 0.5f};
    pad.resize(3, 1, 1);
    EXPECT_EQ(pad.buttons, (std::vector<float>{1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(pad.previousHats.size(), 1u);
    pad.setDescription(std::string(600, 'x'));
    EXPECT_EQ(pad.description.size(), 511u);
    pad.clearValues();
    EXPECT_EQ(pad.buttons, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

} // namespace
} // namespace vornak
