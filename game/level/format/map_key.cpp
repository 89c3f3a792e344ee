/*
 * Packs a cell and its piece into a short text key and turns such a key back into room pixels.
 * Encoding checks no ranges, while decoding answers nullopt for malformed text. The leading letter
 * is handed back unchecked.
 */
#include "game/level/format/map_key.h"

#include <charconv>
#include <cmath>

namespace vornak::game {
namespace {

constexpr int64_t kRowsPerColumn = 1000;
/// The largest cell number whose whole part converts to a 64-bit integer exactly.
constexpr double kLargestCellNumber = 9.0e15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string MapKey_Encode(int32_t cellColumn, int32_t cellRow, int32_t pieceColumn, int32_t pieceRow) {
    // Cell (3, 7) of piece (1, 0) gives 3007 and the key A300710; a row of 1000 or more would
    // spill into the column.
    const int64_t number = static_cast<int64_t>(cellColumn) * kRowsPerColumn + cellRow;
    std::string key(1, 'A');
    key += std::to_string(number);
    key += static_cast<char>('0' + pieceColumn);
    key += static_cast<char>('0' + pieceRow);
    return key;
}

std::optional<double> MapKey_ReadNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    bool anyDigit = i > digitsStart;
    if (i < text.size() && text[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        anyDigit = anyDigit || i > fractionStart;
    }
    // The scan has already stopped at exponents, inf and nan, which from_chars would accept, so
    // 1e5 ends here.
    if (!anyDigit || i != text.size()) return std::nullopt;
    // from_chars takes a leading minus but no plus.
    const size_t numberStart = text[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + numberStart, text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<MapPlacement> MapKey_Decode(std::string_view key) {
    if (key.size() < 4) return std::nullopt;
    const char pieceColumn = key[key.size() - 2];
    const char pieceRow = key[key.size() - 1];
    if (!IsDigit(pieceColumn) || !IsDigit(pieceRow)) return std::nullopt;
    const std::optional<double> read = MapKey_ReadNumber(key.substr(1, key.size() - 3));
    if (!read) return std::nullopt;
    const double number = std::fabs(*read);
    // Checked before the cast below, which is undefined for values beyond int64_t.
    if (number > kLargestCellNumber) return std::nullopt;
    const int64_t column = static_cast<int64_t>(number) / kRowsPerColumn;
    // A300710 gives column 3 and row 7, so x = 24 + 2048 = 2072 and y = 56. A fraction stays in
    // the row, and the sign is already dropped.
    const double row = std::fmod(number, static_cast<double>(kRowsPerColumn));
    return MapPlacement{key[0],
                        static_cast<double>(column) * kMapCellPixels + (pieceColumn - '0') * kMapPiecePixels,
                        row * kMapCellPixels + (pieceRow - '0') * kMapPiecePixels};
}

} // namespace vornak::game
