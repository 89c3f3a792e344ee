#include "game/facade/script_constants.h"
#include "game/menus/pause_menu.h"

// The menu object's begin step: guards, the back input, the opening while hidden, then the
// latched moves of the selection and of sliders and the confirm that hands a button to its action.
namespace vornak::game {
namespace {

Value FirstPad(const GameCode& code) {
    return code.On(obj::obj_gamepad_handler, var::gp_players, 0);
}

bool Pressed(const GameCode& code, ScriptFn predicate) {
    return code.Script(predicate, FirstPad(code)) > 0.5;
}

/// -1, 0 or 1 from two held directions; both held count as neutral.
int32_t Direction(const GameCode& code, ScriptFn towards, ScriptFn away) {
    const Value pad = FirstPad(code);
    return (code.Script(towards, pad) - code.Script(away, pad)).int32();
}

bool TakesInput(const GameCode& code) {
    using namespace menu;
    return code.Self(var::active) && !code.Self(var::fadeout);
}

Value SelectedButton(const GameCode& code) {
    using namespace menu;
    return ButtonAt(code, code.Self(var::current_menu), code.Self(var::selected_button));
}

bool ConsoleHeld(const GameCode& code) {
    using namespace menu;
    return code.Global(var::pause) && Value(code.Self(var::os_type)) == kOsXboxOne &&
           code.On(obj::obj_xbox_handler, var::xbox_constrained);
}

void ServeClosing(const GameCode& code) {
    using namespace menu;
    if (InMainMenuRoom(code) || !code.Global(var::pause)) return;
    code.Global(var::pause) = Value::Bool(false);
    code.Call(builtin::audio_resume_all);
    code.Script(scr_force_activate_instances);
}

/// Moves the selection by `dir` with wrap, over description lines; a one-button menu keeps it.
void MoveSelection(GameCode& code, int32_t dir) {
    using namespace menu;
    const int32_t start = Value(code.Self(var::selected_button)).int32();
    const Value menu = code.Self(var::current_menu);
    int32_t selected = start;
    MenuAction action = MenuAction::none;
    do {
        const int32_t before = selected;
        selected += dir;
        const int32_t count = SizeOf(code, menu);
        if (selected < 0) selected += count;
        if (selected >= count) selected -= count;
        action = ActionOf(code, ButtonAt(code, menu, selected));
        if (selected == before) {
            selected = start;
            break;
        }
    } while (action == MenuAction::quest_entry);
    code.Self(var::selected_button) = selected;
    if (selected != start) PlaySound(code, kSoundMove);
}

/// The direction of an axis when it may act now: 0 while it is neutral, the menu takes no input
/// (both re-arm the latch in `latchSlot`) or it is held since its last move.
int32_t LatchedDirection(GameCode& code, int32_t latchSlot, ScriptFn towards, ScriptFn away) {
    using namespace menu;
    const int32_t dir = Direction(code, towards, away);
    if (dir == 0 || !TakesInput(code)) {
        code.Self(latchSlot) = Value::Bool(true);
        return 0;
    }
    if (!code.Self(latchSlot)) return 0;
    code.Self(latchSlot) = Value::Bool(false);
    return dir;
}

void SliderStep(GameCode& code, int32_t dir) {
    using namespace menu;
    const Value button = SelectedButton(code);
    if (ButtonGet(code, button, ButtonProperty::style, Code(ButtonStyle::plain)) != Code(ButtonStyle::slider))
        return;
    const Value next = ButtonGet(code, button, ButtonProperty::value, 0) +
                       Value(dir) * ButtonGet(code, button, ButtonProperty::step, 0);
    if (next < ButtonGet(code, button, ButtonProperty::min_value, 0) ||
        next > ButtonGet(code, button, ButtonProperty::max_value, 0))
        return;
    PlaySound(code, kSoundMove);
    ButtonSet(code, button, ButtonProperty::value, next);
    code.Call(builtin::variable_global_set, ButtonGet(code, button, ButtonProperty::global_name, ""), next);
}

void Confirm(GameCode& code) {
    using namespace menu;
    if (!Pressed(code, scr_use_menu) || !TakesInput(code)) return;
    const Value button = SelectedButton(code);
    const MenuAction action = ActionOf(code, button);
    if (action != MenuAction::back)
        PlaySound(code, ButtonGet(code, button, ButtonProperty::sound, kSoundConfirm));
    PauseMenu_Dispatch(code, button, action);
}

} // namespace

void obj_pause_menu_Step_1(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Step_1", self, other);
    code.Line(1);
    if (ConsoleHeld(code)) return;
    code.Line(2);
    if (code.Self(var::destroy)) {
        ServeClosing(code);
        return;
    }
    code.Line(3);
    if (Pressed(code, scr_back_menu) && TakesInput(code) && code.Self(var::visible))
        code.Call(builtin::event_user, 0);
    code.Line(4);
    if (!code.Self(var::visible)) PauseMenu_Open(code);
    code.Line(5);
    if (const int32_t dir = LatchedDirection(code, var::can_press, scr_down_menu, scr_up_menu))
        MoveSelection(code, dir);
    if (const int32_t dir = LatchedDirection(code, var::can_press_horizontal, scr_right_menu, scr_left_menu))
        SliderStep(code, dir);
    Confirm(code);
}

} // namespace vornak::game
