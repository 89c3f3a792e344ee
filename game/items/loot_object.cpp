/*
 * Runs a loot instance from its creation to its pick-up or removal. The Create event gives it a
 * random item, which scr_loot_create replaces with the caller's; scr_enemy_drop_loot reaches that
 * through scr_loot_create_flying. Each Step moves the loot through the air until it is down, then
 * Land offers the item to the inventory. The saved flag records who owns the item: while it is 0,
 * the clean-up event destroys the item with the instance.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"
#include "game/items/pickup_rule.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Loot lying in the world: it carries one owned item, flies out with a height above the
// ground, lands, and goes into the player's inventory during the pick-up action. It owns its
// item until the inventory takes it.
namespace vornak::game {
namespace {

constexpr double kLootScaleProperty = 63;
constexpr double kLootImageScale = 0.5;
// Heights above the ground are negative, because Draw adds z to y; gravity is therefore positive.
constexpr double kStartHeight = -4;
constexpr double kGravity = 0.2;
constexpr double kShadowAlpha = 0.4;

/// The icon of `item` on the loot `target`, not animated.
void ShowItem(const GameCode& code, int32_t target, const Value& item) {
    code.On(target, var::sprite_index) = code.Script(scr_item_get_icon, item);
    code.On(target, var::image_speed) = 0;
    code.On(target, var::image_index) =
        code.Script(scr_item_get_subproperty, item, item_key::kRecord, item_property::kIconSubimage, 0);
}

/// argument i of a script, or its default when the caller left it out.
Value ArgumentOr(const GameCode& code, int32_t i, const Value& fallback) {
    return code.ArgumentCount() > i ? code.Argument(i) : fallback;
}

// Runs on every step the loot lies on the ground, not just the first, so a player who walks up
// later is still noticed. Setting z to 0 also removes the overshoot of the last fall step.
void Land(GameCode& code) {
    code.Self(var::z) = 0;
    code.Self(var::spd) = 0;
    code.Self(var::rot_spd) = 0;
    code.Line(10);
    if (!code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) return;
    if (!PickupRule_Taking(code) || !PickupRule_TakenNow(code)) return;
    code.Line(11);
    const Value inventory = code.Global(var::player_inventory);
    if (code.Script(scr_inventory_item_add, inventory, code.Self(var::item))) {
        code.Line(12);
        // Must be set before the instance is destroyed, or the clean-up event would destroy an
        // item the inventory now holds.
        code.Self(var::saved) = 1;
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(13);
    // A refused item hops, and is offered again once it is down. At a multiplier of 1 and gravity
    // 0.2, a zspeed of -3 lifts it about 21 pixels and brings it back after about 29 steps.
    code.Self(var::zspeed) = -code.Call(builtin::random_range, 3, 4);
    code.Self(var::rot_spd) = code.Call(builtin::random_range, 10, 20) * code.Call(builtin::choose, -1, 1);
}

} // namespace

void obj_loot_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_loot_Create_0", self, other);
    code.Line(1);
    code.Self(var::amount) = 1;
    code.Line(2);
    const Value records = code.Global(var::base_items);
    // irandom includes its upper bound, so this is the last valid position, not the size.
    const Value last = code.Call(builtin::ds_list_size, records) - 1;
    const Value record = code.Call(builtin::ds_list_find_value, records, code.Call(builtin::irandom, last));
    code.Self(var::item) = code.Script(scr_item_create, record, code.Self(var::amount));
    code.Line(3);
    ShowItem(code, kTargetSelf, code.Self(var::item));
    code.Line(4);
    code.Self(var::image_xscale) = kLootImageScale;
    code.Self(var::image_yscale) = kLootImageScale;
    code.Line(5);
    // Left alone, the loot falls from here: at a multiplier of 1 the sixth step takes z to about
    // 0.2, and the seventh calls Land.
    code.Self(var::z) = kStartHeight;
    code.Self(var::zspeed) = 0;
    code.Self(var::spd) = 0;
    code.Self(var::rot_spd) = 0;
    code.Self(var::grav) = kGravity;
    code.Self(var::saved) = 0;
}

void obj_loot_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_loot_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    const Value multiplier = code.Global(var::delta_multiplier);
    code.Line(1);
    // The built-in speed moves the instance along its direction. It is copied from spd before Land
    // can zero that, so sideways motion ends with the following step.
    code.Self(var::speed) = code.Self(var::spd) * delta;
    code.Line(2);
    // Both tests are needed: a hop starts at z 0 with a negative zspeed, and testing z alone would
    // land it again at once.
    if (code.Self(var::z) >= 0 && code.Self(var::zspeed) >= 0) {
        Land(code);
        return;
    }
    code.Line(3);
    // Speed changes before height, so gravity already counts in the step's own movement. Vertical
    // motion scales with delta_multiplier, while sideways motion and spin scale with delta.
    code.Self(var::zspeed) += code.Self(var::grav) * multiplier;
    code.Self(var::z) += code.Self(var::zspeed) * multiplier;
    code.Self(var::image_angle) += code.Self(var::rot_spd) * delta;
}

void obj_loot_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_loot_Draw_0", self, other);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    const Value z = code.Self(var::z);
    code.Line(1);
    if (z < 0) {
        code.Call(builtin::draw_set_colour, kBlack);
        code.Call(builtin::draw_set_alpha, kShadowAlpha);
        // The shadow stays at the ground position, without z, so the gap to the sprite shows the
        // height.
        code.Call(builtin::draw_ellipse, x - 6, y - 3, x + 6, y + 3, false);
        // Colour and alpha are drawing state shared with whatever is drawn next, so both are put
        // back.
        code.Call(builtin::draw_set_colour, kWhite);
        code.Call(builtin::draw_set_alpha, 1);
    }
    code.Line(2);
    // Multiplies the instance's own 0.5: a record value of 2 draws the icon at full size, and the
    // default 1 leaves it at half.
    const Value scale =
        code.Script(scr_item_get_subproperty, code.Self(var::item), item_key::kRecord, kLootScaleProperty, 1);
    code.Line(3);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index), x, y + z,
              code.Self(var::image_xscale) * scale, code.Self(var::image_yscale) * scale,
              code.Self(var::image_angle), code.Self(var::image_blend), code.Self(var::image_alpha));
}

// An item the inventory did not take is still the loot's own.
void obj_loot_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_loot_CleanUp_0", self, other);
    code.Line(1);
    // Clean Up also runs when the room ends, so loot left lying there gives up its item too.
    if (code.Self(var::saved) == 0) code.Script(scr_item_destroy, code.Self(var::item));
}

// scr_loot_create(x, y, item, [spd, zspeed, direction, image_angle, rot_spd]): the loot
// instance, or undefined for no item (which the caller then keeps)
RValue& scr_loot_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_loot_create", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(2);
    if (code.Call(builtin::is_undefined, item) || item == -1) return code.Return(result, Value());
    code.Line(2);
    const Value instance = code.Call(builtin::instance_create_layer, code.Argument(0), code.Argument(1),
                                     "Solid_instances", obj::obj_loot);
    const int32_t loot = instance.int32();
    code.Line(3);
    // The Create event has already run inside instance_create_layer and made a random item; it has
    // to go before the next assignment overwrites the last reference to it here.
    code.Script(scr_item_destroy, code.On(loot, var::item));
    code.Line(4);
    code.On(loot, var::item) = item;
    code.On(loot, var::spd) = ArgumentOr(code, 3, 0);
    code.On(loot, var::zspeed) = ArgumentOr(code, 4, -2);
    code.On(loot, var::direction) = ArgumentOr(code, 5, 0);
    code.On(loot, var::rot_spd) = ArgumentOr(code, 7, 0);
    code.On(loot, var::image_angle) = ArgumentOr(code, 6, 0);
    code.Line(5);
    // Create chose the icon for the random item, so it is set again for this one.
    ShowItem(code, loot, item);
    return code.Return(result, instance);
}

// scr_loot_create_flying(x, y, item, [m]): thrown out in a random direction, spinning; m scales
// the throw
RValue& scr_loot_create_flying(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_loot_create_flying", self, other, argc, args);
    code.Line(1);
    const Value m = ArgumentOr(code, 3, 1);
    const Value spd = code.Call(builtin::random, 1) * m;
    code.Line(2);
    // Negative is upwards. With m at 2 the range becomes -9 to -12.
    const Value zspeed = code.Call(builtin::random_range, -4.5, -6) * m;
    code.Line(3);
    const Value direction = code.Call(builtin::random, 360);
    code.Line(4);
    const Value angle = code.Call(builtin::random, 360);
    code.Line(5);
    // The sign is drawn apart from the size, so at m 1 the spin is at least 5 either way and never
    // close to none.
    const Value sign = code.Call(builtin::choose, -1, 1);
    const Value spin = code.Call(builtin::random_range, 5, 15) * sign * m;
    code.Line(6);
    return code.Return(result, code.Script(scr_loot_create, code.Argument(0), code.Argument(1),
                                           code.Argument(2), spd, zspeed, direction, angle, spin));
}

// scr_enemy_drop_loot(): one roll of the caller's loot table, thrown out where it stands
RValue& scr_enemy_drop_loot(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_drop_loot", self, other, argc, args);
    code.Line(1);
    const Value record = code.Script(scr_loot_table_get_item, code.Self(var::loot_table));
    // The roll can yield nothing, and then no item or instance is made.
    if (record == -1) return result;
    code.Line(2);
    const Value item = code.Script(scr_item_create, record);
    // The new loot instance owns the item from here on.
    code.Script(scr_loot_create_flying, code.Self(var::x), code.Self(var::y), item, 1);
    return result;
}

} // namespace vornak::game
