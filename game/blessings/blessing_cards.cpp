#include <array>

#include "game/blessings/blessing_keys.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The fixed table of blessing cards, built once at the splash screen and kept by
// obj_blessings_data for the whole run; a profile's use of the cards is kept apart from it.
namespace vornak::game {
namespace {

/// Only the empty card's class is a plain number; the others are stored as 64-bit integers.
constexpr double kEmptyCardClass = -1;

struct CardRow {
    const char* key;
    int64_t colourClass;
};

constexpr std::array<CardRow, kBlessingCardCount> kCards{{
    {"empty", -1},      {"healer", 9},     {"stoutness", 9},   {"recovery", 11}, {"fitness", 11},
    {"knight", 10},     {"carpenter", 10}, {"paladin", 10},    {"sentinel", 10}, {"brawler", 10},
    {"gunslinger", 10}, {"armorer", 11},   {"resistance", 11}, {"elements", 10}, {"hoarder", 13},
    {"shroomer", 13},   {"learned", 13},   {"sane", 12},       {"krombi", 11},   {"quorath", 10},
    {"acrobat", 11},    {"slasher", 10},   {"sleight", 9},     {"assassin", 12}, {"shadow", 12},
    {"specialist", 11}, {"monk", 13},
}};

/// The cards that take part in play, in the order the blessing pickups count them.
constexpr std::array<int64_t, 15> kCardsInGame{1, 2, 3, 4, 10, 11, 18, 15, 20, 17, 23, 16, 19, 21, 24};

constexpr double Rgb(double red, double green, double blue) {
    return red + 256 * green + 65536 * blue;
}

Value ClassColour(const GameCode& code, const Value& colourClass) {
    if (colourClass == 9) return code.Script(scr_parse_hex_color, "da0000");
    if (colourClass == 10) return Value(Rgb(241, 159, 28));
    if (colourClass == 11) return code.Script(scr_parse_hex_color, "5ff685");
    if (colourClass == 12) return Value(Rgb(134, 26, 156));
    if (colourClass == 13) return Value(Rgb(187, 187, 187));
    if (colourClass == 14) return Value(Rgb(232, 148, 15));
    return Value(Rgb(255, 202, 91));
}

Value CardText(const GameCode& code, const Value& key, const char* suffix) {
    return code.Script(scr_localization_get_text, "Blessings", "blessing_" + key + Value(suffix));
}

} // namespace

// scr_blessing_create(key, number, class): a new card map the caller owns
RValue& scr_blessing_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_blessing_create", self, other, argc, args);
    code.Line(1);
    const Value card = code.Call(builtin::ds_map_create);
    code.Line(2);
    const Value key = code.Argument(0);
    const Value colourClass = code.Argument(2);
    code.Call(builtin::ds_map_set, card, Value::Int64(blessing_property::kKey), key);
    code.Call(builtin::ds_map_set, card, Value::Int64(blessing_property::kNumber), code.Argument(1));
    code.Call(builtin::ds_map_set, card, Value::Int64(blessing_property::kColourClass), colourClass);
    code.Line(3);
    code.Call(builtin::ds_map_set, card, Value::Int64(blessing_property::kColour),
              ClassColour(code, colourClass));
    code.Line(4);
    const bool empty = key == "empty";
    code.Call(builtin::ds_map_set, card, Value::Int64(blessing_property::kName),
              empty ? Value("") : CardText(code, key, ""));
    code.Call(builtin::ds_map_set, card, Value::Int64(blessing_property::kFlavour),
              empty ? Value("") : CardText(code, key, "_flavor"));
    return code.Return(result, card);
}

// event_inherited()
void obj_blessings_data_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessings_data_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// card_array[n] = scr_blessing_create(key, n, class) for every card; blessings_in_game in play order
void obj_blessings_data_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessings_data_Create_0", self, other);
    code.Line(1);
    for (int32_t number = 0; number < kBlessingCardCount; ++number) {
        const CardRow& row = kCards[static_cast<size_t>(number)];
        const Value colourClass =
            row.colourClass < 0 ? Value(kEmptyCardClass) : Value::Int64(row.colourClass);
        code.Self(var::card_array, number) = code.Script(scr_blessing_create, row.key, number, colourClass);
    }
    code.Line(2);
    const Value inGame = code.Call(builtin::ds_list_create);
    code.Self(var::blessings_in_game) = inGame;
    for (const int64_t card : kCardsInGame)
        code.Call(builtin::ds_list_add, inGame, Value::Int64(card));
}

// The card maps and, since nothing reads it once the table is gone, the list of cards in play.
void obj_blessings_data_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessings_data_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing Blessings data..");
    for (int32_t number = 0; number < kBlessingCardCount; ++number)
        code.Call(builtin::ds_map_destroy, code.Self(var::card_array, number));
    code.Line(2);
    code.Call(builtin::ds_list_destroy, code.Self(var::blessings_in_game));
}

} // namespace vornak::game
