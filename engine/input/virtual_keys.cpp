/*
 * Turns touches into key and mouse button events once per input step, and hands out and frees the
 * slots of the shared virtual key table. A slot is free exactly when its flags are 0, so finding
 * and freeing work on that field alone. The step update compares this step's touch set with the
 * one kept in the input state, and the difference gives the press and release edges.
 */
#include "engine/input/virtual_keys.h"

#include "engine/app/window/view_source.h"
#include "engine/input/input.h"

namespace vornak {

namespace {

bool InRange(int32_t index) {
    return index >= 0 && index < kVirtualKeyCount;
}

// The right and bottom edges are exclusive, so two keys that share a border are not both hit by a
// touch on it.
bool Touches(const VirtualKey& key, float x, float y) {
    return key.x1 <= x && x < key.x2 && key.y1 <= y && y < key.y2;
}

std::bitset<kVirtualKeyCount> ConsumeTouches(InputState& state) {
    const std::array<float, 16> m = Window_ViewSource().windowToGui();
    std::bitset<kVirtualKeyCount> touched;
    for (TouchRecord& record : state.stepBlock) {
        if ((record.state & 0x80000000u) == 0) continue;
        // The matrix is column-major: m[12] and m[13] hold the translation. Key rectangles are in
        // GUI coordinates, so the touch is mapped first.
        const float x = m[0] * record.x + m[4] * record.y + m[12];
        const float y = m[1] * record.x + m[5] * record.y + m[13];
        for (const VirtualKey& key : state.virtualKeys)
            if ((key.flags & kVirtualKeyActive) && Touches(key, x, y)) touched.set(key.index);
        record.state = 0;
    }
    return touched;
}

/// Pressed on the first touched step, then down / held, released on the step the touch ends.
void Apply(uint8_t& pressed, uint8_t& down, uint8_t& released, bool hit, bool edge) {
    // Flags are only set, not cleared, so several virtual keys can feed the same key code.
    if (hit && edge) pressed = 1;
    if (hit && !edge) down = 1;
    if (!hit && edge) released = 1;
}

} // namespace

int32_t IO_FindFreeVirtualKey() {
    const auto& keys = IO_State().virtualKeys;
    for (int32_t index = 0; index < kVirtualKeyCount; ++index)
        if (keys[index].flags == 0) return index;
    return -1;
}

void IO_ClearVirtualKeys() {
    for (VirtualKey& key : IO_State().virtualKeys)
        key.flags = 0;
}

void IO_FreeVirtualKey(int32_t index) {
    if (InRange(index)) IO_State().virtualKeys[index].flags = 0;
}

void IO_UpdateVirtualKeys() {
    InputState& state = IO_State();
    const std::bitset<kVirtualKeyCount> touched = ConsumeTouches(state);
    const std::bitset<kVirtualKeyCount> changed = touched ^ state.touchedVirtualKeys;
    StepInputSide& step = state.step;
    for (const VirtualKey& key : state.virtualKeys) {
        if (!(key.flags & kVirtualKeyActive)) continue;
        const bool hit = touched[key.index], edge = changed[key.index];
        if (key.key != 0) {
            if (key.key < 0 || key.key >= kKeyCodeCount) continue;
            KeyboardState& keyboard = step.keyboard;
            Apply(keyboard.pressed[key.key], keyboard.down[key.key], keyboard.released[key.key], hit, edge);
            continue;
        }
        // Buttons count from 1 across all mouse devices: button 1 is device 0, index 0, and button
        // kMouseButtonCount + 1 is device 1, index 0.
        if (key.button < 1 || key.button > kMouseDeviceCount * kMouseButtonCount) continue;
        MouseDeviceState& mouse = step.mouse[(key.button - 1) / kMouseButtonCount];
        const int32_t button = (key.button - 1) % kMouseButtonCount;
        Apply(mouse.pressed[button], mouse.held[button], mouse.released[button], hit, edge);
    }
    // Stored last, because the edges above need the previous step's set.
    state.touchedVirtualKeys = touched;
}

} // namespace vornak
