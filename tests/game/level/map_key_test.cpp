/*
 * Checks the conversion between placement keys and level positions in both directions, and the
 * strict number reader beside it. A key is a letter, a number holding cell column * 1000 + cell
 * row, and two final digits for the piece's column and row. A cell is 8 pixels wide and a piece
 * 2048.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/level/format/map_key.h"

namespace vornak::game {
namespace {

struct DecodedKey {
    const char* key;
    double x;
    double y;
};

// A12304501 splits into A, 123045, 0 and 1, so x = 123 * 8 = 984 and y = 45 * 8 + 2048 = 2408. A
// minus sign before the number changes nothing.
TEST(MapKeyTest, AKeyNamesItsCellOfItsPiece) {
    for (const DecodedKey& row :
         {DecodedKey{"A12304501", 984, 2408}, DecodedKey{"A000", 0, 0}, DecodedKey{"A25525599", 20472, 20472},
          DecodedKey{"A99999999", 26424, 26424}, DecodedKey{"A-12304501", 984, 2408},
          DecodedKey{"B12345601", 984, 5696}}) {
        const std::optional<MapPlacement> placement = MapKey_Decode(row.key);
        ASSERT_TRUE(placement.has_value()) << row.key;
        EXPECT_EQ(placement->letter, row.key[0]) << row.key;
        EXPECT_EQ(placement->x, row.x) << row.key;
        EXPECT_EQ(placement->y, row.y) << row.key;
    }
}

// A00 fails because its two digits are taken for the piece and leave no number.
TEST(MapKeyTest, KeysWithoutANumberOrPieceDigitsAreRefused) {
    for (const char* key : {"", "A", "A00", "Ax01", "A1x201", "A12345a1", "A1234501x", "A1.2.301", "A-01",
                            "A 1201", "A123456789012345678901234567890101"}) {
        EXPECT_FALSE(MapKey_Decode(key).has_value()) << key;
    }
}

// Cells stop at 255 because 256 * 8 = 2048 is already the next piece.
TEST(MapKeyTest, EveryEncodedCellDecodesToItsPosition) {
    for (int32_t pieceColumn : {0, 4, 9}) {
        for (int32_t pieceRow : {0, 7, 9}) {
            for (int32_t cellColumn : {0, 1, 99, 255}) {
                for (int32_t cellRow : {0, 8, 100, 255}) {
                    const std::string key = MapKey_Encode(cellColumn, cellRow, pieceColumn, pieceRow);
                    const std::optional<MapPlacement> placement = MapKey_Decode(key);
                    ASSERT_TRUE(placement.has_value()) << key;
                    EXPECT_EQ(placement->x, cellColumn * 8 + pieceColumn * 2048) << key;
                    EXPECT_EQ(placement->y, cellRow * 8 + pieceRow * 2048) << key;
                }
            }
        }
    }
    EXPECT_EQ(MapKey_Encode(123, 45, 0, 1), "A12304501");
    EXPECT_EQ(MapKey_Encode(0, 0, 0, 0), "A000");
}

// A sign and a decimal point are accepted, but exponents, spaces, hexadecimal and trailing
// characters are not.
TEST(MapKeyTest, ANumberIsADecimalTextAndNothingMore) {
    EXPECT_EQ(MapKey_ReadNumber("3"), 3);
    EXPECT_EQ(MapKey_ReadNumber("-2.5"), -2.5);
    EXPECT_EQ(MapKey_ReadNumber("+7"), 7);
    EXPECT_EQ(MapKey_ReadNumber(".5"), 0.5);
    for (const char* text : {"", "-", ".", "3x", "1e5", " 3", "0x10", "nan"}) {
        EXPECT_FALSE(MapKey_ReadNumber(text).has_value()) << text;
    }
}

} // namespace
} // namespace vornak::game
