/*
 * Checks the table that maps a breakable sprite to its pieces and the way they are thrown. The
 * script takes no sprite argument and reads the one its calling instance shows, so the helper
 * dresses the player in each key and runs the script as him. A known key yields an array of four
 * values, an unknown one an array holding only -1.
 */
#include <vector>

#include "tests/game/world/world_test.h"

namespace vornak::game::testing {
namespace {

class BreakTableTest : public WorldTest {
  protected:
    /// The break record of `sprite`, read by an instance that shows it.
    Value RecordOf(double sprite) const {
        // The sprite stays on the player afterwards; each call sets it anew, so one look-up does
        // not disturb the next.
        SetVariable(IdOf(m_player), var::sprite_index, sprite);
        return RunAs(m_player, scr_asset_break_data);
    }
};

// After the key, the fields follow the order of the record: piece at index 0, spread at 1, force
// at 2 and blood at 3.
struct BreakRowCase {
    double key;
    double piece;
    // Width of the fan in degrees, centred on the direction of the hit.
    double spread;
    double force;
    double blood;
};

TEST_F(BreakTableTest, EveryKeyGivesItsPieceSpriteAndThrow) {
    // Different keys may share a piece sprite and still be thrown differently: 627 and 170 both
    // give 1047, but with spreads of 120 and 180. The expected throw therefore has to be listed
    // per key, not per piece.
    const std::vector<BreakRowCase> rows = {
        {627, 1047, 120, 0.2, 0},    {628, 1047, 120, 0.2, 0},     {631, 1076, 120, 0.2, 0},
        {632, 1077, 120, 0.2, 0},    {633, 1078, 120, 0.2, 0},     {634, 1079, 120, 0.2, 0},
        {635, 1080, 120, 0.2, 0},    {636, 1081, 120, 0.2, 0},     {637, 1082, 120, 0.2, 0},
        {638, 1083, 120, 0.2, 0},    {639, 1084, 120, 0.2, 0},     {640, 1085, 120, 0.2, 0},
        {641, 1086, 120, 0.2, 0},    {642, 1076, 120, 0.2, 0},     {1066, 1067, 120, 0.2, 0},
        {1068, 1069, 120, 0.2, 0},   {1768, 1053, 120, 0.2, 0},    {1769, 1053, 120, 0.2, 0},
        {1770, 1054, 120, 0.2, 0},   {238, 1046, 120, 0.5, 0},     {239, 1050, 120, 0.5, 0},
        {240, 1051, 120, 0.5, 0},    {629, 1056, 120, 0.5, 0},     {630, 1056, 120, 0.5, 0},
        {643, 1057, 120, 0.5, 0},    {1058, 1059, 120, 0.5, 0},    {1060, 1061, 120, 0.5, 0},
        {1062, 1063, 120, 0.5, 0},   {1064, 1065, 120, 0.5, 0},    {1070, 1071, 120, 0.5, 0},
        {1072, 1073, 120, 0.5, 0},   {1074, 1075, 120, 0.5, 0},    {1723, 1726, 120, 0.5, 0},
        {1724, 1727, 120, 0.5, 0},   {1725, 1727, 120, 0.5, 0},    {257, 1089, 180, 0.25, 0},
        {258, 1089, 180, 0.25, 0},   {259, 1089, 180, 0.25, 0},    {260, 1089, 180, 0.25, 0},
        {744, 1055, 180, 0.25, 0},   {745, 1090, 180, 0.25, 0},    {1717, 1718, 180, 0.25, 0},
        {170, 1047, 180, 0.3, 0},    {171, 1047, 180, 0.3, 0},     {178, 1049, 280, 0.25, 0},
        {235, 1049, 280, 0.25, 0},   {1719, 1722, 180, 0.45, 0},   {1720, 1722, 180, 0.45, 0},
        {236, 1052, 180, 0.35, 0},   {1087, 1088, 120, 0.25, 0},   {237, 1056, 120, 0.3, 0},
        {1715, 1716, 90, 0.25, 0},   {1728, 1048, 100, 0.45, 0.1}, {1729, 1730, 160, 0.55, 0.1},
        {1732, 1731, 80, 0.35, 0.2},
    };
    // Catches a row that is dropped or added by mistake, which the loop alone would not notice.
    ASSERT_EQ(rows.size(), 55u);
    for (const BreakRowCase& row : rows) {
        const Value record = RecordOf(row.key);
        // Asserted before the reads, since a record without a row has no elements 1 to 3.
        ASSERT_EQ(CallBuiltin("array_length_1d", record).real(), 4) << row.key;
        EXPECT_EQ(record.at(0).real(), row.piece) << row.key;
        EXPECT_EQ(record.at(1).real(), row.spread) << row.key;
        EXPECT_EQ(record.at(2).real(), row.force) << row.key;
        EXPECT_EQ(record.at(3).real(), row.blood) << row.key;
    }
}

TEST_F(BreakTableTest, ASpriteWithoutARowHasNoPiecesAndNothingElse) {
    // 1716 is the piece of key 1715 but no key itself, and 241 comes right after the last key of
    // its run, so neither pieces nor neighbouring numbers may match.
    for (const double sprite : {kThreeFrameSprite, 34.0, 241.0, 1716.0}) {
        const Value record = RecordOf(sprite);
        // Code that uses a record has to test element 0 for -1 before it reads further.
        EXPECT_EQ(CallBuiltin("array_length_1d", record).real(), 1) << sprite;
        EXPECT_EQ(record.at(0).real(), -1) << sprite;
    }
}

// Two look-ups by the same instance with a changed sprite in between would show a result kept from
// the first.
TEST_F(BreakTableTest, TheLookupTakesTheSpriteShownAtTheCall) {
    EXPECT_EQ(RecordOf(1715).at(0).real(), 1716);
    EXPECT_EQ(RecordOf(238).at(0).real(), 1046);
}

} // namespace
} // namespace vornak::game::testing
