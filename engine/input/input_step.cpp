/*
 * Once per step, brings what the message handlers collected on the window side over to the step
 * side, or applies a recorded frame instead. IO_Update drives this: it clears the step's edges,
 * fills the step side from the recording or from the window and virtual keys, records the result
 * if asked, then polls the gamepads. Levels such as held keys are copied, while edges such as
 * pressed and released gather on the window side between steps and are consumed when taken.
 */
#include "engine/input/input.h"

#include "engine/app/window/main_window.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_recording.h"
#include "engine/input/virtual_keys.h"

namespace vornak {

namespace {

InputRecording& Recording() {
    static InputRecording recording;
    return recording;
}

void ClearKeyboardSide(KeyboardState& keyboard) {
    keyboard.down.fill(0);
    keyboard.pressed.fill(0);
    keyboard.released.fill(0);
    keyboard.currentKey = 0;
    keyboard.lastKey = 0;
    keyboard.lastChar = 0;
    keyboard.text.clear();
}

/// A set flag on the window side sets the step's flag; the step's own flags stay.
template <size_t N> void Merge(std::array<uint8_t, N>& step, const std::array<uint8_t, N>& window) {
    // OR, not assignment: if IO_TakeWindowState runs again before the next IO_Update, an edge
    // already delivered has to survive, so step 1 with window 0 stays 1.
    for (size_t i = 0; i < N; ++i)
        step[i] |= window[i];
}

void ClearEdges(MouseDeviceState& mouse) {
    mouse.pressed.fill(0);
    mouse.released.fill(0);
    mouse.wheelUp = 0;
    mouse.wheelDown = 0;
}

/// One device's buttons from the window side to the step side; the window's edges are consumed.
void TakeDevice(MouseDeviceState& step, MouseDeviceState& window) {
    step.lastButton = window.lastButton;
    step.currentButton = window.currentButton;
    step.held = window.held;
    Merge(step.pressed, window.pressed);
    Merge(step.released, window.released);
    step.wheelUp = window.wheelUp;
    step.wheelDown = window.wheelDown;
    // held stays because it is a level; without clearing the edges, one click would show as
    // pressed again on the next step.
    ClearEdges(window);
}

/// Left and right Shift come from the asynchronous key state: the key messages only carry 16.
void PollSideShift(int32_t code, const PlatformWindow* platform) {
    InputState& state = IO_State();
    KeyboardState& window = state.window.keyboard;
    // Edges come from comparing the polled key with the step's previous level, so this has to run
    // before IO_TakeWindowState overwrites step.keyboard.down. Up last step and down now gives
    // pressed; without a platform window the key counts as up.
    const bool stepDown = state.step.keyboard.down[code] != 0;
    if (platform && platform->IsKeyDown(code)) {
        window.down[code] = 1;
        window.released[code] = 0;
        if (!stepDown) window.pressed[code] = 1;
    } else {
        window.down[code] = 0;
        window.pressed[code] = 0;
        if (stepDown) window.released[code] = 1;
    }
}

void TakeMousePosition(const PlatformWindow* platform) {
    InputState& state = IO_State();
    StepInputSide& step = state.step;
    const WindowPoint cursor = platform ? platform->CursorScreenPosition() : WindowPoint{};
    step.cursorScreenX = cursor.x;
    step.cursorScreenY = cursor.y;
    step.deviceX[0] = step.mouseWindowX = state.window.mouseX;
    step.deviceY[0] = step.mouseWindowY = state.window.mouseY;
    // Only the position is refreshed here; the state word keeps what the left button handlers
    // wrote.
    TouchRecord& mouse = state.windowBlock[0];
    mouse.x = state.window.mouseX;
    mouse.y = state.window.mouseY;
    mouse.extra = 0;
}

} // namespace

InputState& IO_State() {
    static InputState state;
    return state;
}

void IO_Init(const InputOptions& options) {
    InputState& state = IO_State();
    state = InputState{};
    // The assignment above leaves the key map all zero, which would turn each code into key 0, so
    // the reset has to come after it.
    IO_ResetKeyMap();
    for (int32_t index = 0; index < kVirtualKeyCount; ++index)
        state.virtualKeys[index].index = static_cast<uint16_t>(index);
    if (!options.playbackPath.empty())
        Recording().open(InputRecordMode::Playback, options.playbackPath);
    else if (!options.recordPath.empty())
        Recording().open(InputRecordMode::Record, options.recordPath);
    else
        Recording().close();
}

void IO_Shutdown() {
    Recording().close();
    IO_ClearVirtualKeys();
    Gamepad_Shutdown();
}

void IO_ClearKeyboard() {
    InputState& state = IO_State();
    // Both sides are cleared, since the next take would otherwise copy keys still down on the
    // window side back to the step.
    ClearKeyboardSide(state.window.keyboard);
    ClearKeyboardSide(state.step.keyboard);
    state.window.previousCurrentKey = 0;
    state.step.anyKey = 0;
}

void IO_ClearMouseDevice(int32_t device) {
    if (device < 0 || device >= kMouseDeviceCount) return;
    InputState& state = IO_State();
    state.step.mouse[device] = MouseDeviceState{};
    if (device == 0) state.window.mouse = MouseDeviceState{};
}

void IO_Clear() {
    IO_ClearKeyboard();
    IO_ClearMouseDevice(0);
}

void IO_TakeWindowState() {
    InputState& state = IO_State();
    WindowInputSide& window = state.window;
    StepInputSide& step = state.step;
    // The first take after IO_Init starts from the step side, so key and mouse button messages
    // that arrived earlier are dropped.
    if (!state.tookWindowState) {
        state.tookWindowState = true;
        window.keyboard = step.keyboard;
        window.mouse = step.mouse[0];
    }
    const PlatformWindow* platform = Window_Platform();
    TakeMousePosition(platform);
    PollSideShift(vk::kLShift, platform);
    PollSideShift(vk::kRShift, platform);

    step.keyboard.lastChar = window.keyboard.lastChar;
    step.keyboard.text = window.keyboard.text;
    step.keyboard.lastKey = window.keyboard.lastKey;
    step.keyboard.currentKey = window.keyboard.currentKey;
    step.keyboard.down = window.keyboard.down;
    Merge(step.keyboard.pressed, window.keyboard.pressed);
    Merge(step.keyboard.released, window.keyboard.released);

    TakeDevice(step.mouse[0], window.mouse);
    for (int32_t device = 1; device < kMouseDeviceCount; ++device) {
        WindowTouchDevice& touch = window.touches[device];
        TakeDevice(step.mouse[device], touch.buttons);
        step.deviceX[device] = touch.x;
        step.deviceY[device] = touch.y;
    }

    window.keyboard.pressed.fill(0);
    window.keyboard.released.fill(0);
}

void IO_Update() {
    InputState& state = IO_State();
    StepInputSide& step = state.step;
    ++step.stepCounter;
    // Merge only sets flags, so the old edges have to go first. At the end of a playback, where
    // readFrame changes nothing, this also leaves no presses while held keys stay held.
    step.keyboard.pressed.fill(0);
    step.keyboard.released.fill(0);
    for (MouseDeviceState& mouse : step.mouse)
        ClearEdges(mouse);

    InputRecording& recording = Recording();
    if (recording.mode() == InputRecordMode::Playback) {
        recording.readFrame(step);
    } else {
        IO_TakeWindowState();
        IO_UpdateVirtualKeys();
    }
    // Written after the virtual key pass, so the record holds whatever that pass changed in the
    // step; playback skips the pass.
    if (recording.mode() == InputRecordMode::Record) recording.writeFrame(step);
    const PlatformWindow* window = Window_Platform();
    // Polled in each mode; having no window counts as having no focus.
    Gamepad_Poll(window && window->HasFocus());
}

void IO_CopyWindowInputBlock() {
    InputState& state = IO_State();
    state.stepBlock = state.windowBlock;
}

} // namespace vornak
