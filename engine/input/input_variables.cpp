/*
 * Serves the built-in mouse and keyboard variables by passing their reads and writes straight to
 * the input functions. Nothing is cached in the object, so each read asks the input layer again,
 * and Input_InstallVariableServices hands one shared instance to the variable layer.
 */
#include "engine/input/input_variables.h"

#include "engine/app/window/window_coordinates.h"
#include "engine/input/device_mouse.h"
#include "engine/input/input.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

// Passed to each mouse call below, so touch devices 1 to 9 do not show through these variables.
constexpr std::int32_t kMouseDevice = 0;

/// Mouse device 0 and the keyboard, step side.
class StepInput final : public InputVariableServices {
  public:
    std::int32_t MouseX() override { return Window_GetDeviceMouseX(kMouseDevice); }
    std::int32_t MouseY() override { return Window_GetDeviceMouseY(kMouseDevice); }
    std::int32_t MouseButton() override { return IO_GetMouseButton(kMouseDevice); }
    void SetMouseButton(std::int32_t button) override { IO_SetMouseButton(kMouseDevice, button); }
    std::int32_t MouseLastButton() override { return IO_GetMouseLastButton(kMouseDevice); }
    void SetMouseLastButton(std::int32_t button) override { IO_SetMouseLastButton(kMouseDevice, button); }
    std::int32_t CurrentKey() override { return IO_GetCurrentKey(); }
    void SetCurrentKey(std::int32_t key) override { IO_SetCurrentKey(key); }
    std::int32_t LastKey() override { return IO_GetLastKey(); }
    void SetLastKey(std::int32_t key) override { IO_SetLastKey(key); }
    std::int32_t LastChar() override { return IO_GetLastChar(); }
    void SetLastChar(std::int32_t character) override { IO_SetLastChar(character); }
    std::string KeyboardString() override { return IO_GetKeyboardString(); }
    void SetKeyboardString(const std::string& text) override { IO_SetKeyboardString(text); }
};

} // namespace

void Input_InstallVariableServices() {
    // Static because its address is handed over and has to stay valid after this call returns.
    static StepInput state;
    Variable_SetInputServices(&state);
}

} // namespace vornak
