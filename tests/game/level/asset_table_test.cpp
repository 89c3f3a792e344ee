/*
 * Pins down the table that maps a sprite number to a prop's object, hit points, animation speed,
 * sprite and two sounds, together with the script that names sprites to be ignored. Rows() holds
 * the expected columns, with a list of sprite keys sharing each row, and the main test looks every
 * key up and compares the six-entry record it gets. Two marker values in the rows stand for
 * columns that are drawn at random, which are checked against a range or a set instead of one
 * number.
 */
#include <set>
#include <vector>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

// Shares its value with kNone, which does no harm because the two stand in different columns: this
// one in speed, kNone in the sounds.
constexpr double kRandomSpeed = -1;
// Must differ from kNone, since both occur in the breakSound column and select different checks.
constexpr double kChosen = -2;
constexpr double kNone = -1;

struct ExpectedRow {
    double object;
    double hp;
    double speed;
    // True expects the sprite from AnimatedVariant, which is -1 for most keys; false expects the
    // key itself. Key 72 thus gives -1, key 71 its animated sprite, and key 34 gives 34.
    bool animatedVariant;
    double hitSound;
    double breakSound;
    std::vector<double> keys;
};

const std::vector<ExpectedRow>& Rows() {
    static const std::vector<ExpectedRow> rows{
        {153, 1, 0.1, true, kNone, kNone, {92, 460, 719, 720, 721, 722, 724, 738}},
        {153, 1, 0.11, true, kNone, kNone, {461, 463, 465, 466, 625}},
        {153, 1, 0.12, true, kNone, kNone, {711, 712}},
        {153, 1, 0.15, true, kNone, kNone, {89, 542, 706}},
        {153, 1, 0.17, true, kNone, kNone, {645, 646, 647}},
        {153, 1, 0.2, true, kNone, kNone, {504, 692, 704, 705, 713, 714, 715, 717}},
        {153, 1, 0.3, true, kNone, kNone, {693, 694, 695, 696, 737, 1845}},
        {153, 1, 0.35, true, kNone, kNone, {247, 417, 1846, 1847}},
        {153, 1, kRandomSpeed, true, kNone, kNone, {71, 72,  73,  74,  75,  76,  79,  80,  81, 82,
                                                    84, 85,  86,  87,  93,  94,  95,  96,  97, 98,
                                                    99, 100, 101, 102, 103, 494, 495, 496, 497}},
        {153, 1, 0.2, false, kNone, kNone, {34}},
        {154, 2, 0, false, kNone, 447, {238, 239, 240, 1723, 1724, 1725}},
        {154, 2, 0, false, kNone, 448, {178, 235, 257, 258, 259, 260, 261, 262}},
        {154, 4, 0, false, kNone, 446, {236, 1729}},
        {154, 8, 0, false, 452, kChosen, {170, 171, 1720, 1728, 1768, 1769, 1770}},
        {154,
         12,
         0,
         false,
         452,
         kChosen,
         {627, 628, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640, 641, 642, 1066, 1068, 1719}},
        {154, 12, 0, false, 452, 448, {745}},
        {154, 12, 0, false, 452, 449, {1060, 1062}},
        {154, 12, 0, false, 452, 450, {644, 1074, 1087}},
        {154, 12, 0, false, 454, 453, {629, 630, 643, 1058}},
        {154, 12, 0, false, 447, 447, {1064, 1070, 1072}},
        {154, 16, 0, false, kNone, kNone, {1732}},
        {154, 24, 0, false, kNone, 448, {744}},
        {154, 24, 0, false, 452, kChosen, {1717}},
        {154, 36, 0, false, 456, kNone, {1715}},
        {154, 48, 0, false, 454, 453, {237}},
    };
    return rows;
}

/// The "_animated" sprite of a key in the packed game data, -1 when there is none.
double AnimatedVariant(double key) {
    if (key == 71) return spr::spr_71_animated;
    if (key == 92) return spr::spr_92_animated;
    return -1;
}

using AssetTableTest = LevelGameTest;

