#include <array>
#include <string>

#include "game/items/item_catalogue.h"
#include "game_content.h"

// The two thimbles, the eight rune families of three grades and the rune remover. A rune's
// name, icon frame, socket frame and bonus all follow from its family and grade.
namespace vornak::game {
namespace {

constexpr double kLootScale = 0.5;
constexpr int kGrades = 3;
/// Each grade above the first moves a rune three frames on in the socket sprite.
constexpr int64_t kSocketFramesPerGrade = 3;

struct BonusValue {
    double property;
    double value;
};

struct RelicRow {
    int32_t id;
    const char* name;
    const char* flavour;
    double frame;
    std::array<BonusValue, 4> bonuses;
    int bonusCount;
};

constexpr int32_t kRelicIcon = spr::spr_1838;
constexpr std::array<RelicRow, 2> kRelics{{
    {18,
     "thimble_of_elements",
     "thimble_of_elements_flavor",
     0,
     {{{41, 25}, {42, 25}, {43, 25}, {44, 25}}},
     4},
    {17, "thimble_of_nimble", "thimble_of_nimble_flavor", 1, {{{item_property::kStaminaBonus, 10}}}, 1},
}};

struct RuneFamily {
    const char* name;
    std::array<int32_t, kGrades> ids;
    double icon;
    int64_t socketGroup;
    double bonusProperty;
    std::array<double, kGrades> bonus;
};

constexpr std::array<double, kGrades> kDamageBonus{0.1, 0.15, 0.2};
constexpr std::array<double, kGrades> kOnKillBonus{0.01, 0.02, 0.03};

// In the order of `base_items`, which is not the order of the ids.
constexpr std::array<RuneFamily, 8> kFamilies{{
    {"depression", {19, 20, 21}, spr::spr_1823, 1, 39, kDamageBonus},
    {"solitude", {22, 23, 24}, spr::spr_1824, 1, 38, kDamageBonus},
    {"panic", {28, 29, 30}, spr::spr_1827, 2, 37, kDamageBonus},
    {"rage", {34, 35, 36}, spr::spr_1825, 3, 35, kDamageBonus},
    {"disgust", {31, 32, 33}, spr::spr_1828, 2, 36, kDamageBonus},
    {"anxiety", {25, 26, 27}, spr::spr_1829, 2, item_property::kAttackSpeedBonus, {0.05, 0.08, 0.1}},
    {"grudge", {72, 73, 74}, spr::spr_1826, 3, item_property::kHealthOnKill, kOnKillBonus},
    {"terror", {75, 76, 77}, spr::spr_1830, 2, item_property::kSanityOnKill, kOnKillBonus},
}};

constexpr int32_t kRemoverId = 69;
constexpr int32_t kRemoverIcon = spr::spr_1832;

/// The properties every record of this catalogue closes with: its icon frame, one cell, half
/// size as loot.
void FinishSmallItem(RecordBuilder& builder, double frame) {
    builder.Real(item_property::kIconSubimage, frame);
    builder.Real(item_property::kLootScale, kLootScale);
    builder.Finish();
}

void BuildRelic(RecordBuilder& builder, const RelicRow& row) {
    builder.Begin(row.id, {"Relic_Items_thimbles", row.name}, {"Relic_Items_thimbles", row.flavour},
                  item_kind::kRelic, kSmallItemCells, kSmallItemCells, kRelicIcon);
    for (int i = 0; i < row.bonusCount; ++i) {
        const BonusValue& bonus = row.bonuses[static_cast<size_t>(i)];
        builder.Real(bonus.property, bonus.value);
    }
    FinishSmallItem(builder, row.frame);
}

void BuildFamily(RecordBuilder& builder, const RuneFamily& family) {
    const std::string prefix = std::string("rune_") + family.name;
    const std::string flavour = prefix + "_flavor";
    for (int grade = 0; grade < kGrades; ++grade) {
        const std::string name = prefix + std::to_string(grade + 1);
        const auto index = static_cast<size_t>(grade);
        builder.Begin(family.ids[index], {"Runes", name.c_str()}, {"Runes", flavour.c_str()},
                      item_kind::kRune, kSmallItemCells, kSmallItemCells, family.icon);
        builder.Real(family.bonusProperty, family.bonus[index]);
        builder.Integer(item_property::kSocketImage, family.socketGroup + kSocketFramesPerGrade * grade);
        FinishSmallItem(builder, grade);
    }
}

} // namespace

void Catalogue_BuildRelicsAndRunes(RecordBuilder& builder) {
    for (const RelicRow& relic : kRelics)
        BuildRelic(builder, relic);
    for (const RuneFamily& family : kFamilies)
        BuildFamily(builder, family);
    builder.Begin(kRemoverId, {"BATCH2", "runeremover_name"}, {"BATCH2", "runeremover_flavor"},
                  item_kind::kRuneRemover, kSmallItemCells, kSmallItemCells, kRemoverIcon);
    FinishSmallItem(builder, 0);
}

} // namespace vornak::game
