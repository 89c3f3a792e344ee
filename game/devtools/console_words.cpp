/*
 * Turns a typed line into coloured words and back into drawn text. The parser cuts the line into
 * rows of text, colour and separator, asking scr_debug_command_type for the colour of a word. The
 * draw script walks the same rows and returns the joined text, which the overlay measures to place
 * its cursor. WordCount and Word give other code access to the rows, and scr_debug_get_spawn
 * resolves a name to an object through the same spawn table that colours it.
 */
#include "game/devtools/console_words.h"

#include <array>
#include <string>
#include <string_view>

#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Splitting a console line into words, colouring each by its kind, drawing a parsed line and
// turning a spawn name into its object.
namespace vornak::game {
namespace {

constexpr std::array<std::string_view, 18> kCommandWords{
    "run", "set",  "level", "spawn",  "destroy", "fps", "heal",  "hurt",       "potion",
    "gas", "save", "load",  "toggle", "sanity",  "sfx", "music", "resolution", "brightness"};
constexpr std::array<std::string_view, 6> kToggleWords{"solids",    "paths",    "blood",
                                                       "materials", "editmode", "hud"};
constexpr std::array<std::string_view, 9> kActionWords{
    "killall", "fullscreen", "restart", "godmode", "noclip", "flush", "surfacedata", "random", "crashtest"};
constexpr std::array<std::string_view, 12> kLevelWords{
    "TristanasGarden", "DeprivedVillage", "SuicideForest", "FishingVillage", "Reformatory", "Shore",
    "LornArena",       "Dazaziv",         "Necropolis",    "Cathedral",      "Felfields",   "Theatre"};

// The flag coloured says whether the name counts as a level-like word in WordColour. "Item" has it
// off, so it falls through to the later tests there but still resolves to its object.
struct SpawnName {
    std::string_view name;
    int32_t object;
    bool coloured;
};
constexpr std::array<SpawnName, 11> kSpawnNames{{
    {"FloraSoul", obj::obj_enemy_florasoul, true},
    {"Demon", obj::obj_enemy_demon, true},
    {"SkullHive", obj::obj_enemy_skullhive, true},
    {"WanderingHollow", obj::obj_enemy_wanderinghollow, true},
    {"Gardener", obj::obj_enemy_gardener, true},
    {"GuardSpear", obj::obj_enemy_trguard_spear, true},
    {"GuardSword", obj::obj_enemy_trguard_sword, true},
    {"Crow", obj::obj_enemy_crow, true},
    {"FishPeople", obj::obj_enemy_fishpeople, true},
    {"SharkBeast", obj::obj_enemy_sharkbeast, true},
    {"Item", obj::obj_loot, false},
}};

// The comparison is exact and case-sensitive: "Run" does not match "run".
template <size_t N> bool Listed(const std::array<std::string_view, N>& list, std::string_view word) {
    for (std::string_view entry : list)
        if (entry == word) return true;
    return false;
}

// The pointer refers to the constant table, so it stays valid and must not be freed; null means
// the name is not listed.
const SpawnName* FindSpawn(std::string_view word) {
    for (const SpawnName& spawn : kSpawnNames)
        if (spawn.name == word) return &spawn;
    return nullptr;
}

/// A word that can stand as a file name inside the save folder: typed text never reaches another
/// folder through the save-file test.
bool PlainFileName(std::string_view word) {
    if (word.empty()) return false;
    for (char ch : word) {
        // Points and slashes are refused, so "a/b" fails while "slot_1" passes.
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '_' || ch == '-';
        if (!plain) return false;
    }
    return true;
}

// The first matching test decides, so the order is the priority: a command word stays orange even
// if an asset or a save file has the same name. The fixed lists come before the engine and disk
// lookups.
double WordColour(const GameCode& code, const Value& word) {
    const std::string text = word.text();
    if (Listed(kCommandWords, text)) return kOrange;
    if (Listed(kToggleWords, text)) return kAqua;
    if (Listed(kActionWords, text)) return kLime;
    const SpawnName* spawn = FindSpawn(text);
    if (Listed(kLevelWords, text) || (spawn != nullptr && spawn->coloured)) return kFuchsia;
    const Value assetType = code.Call(builtin::asset_get_type, word);
    if (assetType != -1) return assetType == kAssetScript ? kOrange : kRed;
    // The instance test comes first because the variable lookup needs an existing obj_tester.
    if (code.Call(builtin::instance_exists, obj::obj_tester) &&
        code.Call(builtin::variable_instance_exists, obj::obj_tester, word))
        return kAqua;
    if (!text.empty() && text.front() == '"') return kYellow;
    // string_digits strips everything but digits, so "12" is unchanged and white, while "-5"
    // becomes "5" and fails. A typed 1.5 reaches this test as "1" and "5", because the parser
    // splits at the point.
    if (code.Call(builtin::string_digits, word) == word) return kWhite;
    // The name check comes first, so the disk is asked only about words made of plain characters.
    if (PlainFileName(text) &&
        code.Call(builtin::file_exists, code.Self(var::working_directory) + "/savegame/" + word + ".vsav"))
        return kTeal;
    return kSilver;
}

void SetWord(Value& words, int32_t row, const Value& text, double colour, const Value& separator) {
    words.set(ElementIndex(row, devtools::kWordText), text);
    words.set(ElementIndex(row, devtools::kWordColour), Value(colour));
    words.set(ElementIndex(row, devtools::kWordSeparator), separator);
}

} // namespace

namespace devtools {

int32_t WordCount(const GameCode& code, const Value& words) {
    return code.Call(builtin::array_height_2d, words).int32();
}

// Past the last row the answer is an empty string, so a caller can ask for an argument that was
// not typed. The index must not be negative.
Value Word(const GameCode& code, const Value& words, int32_t i) {
    if (i >= WordCount(code, words)) return Value("");
    return Element(words, ElementIndex(i, kWordText));
}

} // namespace devtools

// scr_debug_command_parse(line): the words between blanks and points, a quoted part kept whole;
// every row holds its text, colour and the separator that ended it.
RValue& scr_debug_command_parse(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_debug_command_parse", self, other, argc, args);
    code.Line(1);
    const std::string line = code.Argument(0).text();
    Value words;
    // Row 0 is set up front so that an empty line still yields one empty silver word; otherwise
    // the loop overwrites it.
    SetWord(words, 0, Value(""), kSilver, Value(""));
    code.Line(3);
    int32_t row = 0;
    size_t pos = 0;
    // One pass makes one row. For example, spawn "a b".x gives spawn, "a b" and x with the
    // separators blank, point and none. Two blanks in a row give an empty word between them, but a
    // single trailing blank adds no row.
    while (pos < line.size()) {
        std::string text;
        std::string separator;
        bool quoted = false;
        for (; pos < line.size(); ++pos) {
            const char ch = line[pos];
            // The quote only flips the state and is kept in the text, which lets WordColour
            // recognise a quoted word by its first character. An unclosed quote takes the rest of
            // the line.
            if (ch == '"') quoted = !quoted;
            if (!quoted && (ch == ' ' || ch == '.')) {
                separator.assign(1, ch);
                break;
            }
            text.push_back(ch);
        }
        const Value word(text);
        SetWord(words, row, word, code.Script(scr_debug_command_type, word).real(), Value(separator));
        ++row;
        // Steps over the separator. After the last word pos may end one past the size, which still
        // ends the loop.
        ++pos;
    }
    return code.Return(result, words);
}

// scr_debug_command_type(word): the colour of the first word class that holds.
RValue& scr_debug_command_type(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_debug_command_type", self, other, argc, args);
    code.Line(1);
    return code.Return(result, WordColour(code, code.Argument(0)));
}

// scr_debug_command_draw(x, y, words, xscale, yscale): the words side by side in their colours,
// each with its separator; returns the line they make.
RValue& scr_debug_command_draw(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_debug_command_draw", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0);
    const Value y = code.Argument(1);
    const Value words = code.Argument(2);
    const Value xscale = code.Argument(3);
    const Value yscale = code.Argument(4);
    Value text("");
    Value xoff(0);
    code.Line(2);
    const int32_t count = devtools::WordCount(code, words);
    for (int32_t i = 0; i < count; ++i) {
        const Value piece = Element(words, ElementIndex(i, devtools::kWordText)) +
                            Element(words, ElementIndex(i, devtools::kWordSeparator));
        // Texts and separators joined in row order give back the parsed line unchanged, since the
        // parser drops no character.
        text += piece;
        code.Call(builtin::draw_set_colour, Element(words, ElementIndex(i, devtools::kWordColour)));
        code.Call(builtin::draw_text_transformed, x + xoff, y, piece, xscale, yscale, 0);
        // string_width measures unscaled text in the current font, so the width is scaled here: 30
        // pixels at a scale of 0.5 move the next word by 15. The caller must set the font
        // beforehand.
        xoff += code.Call(builtin::string_width, piece) * xscale;
    }
    code.Line(3);
    return code.Return(result, text);
}

// scr_debug_get_spawn(name): the object of a spawn name, else the object of that name, else -1.
RValue& scr_debug_get_spawn(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_debug_get_spawn", self, other, argc, args);
    code.Line(1);
    const Value name = code.Argument(0);
    // The short names win over assets of the same name.
    if (const SpawnName* spawn = FindSpawn(name.text())) return code.Return(result, spawn->object);
    code.Line(2);
    const Value index = code.Call(builtin::asset_get_index, name);
    if (index == -1) return code.Return(result, -1);
    code.Line(3);
    // The type is checked because an index alone does not tell an object from another kind of
    // asset; the name of a sprite or script gives -1.
    return code.Return(result, code.Call(builtin::asset_get_type, name) == kAssetObject ? index : Value(-1));
}

} // namespace vornak::game
