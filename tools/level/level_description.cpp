/*
 * Turns the JSON text of a level into a checked LevelDescription, or throws LevelError.
 * LevelDescription_Read parses the text, looks up the level's name to learn its size, and then
 * hands the top node to one reader after another, which fill the same description. The size has to
 * be set first because the area and prop readers test against it. Record links and attachments
 * stay indexes here, checked against the whole list so that later code can follow them directly.
 */
#include "tools/level/level_description.h"

#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include "tools/pack/json_node.h"

namespace vornak::level {
namespace {

using pack::Node;

// Props stand on multiples of this, so dividing by 8 gives a whole cell when the map file is
// written; it has to match kCellPixels there.
constexpr int32_t kPropGrid = 8;
// Material masks are drawn at one texel per 4 room pixels, so an area edge off this grid would be
// rounded away in the division.
constexpr int32_t kMaterialTexel = 4;
constexpr int32_t kLastPieceIndex = 9;
constexpr int32_t kMaterialCount = 11;

[[noreturn]] void Fail(const Node& n, const std::string& what) {
    throw LevelError(n.Path() + ": " + what);
}

/// A name or text of the level: the data store's reader would take an apostrophe for a quote,
/// so such a file would not read back.
std::string Text(const Node& n) {
    std::string text = n.Text();
    if (text.find('\'') != std::string::npos) Fail(n, "\"" + text + "\" holds an apostrophe");
    return text;
}

// Holds an area to the level and to the grid. The far edge may touch the border: in a room 2048
// wide, x 2000 with width 48 passes and width 52 fails.
Area ReadArea(const Node& n, const LevelDescription& level, int32_t grid) {
    const std::vector<Node> items = n.Items();
    if (items.size() != 4) Fail(n, "an area is [x, y, width, height]");
    Area a{items[0].I32(), items[1].I32(), items[2].I32(), items[3].I32()};
    if (a.width <= 0 || a.height <= 0) Fail(n, "an area needs a positive width and height");
    if (a.x < 0 || a.y < 0 || a.x + a.width > level.RoomWidth() || a.y + a.height > level.RoomHeight())
        Fail(n, "the area lies outside the level");
    // Position and size are both tested, which puts all four edges on the grid; a grid of 1 lets
    // every whole number through.
    if (a.x % grid != 0 || a.y % grid != 0 || a.width % grid != 0 || a.height % grid != 0)
        Fail(n, "the area is off the " + std::to_string(grid) + "-pixel grid");
    return a;
}

// A missing key gives an empty list, so a level without walls or fences need not mention them.
std::vector<Area> ReadAreas(const Node& top, const char* key, const LevelDescription& level) {
    std::vector<Area> areas;
    if (auto list = top.Optional(key))
        for (const Node& n : list->Items())
            areas.push_back(ReadArea(n, level, 1));
    return areas;
}

void ReadMaterials(const Node& top, LevelDescription& level) {
    const std::optional<Node> list = top.Optional("materials");
    if (!list) return;
    // Holds the areas of the earlier entries too, so a clash between two materials is found
    // wherever they stand in the list; the node is kept for its path in the message.
    std::vector<std::tuple<Area, int32_t, Node>> placed;
    for (const Node& n : list->Items()) {
        n.OnlyKeys({"code", "areas"});
        Material m;
        m.code = static_cast<int32_t>(n.Field("code").Int(1, kMaterialCount));
        for (const Node& a : n.Field("areas").Items()) {
            const Area area = ReadArea(a, level, kMaterialTexel);
            // The loader adds the codes of masks that share a texel, which names another material.
            for (const auto& [other, code, where] : placed)
                if (code != m.code && area.Overlaps(other))
                    Fail(a, "the area overlaps material " + std::to_string(code) + " at " + where.Path());
            placed.emplace_back(area, m.code, a);
            m.areas.push_back(area);
        }
        level.materials.push_back(std::move(m));
    }
}

void ReadProps(const Node& top, LevelDescription& level) {
    const std::optional<Node> list = top.Optional("props");
    if (!list) return;
    // Piece and position of the props read so far. The map file keys a prop by these four numbers
    // alone, so a second prop here would get the same key, even if its asset or mirroring differs.
    std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> cells;
    for (const Node& n : list->Items()) {
        n.OnlyKeys({"asset", "piece", "x", "y", "mirrored"});
        Prop p;
        p.asset = Text(n.Field("asset"));
        // The map file marks a mirrored asset with a "-" in its name.
        if (p.asset.empty() || p.asset.find('-') != std::string::npos)
            Fail(n, "an asset name is not empty and holds no \"-\"");
        const std::vector<Node> piece = n.Field("piece").Items();
        if (piece.size() != 2) Fail(n, "a piece is [column, row]");
        p.pieceColumn = piece[0].I32();
        p.pieceRow = piece[1].I32();
        if (p.pieceColumn < 0 || p.pieceColumn > kLastPieceIndex || p.pieceRow < 0 ||
            p.pieceRow > kLastPieceIndex)
            Fail(n, "a piece index lies outside 0 to 9");
        // The level's own size is a second, tighter limit: with a lastColumn of 2, column 3 passes
        // the test above and fails here.
        if (p.pieceColumn > level.size.lastColumn || p.pieceRow > level.size.lastRow)
            Fail(n, "the piece lies outside the level");
        p.x = n.Field("x").I32();
        p.y = n.Field("y").I32();
        if (p.x % kPropGrid != 0 || p.y % kPropGrid != 0) Fail(n, "the prop is off the 8-pixel grid");
        // Together with the grid test this leaves 0 to 2040 in steps of 8, which are cells 0 to
        // 255.
        if (p.x < 0 || p.y < 0 || p.x >= kPiecePixels || p.y >= kPiecePixels)
            Fail(n, "the prop lies outside its piece");
        if (auto v = n.Optional("mirrored")) p.mirrored = v->Bool();
        if (!cells.emplace(p.pieceColumn, p.pieceRow, p.x, p.y).second)
            Fail(n, "another prop stands in this cell");
        level.props.push_back(std::move(p));
    }
}

/// A record position: the file writes whole numbers and reads back no sign on the second.
double ReadPosition(const Node& n) {
    const double v = n.Number();
    // NaN fails the comparison with its floor, and infinity fails the upper limit.
    if (v < 0 || v != std::floor(v) || v > 1e9) Fail(n, "a record position is a whole number of 0 or more");
    return v;
}

// The wide range given to Int lets a negative number reach the message below. With a count of 3,
// the numbers 0 to 2 pass.
size_t ReadRecordNumber(const Node& n, size_t count) {
    const int64_t v = n.Int(INT32_MIN, INT32_MAX);
    if (v < 0 || static_cast<size_t>(v) >= count) Fail(n, "record " + std::to_string(v) + " does not exist");
    return static_cast<size_t>(v);
}

void ReadRecords(const Node& top, LevelDescription& level) {
    const std::optional<Node> list = top.Optional("records");
    if (!list) return;
    // The whole list is taken first because a record may link to one that comes after it, so the
    // check needs the final count.
    const std::vector<Node> nodes = list->Items();
    for (const Node& n : nodes) {
        n.OnlyKeys({"object", "sprite", "x", "y", "mirrored", "extra", "links", "attached"});
        Record r;
        r.object = Text(n.Field("object"));
        r.sprite = Text(n.Field("sprite"));
        r.x = ReadPosition(n.Field("x"));
        r.y = ReadPosition(n.Field("y"));
        if (auto v = n.Optional("mirrored")) r.mirrored = v->Bool();
        if (auto v = n.Optional("extra")) {
            // An empty list still counts as present, and the editor file then gets its list text;
            // without the key nothing is set.
            r.extra.emplace();
            for (const Node& item : v->Items()) {
                // a number stays a number in the list text; anything else must be a text
                try {
                    r.extra->emplace_back(item.Number());
                } catch (const pack::PackError&) {
                    // This runs inside the handler, so an item that is neither a number nor a
                    // usable text ends the reading with an error.
                    r.extra->emplace_back(Text(item));
                }
            }
        }
        if (auto v = n.Optional("links"))
            for (const Node& link : v->Items())
                r.links.push_back(ReadRecordNumber(link, nodes.size()));
        if (auto v = n.Optional("attached")) r.attached = ReadRecordNumber(*v, nodes.size());
        level.records.push_back(std::move(r));
    }
}

} // namespace

// The comparisons are strict, so areas that only share an edge do not overlap: x 0 with width 8
// ends where x 8 begins.
bool Area::Overlaps(const Area& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

LevelDescription LevelDescription_Read(std::string_view json) {
    // The nodes below are built on this object, so it lives until the reading is done, while the
    // tokener is freed at the end of the inner block.
    std::unique_ptr<json_object, decltype(&json_object_put)> root(nullptr, &json_object_put);
    {
        std::unique_ptr<json_tokener, decltype(&json_tokener_free)> tokener(json_tokener_new(),
                                                                            &json_tokener_free);
        root.reset(json_tokener_parse_ex(tokener.get(), json.data(), static_cast<int>(json.size())));
        // The tokener stops after the first complete value, so its end is compared with the size
        // to refuse text such as "{} {}".
        if (!root || json_tokener_get_error(tokener.get()) != json_tokener_success ||
            json_tokener_get_parse_end(tokener.get()) != json.size())
            throw LevelError("description: not valid JSON");
    }
    try {
        const Node top(root.get(), "description");
        top.OnlyKeys({"name", "ground", "walls", "fences", "materials", "props", "records"});
        LevelDescription level;
        const Node name = top.Field("name");
        level.name = Text(name);
        const std::optional<game::LevelSize> size = game::LevelTable_Find(level.name);
        if (!size) Fail(name, "\"" + level.name + "\" is not a level the loader knows");
        // RoomWidth and RoomHeight derive from this: a lastColumn of 1 means two columns and a
        // width of 4096.
        level.size = *size;
        const std::vector<Node> ground = top.Field("ground").Items();
        if (ground.size() != 3) Fail(top.Field("ground"), "the ground colour is [red, green, blue]");
        for (size_t i = 0; i < 3; ++i)
            level.ground[i] = static_cast<uint8_t>(ground[i].Int(0, 255));
        level.walls = ReadAreas(top, "walls", level);
        level.fences = ReadAreas(top, "fences", level);
        ReadMaterials(top, level);
        ReadProps(top, level);
        ReadRecords(top, level);
        return level;
    } catch (const pack::PackError& e) {
        // The node readers throw PackError, which callers get as LevelError with the same message;
        // what Fail throws passes through unchanged.
        throw LevelError(e.what());
    }
}

} // namespace vornak::level
