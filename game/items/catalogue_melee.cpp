/*
 * Holds the melee weapons as one constant table and writes a range of its rows into the caller's
 * RecordBuilder. A row carries texts, sprites, size, damage by type, costs, animation chains and
 * rune socket offsets; values a weapon lacks are left empty rather than zero. The entry point
 * picks rows by their position in the table, and each row becomes one complete record, from Begin
 * to Finish, before the next starts. Row order therefore matters as much as row content.
 */
#include <array>

#include "game/items/item_catalogue.h"

// The melee weapons, from the fists to the three-cell polearms, in the order of `base_items`.
namespace vornak::game {
namespace {

// Pairs a key with the "Weapons" section, which most rows use. The row with id 53 spells out its
// pair because its name lies in another section, and rows whose text is written in place use
// Literal instead.
constexpr CatalogueText Weapon(const char* key) {
    return {"Weapons", key};
}

/// Base damage per type, in the order of the damage codes: physical, fire, poison,
/// electricity, cold, bleed.
using Damage = std::array<Optional, 6>;

// Rows fill this by position, and many neighbours are plain doubles, so two swapped values still
// compile. Keep the member order, the rows and the column list above the table in step.
struct MeleeRow {
    // Not the row's position: the first row has id 51, and id 0 comes sixth.
    int32_t id;
    CatalogueText name;
    CatalogueText flavour;
    double icon;
    // The bare-handed row and the four glove and claw rows after it all share sprite 1763 here;
    // the first also uses it as its icon.
    double held;
    // Size in inventory cells, width before height: {1, 3} is one cell wide and three high.
    double width;
    double height;
    double slots;
    // A short list leaves the remaining types empty, and {} skips a type in the middle. {20, {},
    // 45} means 20 physical, no fire entry and 45 poison.
    Damage damage;
    double speed;
    // Empty for the bare hands, the gloves and claws, and two of the swords. Where given it runs
    // from 0.85 to 2.1.
    Optional range;
    Optional stamina;
    // Wherever a row gives both costs, the heavy one is the higher, as in 8 and 15 for the first
    // row. Rows 60, 6 and 7 give neither.
    Optional staminaHeavy;
    Optional healthOnKill;
    // Signed: the one row that sets it holds -0.03, a fraction like the 0.03 of the health field.
    Optional sanityOnKill;
    // Animation numbers in swing order. A number may repeat, as in {4, 6, 6, 5}, and a chain may
    // hold just one.
    AnimationChain light;
    AnimationChain heavy;
    // Only the first five rows, which fight without a held blade or pole, give a parry and a
    // recovery animation. Being optional keeps "none" apart from animation 0, and the int8_t type
    // limits the numbers to 127.
    std::optional<int8_t> parry;
    std::optional<int8_t> recovery;
    SocketLayout sockets;
};

// Four sockets at the corners of a square, shared by the one-cell weapons with four slots. The
// tall layout below serves the weapons one cell wide and two high, so it is narrower and reaches
// further up and down.
constexpr SocketLayout kFourSquare = Sockets({{-6, 6}, {6, 6}, {-6, -6}, {6, -6}});
constexpr SocketLayout kFourTall = Sockets({{-4, 8}, {4, 8}, {-4, -8}, {4, -8}});

// id, name, flavour, icon, held sprite, width, height, rune slots, damage, attack speed, reach,
// stamina per light and heavy swing, health and sanity per kill, light and heavy chains, parry,
// recovery, socket offsets
constexpr std::array<MeleeRow, kMeleeCount> kMelee{{
    {51, Literal(""), Literal(""), 1763, 1763, 1, 1, 0, {4}, 100, {}, 8, 15, {}, {},
     Chain({14, 15, 16}), Chain({17}), 18, 19, Sockets({})},
    {52, Weapon("face_breakers"), Weapon("face_breakers_flavor"), 1806, 1763, 1, 1, 4, {25}, 140, {}, 10, 20,
     {}, {}, Chain({20, 21, 22}), Chain({23}), 24, 25, kFourSquare},
    {81, Weapon("acid_syringers"), Weapon("acid_syringers_flavor"), 1808, 1763, 1, 1, 4, {25, {}, 25}, 120, {},
     10, 20, {}, {}, Chain({36, 37, 38}), Chain({39}), 40, 41, kFourSquare},
    {82, Weapon("beast_claws"), Weapon("beast_claws_flavor"), 1809, 1763, 1, 2, 4, {20, {}, {}, {}, {}, 15}, 130,
     {}, 12, 24, {}, {}, Chain({26, 27}), Chain({28}), 29, 30, kFourTall},
    {83, Weapon("mecha_gloves"), Weapon("mecha_gloves_flavor"), 1807, 1763, 1, 2, 4, {60}, 100, {}, 15, 40, {},
     {}, Chain({31, 32}), Chain({33}), 34, 35, kFourTall},
    {0, Weapon("grim_reaver"), Weapon("grim_reaver_flavor"), 1789, 1182, 1, 3, 4, {80}, 65, 2.1, 40, 60, {}, {},
     Chain({7, 8}), Chain({9}), {}, {}, Sockets({{1, 22}, {1, 14}, {1, 6}, {1, -6}})},
    {54, Weapon("the_axx"), Weapon("the_axx_flavor"), 1791, 1202, 2, 3, 2, {65}, 70, 1.6, 33, 45, 0.03, {},
     Chain({7, 8}), Chain({9}), {}, {}, Sockets({{-8, -13}, {8, -13}})},
    {56, Weapon("the_holy_dichotomer"), Weapon("the_holy_dichotomer_flavor"), 1793, 1204, 2, 3, 2,
     {20, 25, {}, {}, 25}, 80, 1.5, 28, 35, {}, {}, Chain({7, 8}), Chain({9}), {}, {},
     Sockets({{-5, -13}, {5, -13}})},
    {57, Weapon("the_organ"), Weapon("the_organ_flavor"), 1794, 1205, 2, 3, 3, {48, {}, {}, {}, {}, 16}, 75, 1.3,
     20, 50, {}, {}, Chain({7, 8}), Chain({11}), {}, {}, Sockets({{0, 12}, {0, 4}, {0, -14}})},
    {58, Weapon("the_petrifier"), Weapon("the_petrifier_flavor"), 1795, 1206, 2, 3, 5, {50}, 60, 2.1, 38, 62, {},
     {}, Chain({7, 8}), Chain({9}), {}, {}, Sockets({{-7, -10}, {0, -12}, {7, -10}, {5, 0}, {-5, 0}})},
    {59, Weapon("storm_cleaver"), Weapon("storm_cleaver_flavor"), 1796, 1207, 2, 3, 2, {30, {}, {}, 30}, 85, 1.5,
     16, 40, {}, {}, Chain({7, 8}), Chain({12}), {}, {}, Sockets({{-6, -14}, {6, -14}})},
    {55, Weapon("bone_breaker"), Weapon("bone_breaker_flavor"), 1792, 1203, 2, 3, 2, {35, {}, {}, {}, 35}, 80,
     1.2, 40, 80, {}, {}, Chain({10}), Chain({9}), {}, {}, Sockets({{-5, -11}, {5, -11}})},
    {53, {"BATCH2", "great_sword_of_dibrom"}, Weapon("sword_of_dibrom_flavor"), 1790, 1201, 1, 3, 4, {25}, 85,
     1.7, 20, 32, {}, {}, Chain({7, 8}), Chain({9}), {}, {}, Sockets({{0, -14}, {0, -6}, {0, 0}, {0, 6}})},
    {60, Literal("._."), Weapon("generic_flavor"), 1800, 1208, 1, 3, 1, {300}, 200, 1.8, {}, {}, {}, {},
     Chain({4}), Chain({9}), {}, {}, Sockets({{0, -10}})},
    {2, Weapon("sword_of_dibrom"), Weapon("sword_of_dibrom_flavor"), 1773, 1188, 1, 2, 3, {12}, 100, {}, 12, 18,
     {}, {}, Chain({1, 4, 2}), Chain({3}), {}, {}, Sockets({{0, 10}, {0, 1}, {0, -7}})},
    {8, Weapon("the_butchers_grib"), Weapon("the_butchers_grib_flavor"), 1781, 1189, 2, 3, 2,
     {40, {}, {}, {}, {}, 16}, 70, 1.5, 18, 26, {}, {}, Chain({1, 2}), Chain({3}), {}, {},
     Sockets({{0, 12}, {0, -4}})},
    {9, Weapon("fortuna"), Weapon("fortuna_flavor"), 1774, 1190, 1, 2, 2, {32}, 100, 1.1, 11, 15, {}, {},
     Chain({1, 4, 2}), Chain({3}), {}, {}, Sockets({{1, 0}, {1, -10}})},
    {10, Weapon("frothing_blades"), Weapon("frothing_blades_flavor"), 1782, 1191, 1, 2, 3, {42}, 115, 0.85, 8,
     14, {}, {}, Chain({1, 2}), Chain({3}), {}, {}, Sockets({{4, 11}, {4, 3}, {4, -5}})},
    {11, Weapon("lorns_shamshir"), Weapon("lorns_shamshir_flavor"), 1783, 1192, 2, 3, 3, {20}, 110, 1.3, 12, 18,
     {}, {}, Chain({2, 8}), Chain({3}), {}, {}, Sockets({{-3, 12}, {-3, 0}, {-3, -12}})},
    {12, Weapon("sane's_bane"), Weapon("sane's_bane_flavor"), 1784, 1193, 1, 2, 2, {60}, 90, 1.1, 11, 24, {},
     -0.03, Chain({1, 8}), Chain({3}), {}, {}, Sockets({{0, 6}, {0, -6}})},
    {13, Weapon("skull_splitter"), Weapon("skull_splitter_flavor"), 1785, 1194, 1, 2, 2, {30}, 100, 1, 14, 24,
     {}, {}, Chain({1, 2}), Chain({3}), {}, {}, Sockets({{0, -1}, {0, -10}})},
    {14, Weapon("snake_fang"), Weapon("snake_fang_flavor"), 1786, 1195, 1, 2, 1, {20, {}, 45}, 100, 1, 10, 22,
     {}, {}, Chain({1, 2}), Chain({3}), {}, {}, Sockets({{0, 6}, {0, -6}})},
    {15, Weapon("sun_of_solya"), Weapon("sun_of_solya_flavor"), 1787, 1196, 1, 2, 3, {18, 14}, 80, 1, 25, 33,
     {}, {}, Chain({1, 2}), Chain({3}), {}, {}, Sockets({{0, 11}, {0, 3}, {0, -5}})},
    {16, Weapon("vicars_virge"), Weapon("vicars_virge_flavor"), 1788, 1197, 1, 2, 3, {30}, 90, 1.1, 16, 25, {},
     {}, Chain({1, 2}), Chain({3}), {}, {}, Sockets({{0, 10}, {0, 0}, {0, -10}})},
    {3, Weapon("sword_of_eura"), Weapon("sword_of_eura_flavor"), 1775, 1184, 1, 3, 3, {38, {}, {}, {}, 20}, 100,
     1.2, 14, 24, {}, {}, Chain({4, 1, 2}), Chain({3}), {}, {}, Sockets({{1, 12}, {1, 4}, {1, -4}})},
    {4, Weapon("solyan_trident"), Weapon("solyan_trident_flavor"), 1798, 1181, 1, 3, 4, {8, {}, {}, {}, {}, 8},
     110, 1.5, 8, 20, {}, {}, Chain({4}), Chain({5}), {}, {}, Sockets({{0, 12}, {0, 4}, {0, -4}, {0, -12}})},
    {67, Weapon("Irean_battle_spear"), Weapon("Irean_battle_spear_flavor"), 1801, 1209, 1, 3, 3, {47}, 110, 1.1,
     14, 28, {}, {}, Chain({4, 6, 6, 5}), Chain({13}), {}, {}, Sockets({{0, 9}, {0, 0}, {0, -9}})},
    {68, Weapon("halberd_of_mornia"), Weapon("halberd_of_mornia_flavor"), 1802, 1210, 1, 3, 3, {38}, 80, 1.5, 22,
     33, {}, {}, Chain({4, 2}), Chain({3}), {}, {}, Sockets({{0, -14}, {0, -6}, {0, 4}})},
    {6, Literal("Gateway Sword??"), Literal("Flavour text missing Gateway sword"), 1776, 1186, 1, 3, 1,
     {15, {}, {}, 8}, 140, 1.2, {}, {}, {}, {}, Chain({4, 1}), Chain({3}), {}, {}, Sockets({{0, 12}})},
    {5, Weapon("the_blader"), Weapon("the_blader_flavor"), 1779, 1185, 2, 2, 3, {35, {}, {}, {}, {}, 25}, 80,
     0.95, 30, 45, {}, {}, Chain({1, 2}), Chain({3}), {}, {}, Sockets({{0, 11}, {0, 0}, {0, -8}})},
    {7, Literal("Small sword?"), Literal("Missing small sword"), 1778, 1187, 1, 2, 2, {15, 8}, 93, {}, {}, {},
     {}, {}, Chain({1, 4, 2}), Chain({3}), {}, {}, Sockets({{0, -5}, {0, 6}})},
}};

// Writes one row as one record. Begin opens it with the identity, kind and size, the calls between
// add properties to that open record, and Finish closes it, so nothing for this row may follow
// Finish.
void Build(RecordBuilder& builder, const MeleeRow& row) {
    builder.Begin(row.id, row.name, row.flavour, item_kind::kMelee, row.width, row.height, row.icon);
    builder.Real(item_property::kWeaponSprite, row.held);
    builder.Real(item_property::kRuneSlots, row.slots);
    // The position in the damage list is added to the physical code, which works only while the
    // six damage codes are consecutive and in the list's order. For {20, {}, 45} the 45 sits at
    // index 2 and goes to the physical code plus 2, the poison code. Reordering either side would
    // silently give weapons the wrong damage type.
    for (size_t type = 0; type < row.damage.size(); ++type)
        builder.Real(item_property::kDamagePhysical + static_cast<double>(type), row.damage[type]);
    builder.Real(item_property::kAttackSpeed, row.speed);
    builder.Real(item_property::kWeaponRange, row.range);
    builder.Real(item_property::kStaminaDrain, row.stamina);
    builder.Real(item_property::kStaminaDrainHeavy, row.staminaHeavy);
    builder.Real(item_property::kHealthOnKill, row.healthOnKill);
    builder.Real(item_property::kSanityOnKill, row.sanityOnKill);
    builder.Animations(item_property::kLightChain, row.light);
    builder.Animations(item_property::kHeavyChain, row.heavy);
    // Parry and recovery are single optional animations, hence Animation here and Animations for
    // the chains.
    builder.Animation(item_property::kParryAnimation, row.parry);
    builder.Animation(item_property::kRecoveryAnimation, row.recovery);
    builder.Offsets(item_property::kSocketPositions, row.sockets);
    builder.Finish();
}

} // namespace

// Builds the rows from first up to but not including last: 0 and 2 give ids 51 and 52. Equal
// bounds build nothing. The bounds are positions, not ids, and are not checked here, so last must
// not exceed kMeleeCount.
void Catalogue_BuildMelee(RecordBuilder& builder, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
        Build(builder, kMelee[i]);
}

} // namespace vornak::game
