#include "game/blessings/blessing_keys.h"
#include "game/boot/data_slots.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/number_kind.h"
#include "game/facade/script_constants.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A blessing unlock: a marker linked to what reveals a blessing card, usually a boss. When its
// link fires it unlocks its card for the profile, shows the card rising above the place of the
// activation, announces it and advances the trophy of the blessings found; then it leaves.
namespace vornak::game {
namespace {

constexpr int32_t kUnlockCardSprite = spr::spr_1665;
constexpr int32_t kUnlockSound = snd::snd_505;
constexpr int32_t kBlessingTrophy = 7;
constexpr double kUnlockPictureAbove = 16;
constexpr double kUnlockNoCard = -1;

/// Whether `card` names a card the editor offers: a whole number from 1 to the last card.
bool NamesACard(const GameCode& code, const Value& card) {
    if (!NumberKind_IsNumber(card)) return false;
    return card >= 1 && card < kBlessingCardCount && card == code.Call(builtin::floor, card);
}

Value UnlockCardValue(const GameCode& code, const Value& card, int64_t property) {
    return code.Call(builtin::ds_map_find_value, card, Value::Int64(property));
}

Value UnlockCardMap(const GameCode& code, const Value& number) {
    return code.On(obj::obj_blessings_data, var::card_array, number.int32());
}

void ShowCardPicture(const GameCode& code) {
    code.Script(scr_effect_create, code.Self(var::activator_x),
                code.Self(var::activator_y) - kUnlockPictureAbove, kUnlockCardSprite,
                code.Self(var::preset_id), 60, 0, 0, 1, 1, 0, 90, 1, -1, 0, 0, 4, kWhite, 0.1);
}

void AnnounceBlessing(GameCode& code, const Value& card) {
    const Value text = code.Call(builtin::string_replace_all,
                                 code.Script(scr_localization_get_text, "BATCH2", "blessing_discovered"),
                                 "[BLESSING NAME]", UnlockCardValue(code, card, blessing_property::kName));
    if (code.Call(builtin::instance_exists, obj::obj_UI))
        code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts), text);
}

/// The trophy's progress becomes the share of the game's blessings this profile has unlocked; it
/// is never lowered, and a game without blessings has no share to give.
void AdvanceBlessingTrophy(GameCode& code) {
    code.Line(111);
    const Value list = code.On(obj::obj_blessings_data, var::blessings_in_game);
    const Value n = code.Call(builtin::ds_list_size, list);
    const Value name = code.On(obj::obj_trophy_handler, var::trophy_data, ElementIndex(kBlessingTrophy, 0));
    code.Line(112);
    const Value stored = code.Script(scr_data_read, "trophy", name, 0, kGameStateSlot);
    code.Line(113);
    int32_t count = 0;
    for (int32_t i = 0; Value(i) < n; ++i) {
        const Value card = UnlockCardMap(code, code.Call(builtin::ds_list_find_value, list, i));
        const Value key = UnlockCardValue(code, card, blessing_property::kKey) + "unlocked";
        // The script's default is the text "null", which equals no flag as 0 does; the data
        // store reads a stored value by its default's kind, and the flags are numbers.
        if (code.Script(scr_data_read, "blessing", key, 0, kGameStateSlot) == 1) ++count;
    }
    code.Line(114);
    code.Call(builtin::show_debug_message, "Unlocked blessings: " + code.Call(builtin::string, count));
    code.Line(115);
    if (n == 0) return;
    const Value progress = Value(count) * (100 / n);
    code.Line(116);
    if (progress > stored) code.Script(scr_trophy_unlock, kBlessingTrophy, progress - stored);
}

void UnlockCard(GameCode& code) {
    code.Line(2);
    const Value card = UnlockCardMap(code, code.Self(var::preset_id));
    code.Line(3);
    code.Self(var::card_id_string) = UnlockCardValue(code, card, blessing_property::kKey);
    const Value key = code.Self(var::card_id_string);
    code.Line(4);
    code.Call(builtin::show_debug_message, "Blessing " + key + " unlocked! WOOOE!");
    code.Line(5);
    code.Script(scr_data_write, "blessing", key + "unlocked", 1, kGameStateSlot);
    code.Line(6);
    code.Script(scr_data_write, "blessing", "unlocked", 1, kGameStateSlot);
    code.Line(7);
    ShowCardPicture(code);
    code.Line(8);
    code.Script(scr_bestiary_unlock, "World_Blessings");
    code.Line(9);
    code.Script(scr_audio_sfx_play_centered, kUnlockSound, 1, 1);
    code.Line(10);
    AnnounceBlessing(code, card);
    AdvanceBlessingTrophy(code);
}

} // namespace

void obj_blessing_unlock_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_blessing_unlock_PreCreate_0", self, other);
}

void obj_blessing_unlock_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessing_unlock_Create_0", self, other);
    code.Line(1);
    code.Self(var::preset_id) = kUnlockNoCard;
    code.Line(2);
    code.Self(var::activator_x) = code.Self(var::x);
    code.Self(var::activator_y) = code.Self(var::y);
}

// The link's activation. A marker without a card, or with a number that names none, unlocks
// nothing and leaves; the second says so.
void obj_blessing_unlock_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessing_unlock_Other_20", self, other);
    code.Line(1);
    const Value card = code.Self(var::preset_id);
    if (NamesACard(code, card) && code.Call(builtin::instance_exists, obj::obj_blessings_data)) {
        UnlockCard(code);
    } else if (card != kUnlockNoCard) {
        code.Call(builtin::show_debug_message,
                  "[Warning] Blessing unlock without a card (" + code.Call(builtin::string, card) + ")");
    }
    code.Line(12);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
