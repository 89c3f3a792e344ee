#include "game/animation/callback_call.h"
#include "game/dialogue/dialog_maps.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"

// Choices and callbacks: a choice is a map of its text, the verse it leads to, a visibility
// callback and its actions; a callback is the animation system's record, a script number and
// its arguments, here with at most six of them.
namespace vornak::game {
namespace {

constexpr int32_t kMaxDialogCallbackElements = 7;
constexpr const char* kInvalidScript = "log_callback_execute: invalid script ";

} // namespace

// scr_dialog_choice_create(text, goto[, visibility = -1, action, ...]): the actions that are not
// -1, in order, or undefined when every one given is -1
RValue& scr_dialog_choice_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_dialog_choice_create", self, other, argc, args);
    constexpr int32_t kFirstAction = 3;
    code.Line(1);
    const Value text = code.Argument(0);
    const Value next = code.Argument(1);
    code.Line(2);
    const Value visibility = code.ArgumentCount() > 2 ? code.Argument(2) : Value(-1);
    code.Line(3);
    const Value choice = code.Call(builtin::ds_map_create);
    code.Call(builtin::ds_map_set, choice, DialogKey(dialog_key::kText), text);
    code.Call(builtin::ds_map_set, choice, DialogKey(dialog_key::kChoiceGoto), next);
    code.Call(builtin::ds_map_set, choice, DialogKey(dialog_key::kVisibility), visibility);
    code.Line(4);
    if (code.ArgumentCount() > kFirstAction) {
        Value actions;
        int32_t kept = 0;
        for (int32_t i = kFirstAction; i < code.ArgumentCount(); ++i) {
            const Value action = code.Argument(i);
            if (action == -1) continue;
            if (kept == 0) actions = code.Call(builtin::array_create, 0);
            actions.set(kept++, action);
        }
        code.Call(builtin::ds_map_set, choice, DialogKey(dialog_key::kActions), actions);
    }
    return code.Return(result, choice);
}

// if (choice != undefined && ds_exists(choice, ds_type_map)) ds_map_destroy(choice)
RValue& scr_dialog_choice_destroy(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_dialog_choice_destroy", self, other, argc, args);
    code.Line(1);
    const Value choice = code.Argument(0);
    if (Dialog_IsMap(code, choice)) code.Call(builtin::ds_map_destroy, choice);
    return code.Return(result, 0);
}

// Runs the choice's actions in order, then gives its goto verse (-1 when it has none).
RValue& scr_dialog_choice_execute(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_dialog_choice_execute", self, other, argc, args);
    code.Line(1);
    const Value choice = code.Argument(0);
    if (Dialog_Has(code, choice, dialog_key::kActions)) {
        const Value actions = Dialog_Find(code, choice, dialog_key::kActions);
        for (int32_t i = 0; Value(i) < code.Call(builtin::array_length_1d, actions); ++i) {
            code.Script(scr_dialog_callback_execute, Element(actions, i));
        }
    }
    code.Line(2);
    if (!Dialog_Has(code, choice, dialog_key::kChoiceGoto)) return code.Return(result, -1);
    return code.Return(result, Dialog_Find(code, choice, dialog_key::kChoiceGoto));
}

// Hidden without a visibility entry, shown for -1, else the visibility callback's own answer.
RValue& scr_dialog_choice_check_visible(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                        RValue** args) {
    GameCode code("wzl_Script_scr_dialog_choice_check_visible", self, other, argc, args);
    code.Line(1);
    const Value choice = code.Argument(0);
    if (!Dialog_Has(code, choice, dialog_key::kVisibility)) return code.Return(result, 0);
    code.Line(2);
    const Value visibility = Dialog_Find(code, choice, dialog_key::kVisibility);
    if (visibility == -1) return code.Return(result, 1);
    code.Line(3);
    return code.Return(result, code.Script(scr_dialog_callback_execute, visibility));
}

// The choice's text as it was given, or "" for anything that is no choice with a text.
RValue& scr_dialog_choice_get_text(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_dialog_choice_get_text", self, other, argc, args);
    code.Line(1);
    const Value choice = code.Argument(0);
    if (Dialog_IsMap(code, choice) && Dialog_Has(code, choice, dialog_key::kText))
        return code.Return(result, Dialog_Find(code, choice, dialog_key::kText));
    return code.Return(result, "");
}

// scr_dialog_callback_create(script, argument1, ...): the same record as scr_callback makes
RValue& scr_dialog_callback_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_dialog_callback_create", self, other, argc, args);
    code.Line(1);
    return scr_callback(self, other, result, argc, args);
}

// Runs the callback's script on self with its arguments.
// Differs from the script: a script number that names no compiled script gets a line of its own
// and -1 instead of a call past the script table.
RValue& scr_dialog_callback_execute(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_dialog_callback_execute", self, other, argc, args);
    code.Line(1);
    return code.Return(result, Callback_Run(code, code.Argument(0), kMaxDialogCallbackElements,
                                            [](const GameCode& caller, int32_t index) {
                                                return Value(kInvalidScript) +
                                                       caller.Call(builtin::string, index);
                                            }));
}

} // namespace vornak::game
