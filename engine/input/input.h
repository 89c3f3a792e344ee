#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/input_state.h"

/// The keyboard and mouse input step and its accessors. Key codes are Windows virtual-key codes
/// 0..255 (after the key map); mouse devices are 0..9 (0 is the mouse), buttons 1 left, 2 right,
/// 3 middle. Codes, devices and buttons out of range are ignored by setters and read as 0 or false.
namespace vornak {

/// Files named by -record and -playback; playback wins when both are given.
struct InputOptions {
    std::string recordPath;
    std::string playbackPath;
};

/// Start of a pass: clears both sides, the input blocks and the virtual keys, resets the key map to
/// identity and opens the recording or playback file.
void IO_Init(const InputOptions& options = {});
/// End of a pass: closes the recording or playback file, frees the virtual keys and the gamepads.
void IO_Shutdown();
/// Clears the keyboard (both sides) and mouse device 0 (both sides); used by dialogs and io_clear.
void IO_Clear();
/// The keyboard part of IO_Clear.
void IO_ClearKeyboard();
/// Last and current button, button flags and wheel of one device; device 0 also on the window side.
void IO_ClearMouseDevice(int32_t device);
/// Once per step: turns the window side into the step side (or plays a recorded step back) and
/// records the step when recording; then polls the gamepads.
void IO_Update();
/// The window-to-step copy inside IO_Update.
void IO_TakeWindowState();
/// Once per pass, before the frame: copies the window input block into the step's copy.
void IO_CopyWindowInputBlock();

// Window-side recorders, called by the message procedure.
void IO_WindowKeyDown(int32_t code, bool repeat);
void IO_WindowKeyUp(int32_t code);
void IO_WindowChar(char32_t character);
void IO_WindowMouseMove(int32_t x, int32_t y);
void IO_WindowMouseDown(int32_t button, int32_t x, int32_t y);
void IO_WindowMouseUp(int32_t button, int32_t x, int32_t y);
void IO_WindowWheelUp();
void IO_WindowWheelDown();
/// Fingers: the first finger on an untouched window acts as the mouse's left button (device 0),
/// as the system's touch-to-mouse emulation does; each further finger takes the lowest free
/// device of 1..9 while it lasts, with its position in that device's input block record. A
/// finger beyond nine is ignored, as are a move and an up of a finger not down.
void IO_WindowTouchDown(int64_t touchId, int32_t x, int32_t y);
void IO_WindowTouchMove(int64_t touchId, int32_t x, int32_t y);
void IO_WindowTouchUp(int64_t touchId, int32_t x, int32_t y);

// Step-side keyboard.
bool IO_KeyDown(int32_t code);
bool IO_KeyPressed(int32_t code);
bool IO_KeyReleased(int32_t code);
/// Which of the step side's flags a check reads.
enum class InputEdge : uint8_t { Held, Pressed, Released };
/// The keyboard_check rule over one kind of flag: key 0 (`vk_nokey`) true when no key has the
/// flag, key 1 (`vk_anykey`) when any key has it, 2..255 that key's flag; other codes false.
bool IO_CheckKey(InputEdge edge, int32_t key);
/// The mouse_check_button rule on device 0: button -1 true when any button has the flag, 0 when
/// none has it, 1..3 that button's flag; other values false.
bool IO_CheckMouseButton(InputEdge edge, int32_t button);

/// `keyboard_clear`: the six flags of one key, both sides.
void IO_ClearKey(int32_t code);
int32_t IO_GetCurrentKey();
void IO_SetCurrentKey(int32_t code);
int32_t IO_GetLastKey();
/// Also sets the window side's last key and clears its current key.
void IO_SetLastKey(int32_t code);
int32_t IO_GetLastChar();
/// Keeps the low 8 bits, on both sides.
void IO_SetLastChar(int32_t character);
/// `keyboard_string` as UTF-8.
const std::string& IO_GetKeyboardString();
/// Keeps at most 1024 characters, on both sides.
void IO_SetKeyboardString(std::string_view utf8);

// Key map (`keyboard_set_map` and friends).
void IO_SetKeyMap(int32_t code, int32_t mapped);
int32_t IO_GetKeyMap(int32_t code);
void IO_ResetKeyMap();

// Step-side mouse.
int32_t IO_GetMouseButton(int32_t device);
void IO_SetMouseButton(int32_t device, int32_t button);
int32_t IO_GetMouseLastButton(int32_t device);
void IO_SetMouseLastButton(int32_t device, int32_t button);
bool IO_MouseHeld(int32_t button, int32_t device);
bool IO_MousePressed(int32_t button, int32_t device);
bool IO_MouseReleased(int32_t button, int32_t device);
bool IO_WheelUp(int32_t device);
bool IO_WheelDown(int32_t device);
/// `mouse_clear`: held, pressed and released of one button of device 0, both sides.
void IO_ClearMouseButton(int32_t button);
/// Window position of a device as of the last step; 0 outside devices 0..9.
int32_t IO_GetDeviceWindowX(int32_t device);
int32_t IO_GetDeviceWindowY(int32_t device);

} // namespace vornak
