/*
 * Runs a state machine whose number, current_splash, Advance moves on by one. Each step first
 * looks for a skip, then lets HandlerStage create handlers, then lets StateStage move the fades,
 * holds and zoom, so handler creation sees the alpha that the previous step left. The states share
 * the splash instance's variables, above all current_alpha and current_keep, which one state
 * leaves ready for the next. Both ways out end in MakeMenuAndLeave.
 */
#include <array>

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The splash room: a background, two caption screens and the title, timed by `delta`. At fixed
// points it makes the long-lived handlers the boot does not; confirm or a pending reset skips to
// the menus, making every missing handler at once.
namespace vornak::game {
namespace {

constexpr double kVkSpace = 32;
constexpr int32_t kChoirSound = snd::snd_500;
constexpr int32_t kFadingSound = snd::snd_36;
// Holds are counted down by `delta`, not by steps: at a delta of 1 this lasts 90 steps, at 2 it
// lasts 45.
constexpr double kCaptionHold = 90;
constexpr double kTitleHold = 260;
constexpr double kPulsePeak = 0.27;
constexpr double kHandlerAlpha = 0.9;

// The values must stay consecutive and in playing order, because Advance only adds 1. The two
// caption-in values, 3 and 6, also serve as indices into current_text.
enum SplashState : int32_t {
    kStart = 0,
    kBackgroundWait = 1,
    kBackgroundIn = 2,
    kFirstCaptionIn = 3,
    kFirstCaptionHeld = 4,
    kFirstCaptionOut = 5,
    kSecondCaptionIn = 6,
    kSecondCaptionHeld = 7,
    kSecondCaptionOut = 8,
    kTitleIn = 9,
    kTitleHeld = 10,
    kTitleOut = 11,
};

struct Handler {
    int32_t object;
    const char* line;
    bool atSplash; ///< made at the splash's own position rather than at (0, 0)
};

// The order matters: HandlerStage and MakeSecondCaptionHandlers pick entries by index, 0 and 1 in
// the former, 2 to 4 in the latter.
constexpr std::array kSkipHandlers{
    Handler{obj::obj_dialog_handler, " ->Splash: Dialog Handler", false},
    Handler{obj::obj_inventory_handler, " ->Splash: Inventory Handler", false},
    Handler{obj::obj_animation_handler, " ->Splash: Animation Handler", false},
    Handler{obj::obj_blessings_data, " ->Splash: Blessings Data", false},
    Handler{obj::obj_quest_handler, " ->Splash: Quest Handler", true},
};

void Make(GameCode& code, const Handler& handler) {
    const Value x = handler.atSplash ? Value(code.Self(var::x)) : Value(0);
    const Value y = handler.atSplash ? Value(code.Self(var::y)) : Value(0);
    // The room needs a layer of this name for the handler to be created on.
    code.Call(builtin::instance_create_layer, x, y, "important_instances", handler.object);
}

/// Makes the handler when none exists; true when it did.
bool MakeMissing(GameCode& code, const Handler& handler) {
    if (Boot_Exists(code, handler.object)) return false;
    Make(code, handler);
    return true;
}

void MakeMissingWithLine(GameCode& code, const Handler& handler) {
    if (MakeMissing(code, handler)) code.Call(builtin::show_debug_message, handler.line);
}

void MakeMenuAndLeave(GameCode& code) {
    MakeMissingWithLine(code, {obj::obj_pause_menu, " ->Splash: Menu buttons", false});
    // The room changes only after the running event, so the code after this call still runs.
    code.Call(builtin::room_goto_next);
}

int32_t State(const GameCode& code) {
    return Value(code.Self(var::current_splash)).int32();
}

void Advance(GameCode& code) {
    code.Self(var::current_splash) = Value::Int32(State(code) + 1);
}

Value Delta(const GameCode& code) {
    return code.Global(var::delta);
}

// Asks for confirm on the first pad's entry, then falls back on skip_splash, which the Create
// event read from the stored reset flag.
bool SkipRequested(GameCode& code) {
    const Value pad = code.On(obj::obj_gamepad_handler, var::gp_players, 0);
    if (code.Script(scr_use_menu, pad)) return true;
    return bool{code.Self(var::skip_splash)};
}

void Skip(GameCode& code) {
    for (const Handler& handler : kSkipHandlers)
        MakeMissingWithLine(code, handler);
    code.Call(builtin::audio_stop_all);
    code.Call(builtin::texture_flush, "SplashScreen");
    MakeMenuAndLeave(code);
}

// The second caption's group: the boot already makes the animation handler, so the group runs
// while any of its three handlers is missing, not only while the animation handler is.
void MakeSecondCaptionHandlers(GameCode& code) {
    const Handler& animation = kSkipHandlers[2];
    const Handler& blessings = kSkipHandlers[3];
    const Handler& quest = kSkipHandlers[4];
    // Without this return the line at the end would be logged again on each step that the caption
    // spends at 0.9 alpha or more.
    if (Boot_Exists(code, animation.object) && Boot_Exists(code, blessings.object) &&
        Boot_Exists(code, quest.object))
        return;
    MakeMissing(code, animation);
    MakeMissing(code, blessings);
    MakeMissingWithLine(code, quest);
    // The animation handler's line is logged whenever the group runs, even if that handler was
    // there already; the blessings data is made without a line.
    code.Call(builtin::show_debug_message, animation.line);
}

void HandlerStage(GameCode& code) {
    const bool shown = Value(code.Self(var::current_alpha)) >= kHandlerAlpha;
    switch (State(code)) {
    case kStart:
        MakeMissingWithLine(code, kSkipHandlers[0]);
        // Advances whether or not the handler was missing, so StateStage already finds
        // kBackgroundWait in this same step.
        Advance(code);
        break;
    case kFirstCaptionIn:
        if (shown) MakeMissingWithLine(code, kSkipHandlers[1]);
        break;
    case kSecondCaptionIn:
        if (shown) MakeSecondCaptionHandlers(code);
        break;
    default:
        break;
    }
}

/// Fades the splash image in at `rate`; true once it is fully shown.
bool FadeIn(GameCode& code, double rate) {
    // At a rate of 0.05 and a delta of 1 the fade takes about 20 steps; an overshoot such as 1.03
    // is set back to exactly 1 below.
    code.Self(var::current_alpha) += Value(rate) * Delta(code);
    if (Value(code.Self(var::current_alpha)) < 1) return false;
    code.Self(var::current_alpha) = 1;
    return true;
}

void Zoom(GameCode& code) {
    code.Self(var::current_zoom) += 0.0005 * Delta(code);
}

void CaptionIn(GameCode& code) {
    // The state number is the index, so the Create event has to fill the entries for both
    // caption-in states.
    code.Self(var::current_text_draw) = Value(code.Self(var::current_text, State(code)));
    if (FadeIn(code, 0.05)) Advance(code);
}

void Hold(GameCode& code) {
    code.Self(var::current_keep) -= Delta(code);
    if (Value(code.Self(var::current_keep)) > 0) return;
    Advance(code);
    // Refilled for the next caption's hold; the title replaces it with its own length.
    code.Self(var::current_keep) = kCaptionHold;
}

void CaptionOut(GameCode& code, int32_t nextSprite) {
    code.Self(var::current_alpha) -= 0.025 * Delta(code);
    if (State(code) == kSecondCaptionOut) {
        // A fade time of 0 applies the gain at once, so the sound sinks with the caption, in
        // proportion to the player's effects volume.
        code.Call(builtin::audio_sound_gain, kFadingSound,
                  Value(code.Self(var::current_alpha)) * Value(code.Global(var::gain_sfx)), 0);
    }
    if (Value(code.Self(var::current_alpha)) > 0) return;
    // The sprite is swapped only once the alpha has run out, and the alpha is set to exactly 0 so
    // that the next fade starts clean of any undershoot.
    code.Self(var::current_sprite) = nextSprite;
    code.Self(var::current_alpha) = 0;
    Advance(code);
}

void TitleIn(GameCode& code) {
    code.Self(var::current_text_draw) = "";
    code.Self(var::current_alpha) += 0.03 * Delta(code);
    Zoom(code);
    // The Create event's -1 means the choir has not started. Storing the handle keeps this block
    // from running again, and since it comes after Zoom, the title starts at exactly 0.7.
    if (Value(code.Self(var::choir_audio)) == -1) {
        code.Self(var::current_zoom) = 0.7;
        code.Self(var::choir_audio) = code.Script(scr_audio_sfx_play_centered, kChoirSound, 1, 1).at(0);
    }
    if (Value(code.Self(var::current_alpha)) < 1) return;
    code.Self(var::current_keep) = kTitleHold;
    code.Self(var::current_alpha) = 1;
    Advance(code);
}

void TitleHeld(GameCode& code) {
    Zoom(code);
    // Phase 0 raises the splash alpha to its peak, about 54 steps at a delta of 1; after that it
    // falls for the rest of the hold.
    if (Value(code.Self(var::splash_alpha_phase)) == 0) {
        code.Self(var::current_splash_alpha) += 0.005 * Delta(code);
        if (Value(code.Self(var::current_splash_alpha)) >= kPulsePeak)
            code.Self(var::splash_alpha_phase) += 1;
    } else {
        code.Self(var::current_splash_alpha) -= 0.005 * Delta(code);
    }
    code.Self(var::current_keep) -= Delta(code);
    if (Value(code.Self(var::current_keep)) <= 0) Advance(code);
}

void TitleOut(GameCode& code) {
    Zoom(code);
    code.Self(var::current_alpha) -= 0.05 * Delta(code);
    if (Value(code.Self(var::current_alpha)) > 0) return;
    code.Call(builtin::texture_flush, "SplashScreen");
    // The state stays at kTitleOut, as leaving the room is what ends the sequence.
    MakeMenuAndLeave(code);
}

void StateStage(GameCode& code) {
    switch (State(code)) {
    case kBackgroundWait:
        // Waits a single step. With Space pressed in that step the state goes from 1 to 3, passing
        // over the background's fade.
        Advance(code);
        if (code.Call(builtin::keyboard_check_pressed, kVkSpace)) Advance(code);
        break;
    case kBackgroundIn:
        code.Self(var::bg_alpha) += 0.1 * Delta(code);
        if (Value(code.Self(var::bg_alpha)) >= 1) {
            code.Self(var::bg_alpha) = 1;
            Advance(code);
        }
        break;
    case kFirstCaptionIn:
    case kSecondCaptionIn:
        CaptionIn(code);
        break;
    case kFirstCaptionHeld:
    case kSecondCaptionHeld:
        Hold(code);
        break;
    case kFirstCaptionOut:
        CaptionOut(code, spr::spr_1886);
        break;
    case kSecondCaptionOut:
        CaptionOut(code, spr::spr_1887);
        break;
    case kTitleIn:
        TitleIn(code);
        break;
    case kTitleHeld:
        TitleHeld(code);
        break;
    case kTitleOut:
        TitleOut(code);
        break;
    default:
        break;
    }
}

} // namespace

// event_inherited()
void obj_SplashScreen_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_SplashScreen_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_SplashScreen_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_SplashScreen_Create_0", self, other);
    code.Line(1);
    code.Self(var::current_splash) = Value::Int32(kStart);
    code.Self(var::current_sprite) = spr::spr_1888;
    code.Self(var::current_alpha) = 0;
    code.Self(var::current_keep) = kCaptionHold;
    code.Self(var::current_splash_alpha) = 0;
    code.Self(var::current_zoom) = 1;
    code.Self(var::bg_alpha) = 0;
    code.Self(var::splash_alpha_phase) = 0;
    code.Self(var::text_alpha) = 0;
    code.Self(var::current_text_draw) = "";
    code.Self(var::choir_audio) = -1;
    code.Line(2);
    // The texts are looked up once, here, so the localisation table has to be loaded before the
    // splash is created.
    code.Self(var::current_text, kFirstCaptionIn) =
        code.Script(scr_localization_get_text, "BATCH2", "presents");
    code.Self(var::current_text, kSecondCaptionIn) =
        code.Script(scr_localization_get_text, "BATCH2", "production");
    code.Line(3);
    // scr_reset_game stores 1 under this key before it returns to the boot room; without a stored
    // value the splash plays in full.
    code.Self(var::skip_splash) = code.Script(scr_data_read, "game", "reset", 0);
    code.Line(4);
    // The flag is cleared at once, so it serves one splash only. Starting at kTitleIn passes over
    // the handler stages of the earlier states, and the sprite is the one the second caption's
    // fade-out would have set.
    if (Boot_FlagIsTrue(code.Global(var::to_vornak_splash))) {
        code.Global(var::to_vornak_splash) = Value::Bool(false);
        code.Self(var::current_splash) = Value::Int32(kTitleIn);
        code.Self(var::current_sprite) = spr::spr_1887;
    }
}

void obj_SplashScreen_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_SplashScreen_Step_0", self, other);
    code.Line(1);
    // In kStart no skip is looked for, so a normal splash runs its first step before it can be
    // left. A skip does not end the step: both stages below still run.
    if (State(code) > kStart && SkipRequested(code)) Skip(code);
    code.Line(2);
    HandlerStage(code);
    code.Line(3);
    StateStage(code);
}

} // namespace vornak::game
