// libFuzzer entry for the level files' own fields: every line of the input is read as a level
// map placement key and as an editor record field. A read field writes back to the same text
// or position; a refused one is simply nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/editor/editor_fields.h"
#include "game/level/format/map_key.h"

namespace {

using namespace vornak::game;

// Decodes the key, encodes the position and decodes again. Positions are compared and not texts,
// so a key may be spelled differently from what the encoder writes.
void CheckPlacementKey(std::string_view line) {
    const std::optional<MapPlacement> placement = MapKey_Decode(line);
    if (!placement) return;
    if (!std::isfinite(placement->x) || !std::isfinite(placement->y) || placement->x < 0 || placement->y < 0)
        std::abort();
    // The last two characters of an accepted key are its piece digits. Taking their pixels off
    // leaves the position inside the piece, counted in cells.
    const int32_t pieceColumn = line[line.size() - 2] - '0';
    const int32_t pieceRow = line[line.size() - 1] - '0';
    const double column = (placement->x - pieceColumn * kMapPiecePixels) / kMapCellPixels;
    const double row = (placement->y - pieceRow * kMapPiecePixels) / kMapCellPixels;
    // Keys beyond these bounds get only the range check above; the limits also keep the casts
    // below within int32_t.
    if (row != std::floor(row) || row >= 1000 || column > 1000000) return;
    const std::optional<MapPlacement> again = MapKey_Decode(
        MapKey_Encode(static_cast<int32_t>(column), static_cast<int32_t>(row), pieceColumn, pieceRow));
    if (!again || again->x != placement->x || again->y != placement->y) std::abort();
}

// Cuts off any fraction, so a pair that was read with one comes back different and aborts. Plain
// to_string on a double would add a second dot to the field.
std::string WholeText(double value) {
    return std::to_string(static_cast<int64_t>(value));
}

void CheckEditorField(std::string_view line) {
    const std::optional<EditorPair> pair = EditorField_ReadPair(line);
    if (pair) {
        const std::optional<EditorPair> again =
            EditorField_ReadPair(WholeText(pair->first) + "." + WholeText(pair->second));
        if (!again || again->first != pair->first || again->second != pair->second) std::abort();
    }
    const std::optional<EditorNames> names = EditorField_ReadNames(line);
    // Mirroring is the only scale a name field may carry, so xscale is 1 or -1.
    if (names && (names->spritePosition < 0 || names->objectPosition < 0 || std::fabs(names->xscale) != 1))
        std::abort();
    const std::optional<double> count = EditorField_ReadCount(line);
    if (count && (*count < 0 || *count != std::floor(*count))) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // The <= lets the empty line after a final newline through, and makes empty input one empty
    // line. For "ab\n" start goes 0, 3, 4 and the loop ends.
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        CheckPlacementKey(line);
        CheckEditorField(line);
        start = end + 1;
    }
    return 0;
}
