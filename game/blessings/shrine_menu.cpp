/*
 * Runs a fading menu from flags on its own instance, with input handled in the step event and the
 * fade in the draw event. Closing therefore takes two stages: setting destroy stops the input,
 * then drawing lowers black_alpha until the instance is destroyed. Clearing active instead stops
 * both drawing and confirming while the instance lives on. The heads-up display's target alpha is
 * 0 from creation until destruction sets it to 1.
 */
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The stand-alone shrine menu of the developer tools: four entries over a darkened screen, the
// camera held above it; "Blessings" opens the blessing screen, "Meditate" restarts the level
// behind a fade. Nothing in the game opens it, so it reads the objects around it only when they
// exist.
namespace vornak::game {
namespace {

// The position of an entry decides what it does, because Confirm compares the selected index with
// the entry constants below; reordering the names means changing those too.
constexpr const char* kEntries[] = {"Blessings", "Travel", "Inventory", "Meditate"};
// Must match the length of kEntries, since the create event copies this many names.
constexpr int32_t kEntryCount = 4;
constexpr int32_t kBlessingsEntry = 0;
constexpr int32_t kMeditateEntry = 3;
constexpr double kReferenceWidth = 1920;
constexpr double kReferenceHeight = 1080;
constexpr double kCameraAboveMenu = 48;
constexpr double kOpenAlpha = 0.5;
constexpr double kRuleHalfWidth = 128;

void SetHudTarget(GameCode& code, double alpha) {
    code.With(obj::obj_UI, [&] { code.Self(var::ui_alpha_target) = alpha; });
}

/// The first player's pad; -1, which no button of which is ever pressed, without the handler.
Value FirstPad(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_gamepad_handler)) return Value(-1);
    return code.On(obj::obj_gamepad_handler, var::gp_players, 0);
}

// buttonSlot names a global that holds the button code, not the code itself. The boot object fills
// button_a and button_b by platform, so confirm and back follow its swap.
bool PadPressed(const GameCode& code, const Value& pad, int32_t buttonSlot) {
    return bool{code.Call(builtin::gamepad_button_check_pressed, pad, code.Global(buttonSlot))};
}

// Down counts as +1 because the entries are numbered from the top. can_press allows one move per
// press and is set again once the directions read 0.
void Navigate(GameCode& code, const Value& pad) {
    const int32_t dir = (code.Script(scr_down, pad) - code.Script(scr_up, pad)).int32();
    if (dir == 0) {
        code.Self(var::can_press) = 1;
        return;
    }
    if (!code.Self(var::can_press)) return;
    code.Self(var::can_press) = 0;
    const Value old = code.Self(var::selected_button);
    code.Self(var::selected_button) = code.Call(
        builtin::clamp, old + dir, 0, code.Call(builtin::array_length_1d, code.Self(var::buttons)) - 1);
    // Pressing on past the first or last entry leaves the index clamped and makes no sound.
    if (code.Self(var::selected_button) != old) code.Script(scr_audio_sfx_play_centered, snd::snd_495, 1, 1);
}

void Confirm(GameCode& code) {
    code.Script(scr_audio_sfx_play_centered, snd::snd_494, 1, 1);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    const Value selected = code.Self(var::selected_button);
    // The two middle entries match neither branch, so choosing them only plays the sound.
    if (selected == kBlessingsEntry) {
        code.Call(builtin::instance_create_layer, x, y, "instances", obj::obj_blessings);
        // Stops this menu from drawing, and keeps later presses from creating a second blessing
        // screen or closing the menu.
        code.Self(var::active) = 0;
    } else if (selected == kMeditateEntry) {
        code.Self(var::destroy) = 1;
        code.Script(scr_save_clear_checkpoint);
        code.Call(builtin::instance_create_layer, x, y, "instances", obj::obj_fadein_black);
    }
}

void Back(GameCode& code, const Value& pad) {
    if (!PadPressed(code, pad, var::button_b)) {
        code.Self(var::can_back) = 1;
        return;
    }
    // A press while the menu is inactive still clears can_back but closes nothing.
    if (code.Self(var::can_back) && code.Self(var::active)) {
        code.Script(scr_audio_sfx_play_centered, snd::snd_490, 1, 1);
        code.With(obj::obj_player, [&] { code.Self(var::image_index) += 1; });
        code.Self(var::destroy) = 1;
    }
    code.Self(var::can_back) = 0;
}

