/*
 * Checks that the keyboard and mouse variables of the built-in table share one state with the IO_
 * functions. Values go in by variable name and are compared with the IO_ getters, or read back by
 * name. The fixture first starts the input state, then the variable table, and last installs the
 * services that join the two.
 */
#include "engine/input/input_variables.h"

#include <gtest/gtest.h>

#include "engine/app/window/window_coordinates.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/value.h"
#include "engine/input/device_mouse.h"
#include "engine/input/input.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/variable_access.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

class InputVariables : public ::testing::Test {
  protected:
    InputVariables() {
        IO_Init();
        BuiltinVariables_Init();
        Input_InstallVariableServices();
    }
    // Undoes the constructor in reverse: the services are detached before the table and the input
    // state they join go away.
    ~InputVariables() override {
        Variable_SetInputServices(nullptr);
        Variable_BuiltIn_Free();
        IO_Shutdown();
    }

    static Value Get(const char* name) {
        Value value;
        Variable_GetOnInstance(nullptr, Variable_BuiltIn_Find(name), kNoArrayIndex, value.raw());
        return value;
    }
    static void Set(const char* name, Value value) {
        Variable_SetOnInstance(nullptr, Variable_BuiltIn_Find(name), kNoArrayIndex, value.raw());
    }
};

TEST_F(InputVariables, KeyboardVariablesReadAndWriteTheStepState) {
    Set("keyboard_lastkey", 65.0);
    EXPECT_EQ(IO_GetLastKey(), 65);
    EXPECT_EQ(Get("keyboard_lastkey").raw()->real, 65);
    // 39.5 lies halfway between 39 and 40, so plain truncation would show up here as 39.
    Set("keyboard_key", 39.5);
    EXPECT_EQ(IO_GetCurrentKey(), 40) << "rounded, halves to even";
    Set("keyboard_string", "héllo");
    EXPECT_EQ(IO_GetKeyboardString(), "héllo");
    EXPECT_STREQ(RValue_GetCString(Get("keyboard_string").raw()), "héllo");
    // Just the first character is kept, so "Zed" reads back as a string of one letter.
    Set("keyboard_lastchar", "Zed");
    EXPECT_EQ(IO_GetLastChar(), 'Z');
    EXPECT_STREQ(RValue_GetCString(Get("keyboard_lastchar").raw()), "Z");
}

TEST_F(InputVariables, MouseButtonsOfTheMouseDevice) {
    Set("mouse_button", 2.0);
    EXPECT_EQ(IO_GetMouseButton(0), 2);
    Set("mouse_lastbutton", 3.0);
    EXPECT_EQ(Get("mouse_lastbutton").raw()->real, 3);
    EXPECT_EQ(Get("mouse_x").raw()->real, Window_GetDeviceMouseX(0));
}

} // namespace
} // namespace vornak
