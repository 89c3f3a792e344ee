#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A tutorial sign: read with the loot action, it opens its tutorial's text in a dialogue box that
// stays open while the player stands within 32 pixels of it, hidden meanwhile; walking away
// closes the box and the sign fades back in. Reading records the tutorial in the bestiary.
namespace vornak::game {
namespace {

constexpr double kSignAnimationSpeed = 0.25;
constexpr double kSignStayOpenReach = 32;
constexpr double kSignHiddenWhileRead = 20;
constexpr double kSignHiddenAfterLeaving = 8;
constexpr int32_t kSignReadSound = snd::snd_479;
constexpr double kSignBoxWidth = 960;
constexpr double kSignDestroyTreeWithBox = 1;
constexpr double kSignConfirmKeepsBox = 0;

/// "Tutorial" and the sign's number, counted from 1: the key of its text and of its page.
Value SignTutorialName(const GameCode& code) {
    return "Tutorial" + code.Call(builtin::string, code.Self(var::preset_id) + 1);
}

bool SignReaderStaysNear(const GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    return static_cast<bool>(code.Call(
        builtin::point_in_rectangle, code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y),
        x - kSignStayOpenReach, y - kSignStayOpenReach, x + kSignStayOpenReach, y + kSignStayOpenReach));
}

/// The box of a reader who walked away goes, its tree with it; a copy of the sign fades in.
void CloseSignBox(GameCode& code) {
    code.Self(var::visible_timer) = kSignHiddenAfterLeaving;
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), code.Self(var::sprite_index),
                code.Self(var::image_index), 40, 0.25, 1, 1, 1, 0, 0, 0, -1, 0, 0, 0.1, kWhite, -0.1, 0, 0);
    code.With(code.Self(var::my_dialogue).Get().int32(), [&] { code.Call(builtin::instance_destroy); });
}

/// The text, its input tokens as the current device names them, in a box of one verse that only
/// walking away closes.
void ReadSign(GameCode& code) {
    code.Line(51);
    code.Script(scr_audio_sfx_play_current_position, kSignReadSound);
    code.Line(52);
    code.Script(scr_bestiary_unlock, SignTutorialName(code));
    code.Line(53);
    code.Self(var::visible_timer) = kSignHiddenWhileRead;
    code.Line(54);
    WorldObject_FadeOut(code);
    code.Line(55);
    const Value text =
        code.Script(scr_text_convert_buttons,
                    code.Script(scr_localization_get_text, "Tutorial_Texts", SignTutorialName(code)));
    code.Line(56);
    const Value tree = code.Script(scr_dialog_tree_create);
    const Value verse = code.Script(scr_dialog_verse_create, text);
    code.Script(scr_dialog_tree_add_verse, tree, verse);
    code.Line(59);
    code.Self(var::my_dialogue) =
        code.Script(scr_dialog_active_initiate, tree, code.Global(var::button_prompts),
                    kSignDestroyTreeWithBox, kSignConfirmKeepsBox, kSignBoxWidth);
}

} // namespace

void obj_tutorial_text_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_tutorial_text_PreCreate_0", self, other);
}

void obj_tutorial_text_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tutorial_text_Create_0", self, other);
    code.Line(1);
    code.Self(var::visible_timer) = 0;
    code.Line(2);
    code.Self(var::my_dialogue) = -1;
    code.Line(3);
    code.Self(var::image_index) = code.Call(builtin::random, code.Self(var::image_number));
    code.Line(4);
    code.Self(var::image_speed) = 0;
}

// Without a player there is no one to read the sign: it only shows itself.
void obj_tutorial_text_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tutorial_text_Step_0", self, other);
    code.Line(1);
    if (code.Script(scr_inview) && code.Self(var::visible_timer) <= 0) {
        code.Self(var::image_index) += kSignAnimationSpeed * code.Global(var::delta);
        WorldObject_QueueReadable(code);
    }
    if (!WorldObject_PlayerExists(code)) return;
    code.Line(2);
    bool canInteract = true;
    code.Line(3);
    const Value box = code.Self(var::my_dialogue);
    if (box != -1 && code.Call(builtin::instance_exists, box)) {
        if (SignReaderStaysNear(code))
            canInteract = false;
        else
            CloseSignBox(code);
    }
    code.Line(4);
    if (canInteract && code.Self(var::visible_timer) > 0)
        code.Self(var::visible_timer) -= code.Global(var::delta);
    code.Line(5);
    if (!canInteract ||
        !code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player))
        return;
    code.On(obj::obj_player, var::can_loot) = 1;
    if (WorldObject_PlayerLootsNow(code)) ReadSign(code);
}

} // namespace vornak::game