TEST_F(AssetTableTest, EveryRowGivesItsObjectHitPointsSpeedSpriteAndSounds) {
    size_t keys = 0;
    for (const ExpectedRow& row : Rows()) {
        for (double key : row.keys) {
            ++keys;
            const Value record = Script(scr_breakable_asset, key);
            // Stops here on a wrong length, since indexes 0 to 5 are read below.
            ASSERT_EQ(CallBuiltin("array_length_1d", record).real(), 6) << key;
            EXPECT_EQ(record.at(0).real(), row.object) << key;
            EXPECT_EQ(record.at(1).real(), row.hp) << key;
            if (row.speed == kRandomSpeed) {
                EXPECT_GE(record.at(2).real(), 0.12) << key;
                EXPECT_LT(record.at(2).real(), 0.16) << key;
            } else {
                EXPECT_EQ(record.at(2).real(), row.speed) << key;
            }
            EXPECT_EQ(record.at(3).real(), row.animatedVariant ? AnimatedVariant(key) : key) << key;
            EXPECT_EQ(record.at(4).real(), row.hitSound) << key;
            if (row.breakSound == kChosen) {
                EXPECT_TRUE(std::set<double>({449, 450, 451}).contains(record.at(5).real())) << key;
            } else {
                EXPECT_EQ(record.at(5).real(), row.breakSound) << key;
            }
        }
    }
    // Guards the expected rows themselves: a key dropped from the lists or repeated in them
    // changes this total.
    EXPECT_EQ(keys, 127u);
}

TEST_F(AssetTableTest, RandomColumnsAreDrawnAfreshAtEveryCall) {
    std::set<double> speeds;
    std::set<double> breakSounds;
    // If the three sounds are equally likely, 60 draws miss one of them about once in twelve
    // billion runs, so the exact set can be compared.
    for (int call = 0; call < 60; ++call) {
        speeds.insert(Script(scr_breakable_asset, 71).at(2).real());
        breakSounds.insert(Script(scr_breakable_asset, 631).at(5).real());
    }
    EXPECT_GT(speeds.size(), 1u);
    EXPECT_EQ(breakSounds, (std::set<double>{snd::snd_449, snd::snd_450, snd::snd_451}));
}

TEST_F(AssetTableTest, ASpriteWithoutARowIsAPlainStaticPropOfItself) {
    // 128 is also a sprite that scr_ignore_asset answers 1 for; the table takes no account of that
    // and gives it the same plain record as the others.
    for (double sprite : {-1.0, 0.0, 57.0, 128.0, 1699.0}) {
        const Value record = Script(scr_breakable_asset, sprite);
        EXPECT_EQ(record.at(0).real(), 153) << sprite;
        EXPECT_EQ(record.at(1).real(), 1) << sprite;
        EXPECT_EQ(record.at(2).real(), 0) << sprite;
        EXPECT_EQ(record.at(3).real(), sprite) << sprite;
        EXPECT_EQ(record.at(4).real(), -1) << sprite;
        EXPECT_EQ(record.at(5).real(), -1) << sprite;
    }
}

TEST_F(AssetTableTest, EachCallReturnsANewRecord) {
    Value first = Script(scr_breakable_asset, 237);
    // Changes the hit points in the returned record; if calls shared one array, the lookup below
    // would give 999 instead of 48.
    first.set(1, 999);
    EXPECT_EQ(Script(scr_breakable_asset, 237).at(1).real(), 48);
}

TEST_F(AssetTableTest, ThirteenSpritesAreIgnoredAndNoRowOfTheTableIs) {
    const std::set<double> ignored{128, 134, 135, 190, 191, 208, 209, 241, 242, 263, 264, 265, 401};
    for (double sprite : ignored) {
        EXPECT_EQ(Script(scr_ignore_asset, sprite).real(), 1) << sprite;
    }
    EXPECT_EQ(Script(scr_ignore_asset, -1).real(), 0);
    // A fraction matches no sprite: 128.5 is not rounded or cut down to 128.
    EXPECT_EQ(Script(scr_ignore_asset, 128.5).real(), 0);
    for (const ExpectedRow& row : Rows()) {
        for (double key : row.keys) {
            EXPECT_EQ(Script(scr_ignore_asset, key).real(), 0) << key;
        }
    }
}

TEST_F(AssetTableTest, TheEmptyScriptsOfTheFamilyReturnZero) {
    EXPECT_EQ(Script(scr_asset_enemy).real(), 0);
    EXPECT_EQ(Script(final_scr_set_masks).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
