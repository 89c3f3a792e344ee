/*
 * Animates particles kept in the two-dimensional array `loot_effect`, with a row for a particle
 * and a `Column` for a property. Create sets defaults, the first Step outside the loading screen
 * fills the rows, and Step then advances them by the global `delta`. `parent_id` and
 * `parent_width` have to be set between Create and that Step, because the row count and the spread
 * come from the width and a missing parent destroys the icon.
 */
#include "game/facade/array_element.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The interaction icon: a glow of drifting, turning, twinkling particles around the point where
// an owner that can be used made it. It only moves its particles; the heads-up display draws
// them. It fades out once its owner sets `destroy`, and leaves when its owner is gone.
namespace vornak::game {
namespace {

// Whatever reads `loot_effect` has to agree with this order.
enum Column : int32_t { kX, kY, kAlpha, kLife, kDrift, kFrame, kRotation, kScale };

Value RandomAngle(GameCode& code) {
    return code.Call(builtin::random, 360);
}

/// Columns 0 to 7 of row `row` in their order: new particles start lower and live shorter than
/// the ones that replace them.
void PlaceParticle(GameCode& code, int32_t row, bool first) {
    const auto cell = [&](int32_t column) { return code.Self(var::loot_effect, ElementIndex(row, column)); };
    // A width of 32 gives a horizontal reach of up to 24. Length and angle are drawn separately
    // for x and y, so the two offsets are independent and can fall on either side of the icon.
    const Value reach = code.Call(builtin::random, 16 + code.Self(var::parent_width) * 0.25);
    cell(kX) = code.Self(var::x) + code.Call(builtin::lengthdir_x, reach, RandomAngle(code));
    const Value rise = code.Call(builtin::random, first ? 32 : 16);
    cell(kY) = code.Self(var::y) + code.Call(builtin::lengthdir_y, rise, RandomAngle(code));
    cell(kAlpha) = code.Call(builtin::random, 1);
    cell(kLife) =
        first ? code.Call(builtin::random_range, 30, 140) : code.Call(builtin::random_range, 60, 160);
    cell(kDrift) = RandomAngle(code);
    // irandom includes its upper bound, hence the minus 1: four subimages give 0 to 3.
    cell(kFrame) =
        code.Call(builtin::irandom, code.Call(builtin::sprite_get_number, code.Self(var::sprite_index)) - 1);
    cell(kRotation) = RandomAngle(code);
    cell(kScale) = code.Call(builtin::random_range, 0.5, 1.5);
}

// The drift is an angle that turns by 4 per delta, and just its horizontal part moves the
// particle: it sways sideways, once in 90 delta, while it rises by 0.25 per delta. Alpha climbs
// while life remains and drops afterwards.
void MoveParticle(GameCode& code, int32_t row, const Value& delta, bool fading) {
    const auto cell = [&](int32_t column) { return code.Self(var::loot_effect, ElementIndex(row, column)); };
    const Value drift = cell(kDrift);
    cell(kDrift) = drift + delta * 4;
    cell(kX) = cell(kX).Get() + code.Call(builtin::lengthdir_x, delta * 0.5, drift);
    cell(kY) = cell(kY).Get() - delta * 0.25;
    cell(kFrame) = cell(kFrame).Get() + delta * 0.15;
    cell(kRotation) = cell(kRotation).Get() + delta * 2;
    const Value life = cell(kLife).Get() - delta;
    cell(kLife) = life;
    const Value alpha = cell(kAlpha);
    if (life <= 0) {
        cell(kAlpha) = alpha - delta * 0.1;
        // `alpha` is the value before this step's drop. The replacement comes after the drop is
        // stored, as it writes a new alpha over it. While fading nothing is replaced, so a
        // particle that has gone dark stays dark.
        if (alpha <= 0 && !fading) PlaceParticle(code, row, false);
    } else if (alpha < 1) {
        cell(kAlpha) = alpha + delta * 0.1;
    }
}

} // namespace

void obj_interactable_icon_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_interactable_icon_PreCreate_0", self, other);
}

void obj_interactable_icon_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_interactable_icon_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Line(2);
    code.Self(var::glow_amount) = 0;
    code.Self(var::destroy) = 0;
    code.Self(var::destroy_init) = 0;
    code.Line(3);
    code.Self(var::parent_id) = -1;
    code.Self(var::parent_width) = 0;
    code.Line(4);
    code.Self(var::setup) = 1;
}

void obj_interactable_icon_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_interactable_icon_Step_0", self, other);
    code.Line(1);
    if (WorldObject_InLoadingScreen(code)) return;
    code.Line(2);
    if (code.Self(var::setup) == 1) {
        // A width of 32 gives 10 + 4 = 14 particles; a width of 0 still gives 10.
        code.Self(var::glow_amount) = 10 + code.Call(builtin::ceil, code.Self(var::parent_width) / 10);
        code.Self(var::setup) = 0;
        for (int32_t row = 0; Value(row) < code.Self(var::glow_amount); ++row)
            PlaceParticle(code, row, true);
    }
    code.Line(3);
    if (!code.Call(builtin::instance_exists, code.Self(var::parent_id))) {
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(4);
    const Value count = code.Self(var::glow_amount);
    const bool fading = code.Self(var::destroy) == 1;
    // `destroy_init` lets the cut happen once: a life of 120 becomes 30, and repeating it would
    // quarter the rest again in the next step.
    if (fading && code.Self(var::destroy_init) == 0) {
        code.Self(var::destroy_init) = 1;
        for (int32_t row = 0; Value(row) < count; ++row) {
            auto life = code.Self(var::loot_effect, ElementIndex(row, kLife));
            life = life.Get() * 0.25;
        }
    }
    code.Line(5);
    const Value delta = code.Global(var::delta);
    for (int32_t row = 0; Value(row) < count; ++row)
        MoveParticle(code, row, delta, fading);
}

} // namespace vornak::game
