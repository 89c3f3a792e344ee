#include "game/boot/damaged_profile.h"
#include "game/menus/pause_menu.h"

// The menu object's life outside its input: the fades that end in a menu change or a close, the
// "back" and "closed" user events, the forced close and the profile labels at the main menu.
namespace vornak::game {
namespace {

constexpr double kOpenAlpha = 0.5;

Value FadeStep(const GameCode& code) {
    return 0.1 * Value(code.Global(var::delta));
}

// Differs from the script: the count stops at 0. Several screens lower it as they close; below
// 0 the pause toggle, which needs 0, would be refused for the rest of the run.
void LowerPauseAllowed(const GameCode& code) {
    if (Value(code.Global(var::pause_allowed)) > 0) code.Global(var::pause_allowed) -= 1;
}

/// The first button of `menu` that is not a description line; 0 when there is none.
int32_t FirstSelectable(const GameCode& code, const Value& menu) {
    using namespace menu;
    for (int32_t i = 0; i < SizeOf(code, menu); ++i)
        if (ActionOf(code, ButtonAt(code, menu, i)) != MenuAction::quest_entry) return i;
    return 0;
}

void ApplyMenuChange(const GameCode& code) {
    using namespace menu;
    const Value menus = code.Self(var::menu_list);
    const Value titles = code.Self(var::menu_title_list);
    if (code.Self(var::going_back)) {
        const int32_t count = SizeOf(code, menus);
        if (count > 1) {
            code.Call(builtin::ds_list_delete, menus, count - 1);
            code.Call(builtin::ds_list_delete, titles, count - 1);
        }
    } else {
        const Value opener = ButtonAt(code, code.Self(var::current_menu), code.Self(var::selected_button));
        code.Call(builtin::ds_list_add, menus, code.Self(var::change_menu));
        code.Call(builtin::ds_list_add, titles, ButtonGet(code, opener, ButtonProperty::text, ""));
    }
    code.Self(var::going_back) = 0;
    code.Self(var::current_menu) = code.Self(var::change_menu);
    code.Self(var::change_menu) = -1;
    code.Self(var::black_alpha) = 0;
    code.Self(var::selected_button) = FirstSelectable(code, code.Self(var::current_menu));
    code.Self(var::fadeout) = 0;
}

void FadeOut(GameCode& code) {
    using namespace menu;
    if (code.Self(var::destroy)) code.Self(var::bg_alpha) -= FadeStep(code);
    code.Self(var::black_alpha) -= FadeStep(code);
    if (Value(code.Self(var::black_alpha)) > 0) return;
    if (code.Self(var::destroy) && code.Self(var::visible)) code.Call(builtin::event_user, 1);
    if (Value(code.Self(var::change_menu)) != -1) ApplyMenuChange(code);
}

} // namespace

void obj_pause_menu_Step_0(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Step_0", self, other);
    code.Line(1);
    PauseMenu_WatchTypedCode(code);
    if (!code.Self(var::visible)) return;
    PauseMenu_ReclaimInput(code);
    code.Line(2);
    const bool raiseVeil = Value(code.Self(var::bg_alpha)) < kOpenAlpha && !code.Self(var::destroy);
    const bool raiseText = Value(code.Self(var::black_alpha)) < kOpenAlpha && !code.Self(var::fadeout);
    if (raiseVeil) code.Self(var::bg_alpha) += FadeStep(code);
    if (raiseText) code.Self(var::black_alpha) += FadeStep(code);
    code.Line(3);
    if (Value(code.Self(var::fadeout)) == 1) FadeOut(code);
}

// User event 0, "back": one menu back, or closing from the root outside the main menu.
void obj_pause_menu_Other_10(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Other_10", self, other);
    code.Line(1);
    const Value menus = code.Self(var::menu_list);
    const int32_t count = SizeOf(code, menus);
    const Value current = code.Self(var::current_menu);
    if (count > 1) {
        code.Line(2);
        if (current == Value(code.Self(var::options_menu))) code.Script(scr_settings_save);
        code.Self(var::fadeout) = 1;
        code.Self(var::change_menu) = ButtonAt(code, menus, count - 2);
        code.Self(var::going_back) = 1;
        PlaySound(code, kSoundBack);
        return;
    }
    code.Line(3);
    if (InMainMenuRoom(code)) return;
    PlaySound(code, kSoundBack);
    code.Self(var::fadeout) = 1;
    code.Self(var::destroy) = 1;
    if (current == Value(code.Self(var::menu_shrine))) {
        LowerPauseAllowed(code);
        code.With(obj::obj_player, [&] { code.Self(var::image_index) += 1; });
    }
}

// User event 1, "closed": the menu hides, the heads-up display returns and, when asked, the
// black fade takes the game back to the main menu.
void obj_pause_menu_Other_11(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Other_11", self, other);
    code.Line(1);
    for (int32_t slot : {var::previous_bg, var::current_bg, var::next_bg})
        code.Self(slot) = -1;
    code.Self(var::next_bg_alpha) = 0;
    code.Self(var::current_bg_alpha) = 0;
    code.Self(var::bg_alpha) = 0;
    code.Self(var::visible) = Value::Bool(false);
    code.Line(2);
    if (!InMainMenuRoom(code)) {
        code.With(obj::obj_UI, [&] { code.Self(var::ui_alpha_target) = 1; });
        if (code.Self(var::to_menu)) {
            const Value fade = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                         "important_instances", obj::obj_fadein_black);
            code.On(fade.int32(), var::to_menu) = Value::Bool(true);
            code.Self(var::to_menu) = Value::Bool(false);
        }
    }
    code.Line(3);
    code.Call(builtin::texture_flush, "Loading");
}

void obj_pause_menu_Step_2(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Step_2", self, other);
    code.Line(1);
    if (!code.Self(var::force_close)) return;
    code.Self(var::force_close) = Value::Bool(false);
    code.Self(var::destroy) = Value::Bool(true);
    code.Self(var::visible) = Value::Bool(false);
    LowerPauseAllowed(code);
    code.With(obj::obj_blessings, [&] { code.Self(var::go_back) = 1; });
    code.With(obj::obj_bestiary, [&] { code.Self(var::go_back) = 1; });
}

// Room start: at the main menu the menu may open again and the profile labels follow the saves.
void obj_pause_menu_Other_4(CInstance* self, CInstance* other) {
    using namespace menu;
    GameCode code("wzl_Object_obj_pause_menu_Other_4", self, other);
    code.Line(1);
    if (!InMainMenuRoom(code)) return;
    code.Self(var::destroy) = 0;
    code.Self(var::fadeout) = 0;
    code.Line(2);
    for (int32_t slot = 0; slot < kProfileSlots; ++slot) {
        const Value number = code.Call(builtin::string, slot);
        Value suffix = " (" + Text(code, "Pause", "empty") + ")";
        const bool saved = bool{code.Call(builtin::file_exists, "savegame/profile" + number + ".vsav")};
        if (saved || code.Script(scr_data_read, "profile_in_use", number, 0, kSettingsSlot) > 0.5)
            suffix = "";
        if (ProfileSlotIsDamaged(code, slot)) suffix = DamagedSuffix(code);
        const Value button = code.Self(var::button_profile, slot);
        ButtonSet(code, button, ButtonProperty::text,
                  ButtonGet(code, button, ButtonProperty::caption, "") + suffix);
    }
}

} // namespace vornak::game
