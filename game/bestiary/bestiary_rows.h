#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "game/facade/game_code.h"

// The rows of the bestiary's entry table: one data row per entry, filed by one routine, and the
// groups of rows in the order the holder's create event files them.
namespace vornak::game {

/// A localised text of an entry: the text of one key of a section, or the texts of several keys
/// of the section joined by an empty line.
struct BestiaryText {
    const char* section;
    const char* key;
    std::span<const char* const> joinedKeys{};
    bool endsWithSeparator = false;
};
constexpr BestiaryText Joined(const char* section, std::span<const char* const> keys,
                              bool endsWithSeparator = false) {
    return {section, nullptr, keys, endsWithSeparator};
}

/// An entry's key: a plain word, or "ID" followed by an item id.
struct BestiaryKey {
    constexpr BestiaryKey(const char* word) : word(word) {}
    constexpr BestiaryKey(const char* word, int64_t itemId) : word(word), itemId(itemId) {}
    const char* word;
    int64_t itemId = 0;
};
constexpr BestiaryKey Item(int64_t id) {
    return {nullptr, id};
}

/// One entry. The frame and the scale are passed only when the row gives them; a scale always
/// comes with a frame.
struct BestiaryRow {
    BestiaryKey key;
    int64_t category;
    double icon;
    BestiaryText name;
    BestiaryText description;
    double animSpeed;
    std::optional<double> frame{};
    std::optional<double> scale{};
};

/// The separator of joined texts: an empty line.
inline constexpr const char* kBestiaryParagraph = "\n\n";

Value Bestiary_Text(const GameCode& code, const BestiaryText& text);
/// Files the rows in order through scr_bestiary_add, as the holder object itself.
void Bestiary_AddRows(const GameCode& code, std::span<const BestiaryRow> rows);

/// The seven bosses, the minibosses and the enemies of the three regions (categories 0 to 4).
void Bestiary_AddBossesAndEnemies(const GameCode& code);
/// The melee weapons (categories 9, 5, 6, 8, 7) and the firearm families (10).
void Bestiary_AddWeaponsAndFirearms(const GameCode& code);
/// The tutorials (15), as many as the localisation holds texts for, without a gap.
void Bestiary_AddTutorials(const GameCode& code);
/// The general items (12) and the weapon-buff items (13).
void Bestiary_AddItems(const GameCode& code);
/// The quest items (11) and the friends (14).
void Bestiary_AddQuestItemsAndFriends(const GameCode& code);
/// The world lore (16).
void Bestiary_AddWorldLore(const GameCode& code);

} // namespace vornak::game
