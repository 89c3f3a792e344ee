#pragma once

/// The engine's codes that the input scripts test: pad buttons and axes, keys (Windows
/// virtual-key codes) and mouse buttons.
namespace vornak::game::input {

constexpr double kFace1 = 32769; // gp_face1, A
constexpr double kFace2 = 32770; // gp_face2, B
constexpr double kFace3 = 32771; // gp_face3, X
constexpr double kFace4 = 32772; // gp_face4, Y
constexpr double kShoulderL = 32773;
constexpr double kShoulderR = 32774;
constexpr double kTriggerL = 32775; // gp_shoulderlb
constexpr double kTriggerR = 32776; // gp_shoulderrb
constexpr double kSelect = 32777;
constexpr double kStickR = 32780; // gp_stickr
constexpr double kPadUp = 32781;
constexpr double kPadDown = 32782;
constexpr double kPadLeft = 32783;
constexpr double kPadRight = 32784;
constexpr double kLeftStickX = 32785; // gp_axislh
constexpr double kLeftStickY = 32786; // gp_axislv

constexpr double kKeyTab = 9;
constexpr double kKeyEnter = 13;
constexpr double kKeyShift = 16;
constexpr double kKeyControl = 17;
constexpr double kKeyEscape = 27;
constexpr double kKeySpace = 32;
constexpr double kKeyLeft = 37;
constexpr double kKeyUp = 38;
constexpr double kKeyRight = 39;
constexpr double kKeyDown = 40;
constexpr double kKey1 = 49;
constexpr double kKey2 = 50;
constexpr double kKey3 = 51;
constexpr double kKey4 = 52;
constexpr double kKeyA = 65;
constexpr double kKeyC = 67;
constexpr double kKeyD = 68;
constexpr double kKeyE = 69;
constexpr double kKeyS = 83;
constexpr double kKeyW = 87;
constexpr double kKeyX = 88;
constexpr double kKeyF1 = 112;
constexpr double kKeyLeftControl = 162;

constexpr double kMouseLeft = 1;
constexpr double kMouseRight = 2;

} // namespace vornak::game::input
