#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/editor/format/editor_file_entries.h"
#include "game/level/format/level_table.h"

/// A level as its author describes it (docs/level-files.md): walls, fences, ground materials and
/// props per 2048-pixel piece, and the editor records that place the level's objects.
namespace vornak::level {

/// A level piece's side in pixels.
inline constexpr int32_t kPiecePixels = 2048;

/// A description the writer refuses; the message names the entry.
class LevelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A rectangle of room pixels.
struct Area {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool Overlaps(const Area& other) const;
};

/// One ground material (code 1 to 11) and where it lies.
struct Material {
    int32_t code = 0;
    std::vector<Area> areas;
};

/// A prop on the 8-pixel grid of its piece.
struct Prop {
    std::string asset; ///< "obj_<name>"; its sprite is "spr_<name>"
    int32_t pieceColumn = 0, pieceRow = 0;
    int32_t x = 0, y = 0; ///< inside the piece
    bool mirrored = false;
};

/// An editor record; links and the attached record name other records by their position.
struct Record {
    std::string object;
    std::string sprite;
    double x = 0, y = 0;
    bool mirrored = false;
    std::optional<std::vector<game::EditorListItem>> extra;
    std::vector<size_t> links;
    std::optional<size_t> attached;
};

struct LevelDescription {
    std::string name;
    game::LevelSize size{};
    std::array<uint8_t, 3> ground{}; ///< the ground picture's colour
    std::vector<Area> walls;         ///< red: they block walking, flying and sight
    std::vector<Area> fences;        ///< blue: low, they block walking only
    std::vector<Material> materials;
    std::vector<Prop> props;
    std::vector<Record> records;

    int32_t RoomWidth() const { return (size.lastColumn + 1) * kPiecePixels; }
    int32_t RoomHeight() const { return (size.lastRow + 1) * kPiecePixels; }
};

/// Reads and checks a description's JSON text; throws LevelError.
LevelDescription LevelDescription_Read(std::string_view json);

} // namespace vornak::level
