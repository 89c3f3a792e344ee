/*
 * Create gives the copied stats default values, so they can be read before a player exists; Step
 * then refreshes them from the player and looks for a gamepad. The begin-draw event records the
 * queue's size ahead of the ordinary Draw event, which draws nothing until arrows_visible is set.
 * The stat copies go one way, from the player to this instance, while the gamepad binding and the
 * trophies change state kept outside it.
 */
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The test probe every level loaded under the console holds: it parses two fixed console lines
// and registers four test trophies when made, keeps copies of the player's stats, binds a free
// gamepad to player 0, counts the draw queue and draws the player's direction arrows on demand.
namespace vornak::game {
namespace {

constexpr int32_t kTestTrophies = 4;
constexpr double kNewDirectionReach = 96, kDirectionReach = 64, kArrowHead = 8;
constexpr double kNoPad = -1;

/// The row of the trophy table named `name`; -1 when there is none.
Value TrophyRow(const GameCode& code, const Value& name) {
    // Reading a variable of an object without an instance is an error in the runner, so a missing
    // handler is answered like a missing trophy.
    if (!code.Call(builtin::instance_exists, obj::obj_trophy_handler)) return -1;
    const Value table = code.On(obj::obj_trophy_handler, var::trophy_data);
    const int32_t rows = code.Call(builtin::array_height_2d, table).int32();
    // Column 0 holds the name. The scan stops at the first match, so of two rows with the same
    // name the lower one is returned.
    for (int32_t row = 0; row < rows; ++row)
        if (Element(table, ElementIndex(row, 0)) == name) return row;
    return -1;
}

// Without a player the last copies, or the defaults from Create, stay as they are. With one, a
// value written into these fields from elsewhere lasts only until the next Step.
void CopyPlayer(GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
    code.Self(var::player_hp) = code.On(obj::obj_player, var::player_hp);
    code.Self(var::player_health_potions) = code.On(obj::obj_player, var::health_potions);
    code.Self(var::player_damage_taken) = code.On(obj::obj_player, var::damage_taken);
    code.Self(var::player_gas_amount) = code.On(obj::obj_player, var::gas_amount);
    code.Self(var::player_gas_tanks) = code.On(obj::obj_player, var::gas_tanks);
    code.Self(var::player_stamina) = code.On(obj::obj_player, var::player_stamina);
    code.Self(var::player_sprite) = code.On(obj::obj_player, var::sprite_index);
    code.Self(var::player_new_action) = code.On(obj::obj_player, var::new_action_ready);
    code.Self(var::player_act) = code.On(obj::obj_player, var::current_act);
}

/// A free pad becomes player 0's, logged once, when it is bound; with none free nothing happens.
void BindPad(GameCode& code) {
    // Testing the slot first keeps the fetch and the log line from repeating once a pad is bound.
    // A failed attempt leaves nothing behind, so Step simply tries again.
    if (!(code.On(obj::obj_gamepad_handler, var::gp_players, 0) == kNoPad)) return;
    if (!code.Script(scr_gamepad_set_player, code.Script(scr_gamepad_fetch), 0)) return;
    code.Call(builtin::show_debug_message,
              "Player 0 connected with \"" +
                  code.Call(builtin::string, code.On(obj::obj_gamepad_handler, var::gp_players, 0)) +
                  "\" gamepad");
}

// Draws from the position of whichever instance is self, so the caller chooses the origin through
// With. As y grows downwards, a reach of 64 at direction 90 ends at (x, y - 64).
void Arrow(const GameCode& code, double colour, double reach, const Value& direction) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Call(builtin::draw_set_colour, colour);
    code.Call(builtin::draw_arrow, x, y, x + code.Call(builtin::lengthdir_x, reach, direction),
              y + code.Call(builtin::lengthdir_y, reach, direction), kArrowHead);
}

} // namespace

void obj_tester_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tester_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_tester_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tester_Create_0", self, other);
    code.Line(1);
    code.Self(var::asset_count) = 0;
    code.Self(var::arrows_visible) = Value::Bool(false);
    code.Self(var::player_hp) = 100;
    code.Self(var::player_health_potions) = 3;
    code.Self(var::player_damage_taken) = 0;
    code.Self(var::player_gas_amount) = 100;
    code.Self(var::player_gas_tanks) = 3;
    code.Self(var::player_stamina) = 100;
    code.Self(var::player_sprite) = -1;
    code.Self(var::player_new_action) = 1;
    code.Self(var::player_act) = 0;
    code.Line(2);
    code.Self(var::commandi_stringi) =
        code.Script(scr_debug_command_parse, "run scr_file_load ( \"file_test.sav\" ) ");
    code.Self(var::commandi_stringi2) =
        code.Script(scr_debug_command_parse, "set obj_tester commandi_stringi \"TestString\" ");
    code.Line(3);
    // The test trophies are registered once: every level load makes a new tester.
    Value last = TrophyRow(code, "Test4");
    // Test4 is created last, so finding it stands for all four. The name searched for has to
    // follow kTestTrophies: with a count of 5, the search would still look for the fourth trophy.
    if (last == -1) {
        for (int32_t i = 1; i <= kTestTrophies; ++i)
            last = code.Script(scr_trophy_create, "Test" + code.Call(builtin::string, i), 0);
    }
    code.Call(builtin::show_debug_message, "Test 4 ID: " + code.Call(builtin::string, last));
}

void obj_tester_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tester_Step_0", self, other);
    code.Line(1);
    CopyPlayer(code);
    code.Line(2);
    BindPad(code);
}

void obj_tester_Draw_72(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tester_Draw_72", self, other);
    code.Line(1);
    // Draw event 72 is the begin-draw event, which runs before the ordinary Draw events, so the
    // size is taken before those can remove entries. It replaces the previous count rather than
    // adding to it.
    code.Self(var::asset_count) =
        code.Call(builtin::ds_priority_size, code.On(obj::obj_draw_handler, var::draw_queue));
}

void obj_tester_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_tester_Draw_0", self, other);
    code.Line(1);
    // The flag has to be read out here: inside the With block self is the player, not the tester.
    // Without a player the block does not run at all.
    if (!code.Self(var::arrows_visible)) return;
    code.With(obj::obj_player, [&] {
        // Red is drawn first and reaches 32 further, 96 against 64, so when both directions agree
        // its tip still shows beyond the lime arrow on top of it.
        Arrow(code, kRed, kNewDirectionReach, code.Self(var::new_direction));
        Arrow(code, kLime, kDirectionReach, code.Self(var::current_direction));
        // The draw colour is shared by later drawing, so it is not left at lime.
        code.Call(builtin::draw_set_colour, kWhite);
    });
}

} // namespace vornak::game
