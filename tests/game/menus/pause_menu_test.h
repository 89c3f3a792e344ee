#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/world/variables/variable_services.h"
#include "game/menus/button_property.h"
#include "game/menus/menu_action.h"
#include "tests/game/harness/game_harness.h"

// What the menu object's tests share: a booted game held in its boot room, the menu object made
// the way the splash makes it, and readers of its menus and buttons.
namespace vornak::game::testing {

using menu::ButtonProperty;
using menu::ButtonStyle;
using menu::MenuAction;

// delta = frame time × 0.00003: a thirtieth of a second makes it 1.
inline constexpr int64_t kDeltaOneFrame = 33334;
inline constexpr int32_t kStepCap = 300;

/// The operating-system type that game code reads, for as long as it lives.
class FakeOsType final : public ShellVariableServices {
  public:
    explicit FakeOsType(int32_t os) : m_os(os) { m_previous = Variable_SetShellServices(this); }
    ~FakeOsType() override { Variable_SetShellServices(m_previous); }
    FakeOsType(const FakeOsType&) = delete;
    FakeOsType& operator=(const FakeOsType&) = delete;
    int32_t OsType() override { return m_os; }

  private:
    int32_t m_os;
    ShellVariableServices* m_previous = nullptr;
};

/// The display's size that game code reads, for as long as it lives.
class FakeDisplay final {
  public:
    FakeDisplay(int32_t width, int32_t height) {
        s_width = width;
        s_height = height;
        Function_Replace("display_get_width", [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
            result = RValue_MakeReal(s_width);
        });
        Function_Replace("display_get_height", [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
            result = RValue_MakeReal(s_height);
        });
    }
    ~FakeDisplay() {
        Function_Replace("display_get_width", m_width);
        Function_Replace("display_get_height", m_height);
    }
    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;

  private:
    static BuiltinFn Original(const char* name) {
        int32_t id = -1;
        Function_Find(name, &id);
        return Function_Record(id)->function;
    }
    BuiltinFn m_width = Original("display_get_width");
    BuiltinFn m_height = Original("display_get_height");
    static inline int32_t s_width = 0;
    static inline int32_t s_height = 0;
};

/// The game booted as a player starts it: the splash skipped with Enter on its second step, so
/// the menu object the splash makes is open in the main-menu room and faded in. The text table is
/// not loaded: texts read as their look-up placeholders.
class PauseMenuTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", kStepCap));
        SetVariable(obj::obj_localization_handler, var::loaded, Value::Bool(true), kNoArrayIndex);
        for (int i = 0; i < kStepCap && InstanceCount(obj::obj_SplashScreen) == 0; ++i)
            Step();
        StepAtDeltaOne();
        StepPressing(input::kKeyEnter);
        StepAtDeltaOne(6);
        ASSERT_EQ(InstanceCount(obj::obj_pause_menu), 1);
    }

    /// Goes to `room` as game code asks for it; the room is entered after the next step.
    void EnterRoom(int32_t room) {
        CallBuiltin("room_goto", room);
        StepAtDeltaOne();
    }
    /// Asks for the menu at the root `rootSlot` as the pause toggle and the shrine do, and lets it
    /// open and fade in.
    void Reopen(int32_t rootSlot) {
        SetMenuVariable(var::destroy, Value::Bool(false));
        SetMenuVariable(var::fadeout, Value::Bool(false));
        SetMenuVariable(var::current_menu, MenuVariable(rootSlot));
        SetVariable(obj::obj_pause_menu, var::visible, Value::Bool(false));
        StepAtDeltaOne(6);
    }
    void OpenIn(int32_t room, int32_t rootSlot) {
        EnterRoom(room);
        Reopen(rootSlot);
    }
    /// A new menu object in place of the splash's, made under the fakes the test has set up.
    static void Remake() {
        CallBuiltin("instance_destroy", obj::obj_pause_menu);
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_pause_menu);
    }
    void StepAtDeltaOne(int count = 1) { Step(count, kDeltaOneFrame); }
    /// One step with `key` held down since the step before.
    void StepPressing(int32_t key) {
        KeyDown(key);
        StepAtDeltaOne();
        KeyUp(key);
    }
    /// Steps until no fade runs, at most a second.
    void StepUntilSettled() {
        for (int i = 0; i < 60 && static_cast<bool>(MenuVariable(var::fadeout)); ++i)
            StepAtDeltaOne();
    }

    static Value MenuVariable(int32_t slot, int32_t index = kNoArrayIndex) {
        return GetVariable(obj::obj_pause_menu, slot, index);
    }
    static void SetMenuVariable(int32_t slot, const Value& value) {
        SetVariable(obj::obj_pause_menu, slot, value, kNoArrayIndex);
    }
    static Value Property(const Value& button, menu::ButtonProperty property,
                          const Value& fallback = Value()) {
        return Script(scr_button_get, button, menu::Key(property), fallback);
    }
    static int32_t Size(const Value& list) { return CallBuiltin("ds_list_size", list).int32(); }
    static Value Entry(const Value& list, int32_t index) {
        return CallBuiltin("ds_list_find_value", list, index);
    }
    /// The `text` of every button of `menu`, in order.
    static std::vector<std::string> Texts(const Value& menu) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < Size(menu); ++i)
            texts.push_back(Property(Entry(menu, i), menu::ButtonProperty::text, "").text());
        return texts;
    }
    static std::vector<std::string> MenuTexts(int32_t menuSlot) { return Texts(MenuVariable(menuSlot)); }
    static std::string Localised(const char* section, const char* key) {
        return Script(scr_localization_get_text, section, key).text();
    }
    /// Writes an empty save file of profile `slot`.
    void WriteProfile(int32_t slot) const {
        const std::filesystem::path folder = SaveRoot() / "Vornak" / "savegame";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("profile" + std::to_string(slot) + ".vsav")) << "{}";
    }
    static Value CurrentButton() {
        return Entry(MenuVariable(var::current_menu), MenuVariable(var::selected_button).int32());
    }
};

} // namespace vornak::game::testing