// The caller must have set the font and centred alignment: string_height measures in the current
// font, and each text is placed by its middle. At scale 1 with a text height of 20, the lines
// start at 96, 124, 152 and 180, between rules at 88 and 216.
void DrawEntries(const GameCode& code, const Value& a, const Value& b) {
    const Value top = b * 96;
    const Value lineStep = (code.Call(builtin::string_height, "AA") + 8) * b;
    const Value gap = b * 8;
    const Value centre = code.Self(var::view_width) / 2;
    const Value x1 = (centre - kRuleHalfWidth) * a;
    const Value x2 = (centre + kRuleHalfWidth) * a;
    code.Call(builtin::draw_line, x1, top - gap, x2, top - gap);
    const int32_t count = code.Call(builtin::array_length_1d, code.Self(var::buttons)).int32();
    for (int32_t i = 0; i < count; ++i) {
        code.Call(builtin::draw_set_colour, code.Self(var::selected_button) == i ? kWhite : kGray);
        code.Call(builtin::draw_text_transformed, centre * a, top + lineStep * i, code.Self(var::buttons, i),
                  a, b, 0);
    }
    code.Call(builtin::draw_set_colour, kWhite);
    const Value bottom = top + lineStep * count + gap;
    code.Call(builtin::draw_line, x1, bottom, x2, bottom);
}

} // namespace

// event_inherited()
void obj_shrine_menu_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shrine_menu_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_shrine_menu_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shrine_menu_Create_0", self, other);
    code.Line(1);
    SetHudTarget(code, 0);
    code.Line(2);
    code.Self(var::view_width) = kReferenceWidth;
    code.Self(var::view_height) = kReferenceHeight;
    code.Line(3);
    for (int32_t i = 0; i < kEntryCount; ++i)
        code.Self(var::buttons, i) = kEntries[i];
    code.Line(4);
    code.Self(var::selected_button) = 0;
    code.Self(var::can_press) = 1;
    code.Self(var::black_alpha) = 0;
    code.Self(var::destroy) = 0;
    code.Self(var::active) = 1;
    code.Self(var::can_back) = 1;
    code.Line(5);
    code.Script(scr_audio_sfx_play_centered, snd::snd_494, 1, 1);
}

void obj_shrine_menu_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shrine_menu_Step_0", self, other);
    code.Line(1);
    // Input ends as soon as closing begins, so the fade cannot be interrupted or a second choice
    // made.
    if (code.Self(var::destroy)) return;
    code.Line(2);
    code.With(obj::obj_player, [&] { code.Self(var::update_camera) = 0; });
    code.Line(3);
    // Room y grows downwards, so subtracting puts the camera above the menu.
    code.Script(scr_camera_set, 0, code.Self(var::x), code.Self(var::y) - kCameraAboveMenu);
    code.Line(4);
    const Value pad = FirstPad(code);
    Navigate(code, pad);
    code.Line(5);
    if (PadPressed(code, pad, var::button_a) && code.Self(var::active)) Confirm(code);
    code.Line(6);
    Back(code, pad);
}

void obj_shrine_menu_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shrine_menu_Draw_64", self, other);
    code.Line(1);
    // This return also skips the closing fade, the one place that destroys the instance. Whatever
    // sets destroy must therefore do so while active is set, as Confirm and Back do.
    if (!code.Self(var::active)) return;
    const Value fadeStep = Value(code.Global(var::delta)) * 0.1;
    code.Line(2);
    // At delta 1 the fade takes five draws to reach 0.5. The test comes before the addition, so a
    // larger delta can end slightly above it.
    if (code.Self(var::black_alpha) < kOpenAlpha && code.Self(var::destroy) == 0)
        code.Self(var::black_alpha) += fadeStep;
    code.Line(3);
    if (code.Self(var::destroy) == 1) {
        code.Self(var::black_alpha) -= fadeStep;
        if (code.Self(var::black_alpha) <= 0) code.Call(builtin::instance_destroy);
    }
    code.Line(4);
    // Scales from the 1920 by 1080 layout to the real view port: at 1280 by 720 both factors are
    // two thirds.
    const Value a = code.Call(builtin::view_get_wport, 0) / kReferenceWidth;
    const Value b = code.Call(builtin::view_get_hport, 0) / kReferenceHeight;
    const Value alpha = code.Self(var::black_alpha);
    code.Line(5);
    code.Call(builtin::draw_sprite_ext, spr::spr_1666, 0, 0, 0, a * 3, b * 3, 0, kWhite, alpha);
    code.Call(builtin::draw_set_alpha, alpha);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_rectangle, 0, 0, code.Self(var::view_width) * a, code.Self(var::view_height) * b,
              false);
    code.Call(builtin::draw_set_colour, kWhite);
    // Doubled so that the text is fully opaque when the darkening stops at half.
    code.Call(builtin::draw_set_alpha, alpha * 2);
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    code.Call(builtin::draw_set_halign, kAlignCentre);
    DrawEntries(code, a, b);
    code.Line(7);
    // Alpha and alignment are global drawing state and would carry over into whatever is drawn
    // next.
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_halign, kAlignLeft);
}

void obj_shrine_menu_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shrine_menu_Destroy_0", self, other);
    code.Line(1);
    SetHudTarget(code, 1);
}

} // namespace vornak::game
