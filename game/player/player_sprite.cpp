#include <array>
#include <cstdint>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Which sprite the player shows for its action state and facing. The sprites are drawn for four
// facing classes; the player object mirrors them for the left-hand facings.
namespace vornak::game {
namespace {

/// One sprite per facing class, in the order side, down, up-side, up.
using FacingSprites = std::array<int32_t, 4>;

constexpr FacingSprites kStanding{spr::spr_1127, spr::spr_1129, spr::spr_1128, spr::spr_1130};
constexpr FacingSprites kWalking{spr::spr_1105, spr::spr_1116, spr::spr_1104, spr::spr_1117};
constexpr FacingSprites kRunning{spr::spr_1108, spr::spr_1118, spr::spr_1109, spr::spr_1119};
constexpr FacingSprites kSneakTransition{spr::spr_1114, spr::spr_1122, spr::spr_1115, spr::spr_1124};
constexpr FacingSprites kSneakMoving{spr::spr_1110, spr::spr_1120, spr::spr_1112, spr::spr_1123};
constexpr FacingSprites kSneakStanding{spr::spr_1111, spr::spr_1121, spr::spr_1113, spr::spr_1125};

enum FacingClass { kSide = 0, kDown = 1, kUpSide = 2, kUp = 3 };

/// States shown by one sprite whatever the facing; `shadowless` ones cannot use the cached shadow.
struct SingleSprite {
    double act;
    int32_t sprite;
    bool shadowless;
};
constexpr std::array<SingleSprite, 6> kSingleSprites{{{18, spr::spr_1219, false},
                                                      {9, spr::spr_1131, false},
                                                      {10, spr::spr_1136, true},
                                                      {14, spr::spr_1139, true},
                                                      {15, spr::spr_player_pray, true},
                                                      {16, spr::spr_1221, true}}};

constexpr double kIntroStandsFrom = 7;

FacingClass ClassOf(const GameCode& code) {
    const bool vertical = code.Self(var::vertical_dir) != 0;
    const bool horizontal = code.Self(var::horizontal_dir) != 0;
    if (vertical) return horizontal ? kSide : kDown;
    return horizontal ? kUpSide : kUp;
}

Value Pick(const GameCode& code, const FacingSprites& sprites) {
    return Value(sprites[ClassOf(code)]);
}

bool Moving(const GameCode& code) {
    return code.Self(var::acceleration) > 0;
}

/// Walking and running keep their sprite for the step in which the facing flags changed.
bool FacingJustChanged(const GameCode& code) {
    return code.Self(var::vertical_dir) != code.Self(var::prev_vertical_dir) ||
           code.Self(var::horizontal_dir) != code.Self(var::prev_horizontal_dir);
}

/// The crouch-down or stand-up of sneaking; the flags drop once their animation has played out.
Value SneakTransition(const GameCode& code) {
    code.Self(var::update_sprite_direction) = Value::Bool(false);
    const Value sprite = code.Self(var::sprite_index);
    bool alreadyPlaying = false;
    for (const int32_t transition : kSneakTransition)
        alreadyPlaying = alreadyPlaying || sprite == transition;
    const bool crouch{code.Self(var::sneak_crouch)};
    const bool stand{code.Self(var::sneak_stand)};
    if (!alreadyPlaying) {
        if (crouch) code.Self(var::image_index) = 0;
        if (stand) code.Self(var::image_index) = 1;
    }
    const Value frame = code.Self(var::image_index);
    if (crouch && frame >= code.Self(var::image_number) - 1)
        code.Self(var::sneak_crouch) = Value::Bool(false);
    if (stand && code.Call(builtin::round, frame) <= 0) code.Self(var::sneak_stand) = Value::Bool(false);
    return Pick(code, kSneakTransition);
}

Value Sneak(const GameCode& code) {
    if (code.Self(var::sneak_crouch) || code.Self(var::sneak_stand)) return SneakTransition(code);
    const FacingClass facing = ClassOf(code);
    if (Moving(code)) {
        if (code.Self(var::vertical_dir) != 0 && code.Self(var::sprite_index) == spr::spr_1121)
            return Value(spr::spr_1120);
        return Value(kSneakMoving[facing]);
    }
    code.Self(var::update_sprite_direction) = Value::Bool(false);
    if (facing == kDown) {
        const Value name = code.Call(builtin::sprite_get_name, code.Self(var::sprite_index));
        if (code.Call(builtin::string_count, "diag", name) == 1) return Value(spr::spr_1111);
    }
    return Value(kSneakStanding[facing]);
}

Value SpriteFor(const GameCode& code) {
    const Value act = code.Self(var::current_act);
    const auto is = [&](double state) { return act == Value(state); };
    if (is(0) || is(19)) return Pick(code, kStanding);
    if (is(1) || is(2)) {
        if (FacingJustChanged(code)) return code.Self(var::sprite_index);
        return Pick(code, is(1) ? kWalking : kRunning);
    }
    if (is(17))
        return code.Self(var::intro_phase) < kIntroStandsFrom ? Value(spr::spr_1222) : Value(spr::spr_1127);
    if (is(3)) return code.Self(var::vertical_dir) != 0 ? Value(spr::spr_1106) : Value(spr::spr_1107);
    if (is(6) || is(7)) return Moving(code) ? Value(spr::spr_1767) : Value(spr::spr_1764);
    if (is(12)) {
        code.Self(var::shadow_use_ram) = Value::Bool(false);
        return code.Self(var::item_use_sprite);
    }
    for (const SingleSprite& single : kSingleSprites) {
        if (!is(single.act)) continue;
        if (single.shadowless) code.Self(var::shadow_use_ram) = Value::Bool(false);
        return Value(single.sprite);
    }
    if (is(8)) return Sneak(code);
    return Value(0);
}

} // namespace

// scr_player_sprite(): the sprite for current_act and the facing; 0 for the states whose sprite
// comes from the animation they play.
RValue& scr_player_sprite(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_player_sprite", self, other, argc, args);
    code.Line(1);
    return code.Return(result, SpriteFor(code));
}

// scr_player_combo_image(): the image numbers of the combo stage in combo_image, and the next
// stage; an unknown stage changes nothing and starts over at 0.
RValue& scr_player_combo_image(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_player_combo_image", self, other, argc, args);
    code.Line(1);
    const Value stage = code.Self(var::combo_image);
    const Value frames = code.Self(var::image_number);
    struct Images {
        Value fx, damage, leapFirst, leapSecond, next;
    };
    Images images;
    if (stage == 0) {
        images = {1, 2, 1, 1, 3};
    } else if (stage == 3) {
        images = {4, 5, 5, 5, 7};
    } else if (stage == 7) {
        images = {12, 14, frames - 10, frames - 7, frames - 1};
    } else {
        return code.Return(result, 0);
    }
    code.Line(2);
    code.Self(var::melee_fx_img) = images.fx;
    code.Self(var::melee_damage_img) = images.damage;
    code.Self(var::melee_leap_img, 0) = images.leapFirst;
    code.Self(var::melee_leap_img, 1) = images.leapSecond;
    return code.Return(result, images.next);
}

} // namespace vornak::game
