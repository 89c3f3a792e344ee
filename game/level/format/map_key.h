#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The placement keys of a level map file: "A", the cell number N, the piece column and the
/// piece row (one digit each). A piece is 2048 pixels square and holds 8-pixel cells; N carries
/// the cell column in its thousands and the cell row in its last three digits. The writer and
/// the reader both go through this pair, so the two cannot drift apart.
namespace vornak::game {

inline constexpr double kMapCellPixels = 8;
inline constexpr double kMapPiecePixels = 2048;
/// Cells along one side of a piece.
inline constexpr int32_t kMapPieceCells = 256;

/// A decoded placement key: its letter and the room position it names.
struct MapPlacement {
    char letter;
    double x;
    double y;
};

/// The key of the cell (cellColumn, cellRow) of piece (pieceColumn, pieceRow); the cell numbers
/// are 0 to 255 and the piece numbers 0 to 9 (the caller checks).
std::string MapKey_Encode(int32_t cellColumn, int32_t cellRow, int32_t pieceColumn, int32_t pieceRow);

/// Decodes a key of at least four characters whose middle is a decimal number and whose last
/// two characters are digits; nothing for any other text. Positions beyond one piece follow the
/// same formula unchanged.
std::optional<MapPlacement> MapKey_Decode(std::string_view key);

/// A decimal number (sign, digits, an optional fraction) and nothing else; nothing otherwise.
std::optional<double> MapKey_ReadNumber(std::string_view text);

} // namespace vornak::game
