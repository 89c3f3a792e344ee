/*
 * Answers where a player can stand and walk by reducing the room to a grid of 4-pixel cells, each
 * standing for one position of the player's centre. The constructor grows every solid by the
 * player's mask and marks the cells, so the searches can treat the player as a point. WalkFrom
 * floods the free cells, and Reaches and Sees read only what it marked, so they answer false
 * before it has run. PathTo does its own search over the blocked cells and needs no WalkFrom.
 * Reach_PlayerStandsFree builds no grid and compares boxes directly.
 */
#include "tests/tools/level/reach/level_reach.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <utility>

#include "tools/content/manifest.h"

namespace vornak::level::test {
namespace {

constexpr int32_t kCell = 4;
/// How far, in cells, a way may lead from a start inside a solid's slack before it must be free.
constexpr int32_t kLeaveCells = 4;
/// A spike gate's sprites as it stands shut and as a reversed gate raises it: the gate's code
/// names them, no record does.
constexpr const char* kShutGateSprite = "spr_1733";
constexpr const char* kRisingGateSprite = "spr_1742";

bool HasPrefix(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// Distances run from the origin to the mask's edge pixels, both included. With an origin at 32 and
// a mask from 10 to 53 this gives left 22 and right 21, and the width is 22 + 21 + 1 = 44.
ReachBox BoxOf(const content::Sprite& s) {
    return {static_cast<double>(s.originX - s.maskLeft), static_cast<double>(s.originY - s.maskTop),
            static_cast<double>(s.maskRight - s.originX), static_cast<double>(s.maskBottom - s.originY)};
}

const content::Sprite& SpriteNamed(const content::Manifest& manifest, const std::string& name) {
    // Sprites marked empty are passed over even when their name matches, so their masks are never
    // measured.
    for (const content::Sprite& s : manifest.sprites)
        if (!s.empty && s.name == name) return s;
    throw std::runtime_error("the manifest has no sprite " + name);
}

const content::Sprite& ObjectSprite(const content::Manifest& manifest, const char* object) {
    const content::Object* found = manifest.FindObject(object);
    // A negative index means the object has no sprite; it must be caught before the cast to size_t
    // turns it into a huge one.
    if (found == nullptr || found->sprite < 0)
        throw std::runtime_error(std::string(object) + " has no sprite");
    return manifest.sprites.at(static_cast<size_t>(found->sprite));
}

/// The box that holds both.
ReachBox Union(const ReachBox& a, const ReachBox& b) {
    // Each side is a distance from the same point, so the larger one on each side covers both
    // boxes.
    return {std::max(a.left, b.left), std::max(a.up, b.up), std::max(a.right, b.right),
            std::max(a.down, b.down)};
}

/// Room pixels, every edge included.
struct PixelBox {
    int32_t left, top, right, bottom;
};

/// The box of an instance whose mask is `box` standing at (`x`, `y`), as the engine places it: its
/// edges rounded to whole pixels, a mirrored instance's box turned about its point.
PixelBox PlacedBox(const ReachBox& box, double x, double y, bool mirrored = false) {
    // The 1 is the column of the point itself, which neither distance counts.
    const auto width = static_cast<int32_t>(box.left + box.right + 1);
    const auto height = static_cast<int32_t>(box.up + box.down + 1);
    // With left 10 and right 20 the width is 31. At x 100 the plain box covers 90 to 120;
    // mirrored, it starts at 110 - 31 = 79 and ends at 109. Only the horizontal side turns.
    const auto left =
        static_cast<int32_t>(mirrored ? std::lrint(x + box.left) - width : std::lrint(x - box.left));
    const auto top = static_cast<int32_t>(std::lrint(y - box.up));
    return {left, top, left + width - 1, top + height - 1};
}

/// The grid cell of a pixel: the division truncates, as the game's does.
int32_t CellOf(double pixel) {
    // Truncation goes towards zero, so pixels -3 to 3 all fall in cell 0 and -4 is the first in
    // cell -1.
    return static_cast<int32_t>(std::trunc(pixel / kCell));
}

/// The cells a shrine's set-up marks: every cell its box meets.
PixelBox ShrineCells(const Record& shrine) {
    const PixelBox box = PlacedBox(Reach_WorldBoxes().shrine, shrine.x, shrine.y, shrine.mirrored);
    return {CellOf(box.left), CellOf(box.top), CellOf(box.right), CellOf(box.bottom)};
}

bool IsShut(const Record& record, GateStage stage) {
    // The names are compared whole: "obj_shortcut_spikes_heart" starts like a gate but blocks
    // nothing.
    return (record.object == "obj_shortcut_spikes" && stage.questGatesShut) ||
           (record.object == "obj_shortcut_spikes_reversed" && stage.arenaGatesShut);
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    // Edges are inclusive, so two boxes that share a single pixel or cell overlap. Both must be in
    // the same unit.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

const WorldBoxes& Reach_WorldBoxes() {
    // The manifest is read on the first call and dropped again; the boxes hold plain numbers, so
    // nothing points into it. If the reading throws, the next call tries again.
    static const WorldBoxes boxes = [] {
        const content::Manifest manifest = content::Manifest_Read(VORNAK_CONTENT_FOLDER);
        return WorldBoxes{BoxOf(ObjectSprite(manifest, "obj_player")),
                          BoxOf(ObjectSprite(manifest, "obj_shrine")),
                          Union(BoxOf(SpriteNamed(manifest, kShutGateSprite)),
                                BoxOf(SpriteNamed(manifest, kRisingGateSprite)))};
    }();
    return boxes;
}

// m_reached takes its size from m_blocked, and both need the column and row counts, so the members
// must stay declared in this order.
LevelReach::LevelReach(const LevelDescription& level, GateStage stage, double margin)
    : m_margin(margin), m_columns(level.RoomWidth() / kCell), m_rows(level.RoomHeight() / kCell),
      m_blocked(static_cast<size_t>(m_columns) * m_rows, false), m_reached(m_blocked.size(), false) {
    for (const std::vector<Area>* solids : {&level.walls, &level.fences})
        for (const Area& s : *solids)
            Block(s.x, s.y, s.x + s.width, s.y + s.height);
    for (const Record& r : level.records) {
        if (r.object == "obj_shrine") {
            // A shrine blocks whole cells, not its exact box. Cells are inclusive, so the far edge
            // gets one more: cells 22 to 30 block pixels 88 up to 124.
            const PixelBox cells = ShrineCells(r);
            Block(cells.left * kCell, cells.top * kCell, (cells.right + 1) * kCell,
                  (cells.bottom + 1) * kCell);
        } else if (IsShut(r, stage)) {
            // PlacedBox gives the last pixel inside, while Block wants the first one past it.
            const PixelBox gate = PlacedBox(Reach_WorldBoxes().gate, r.x, r.y, r.mirrored);
            Block(gate.left, gate.top, gate.right + 1, gate.bottom + 1);
        }
    }
}

// Points outside the room are pulled to the nearest edge cell, so the index stays in range for a
// room of at least one cell. Within the room, 10 falls in column 2.
size_t LevelReach::Cell(double x, double y) const {
    const auto column = std::clamp(static_cast<int32_t>(x / kCell), 0, m_columns - 1);
    const auto row = std::clamp(static_cast<int32_t>(y / kCell), 0, m_rows - 1);
    return static_cast<size_t>(row) * m_columns + column;
}

// The player's centre may not stand where its mask meets the solid (the right and bottom edges
// are the first pixels past it); the room's edge is solid.
void LevelReach::Block(double left, double top, double right, double bottom) {
    const ReachBox& mask = Reach_WorldBoxes().player;
    // The centre overlaps the solid strictly between x0 and x1. For a solid from 100 to 200 and a
    // mask reaching 20 to each side these are 79 and 220.
    const double x0 = left - (mask.right + 1) - m_margin, x1 = right + mask.left + m_margin;
    const double y0 = top - (mask.down + 1) - m_margin, y1 = bottom + mask.up + m_margin;
    // Rounding outwards blocks every cell that is partly covered: 79 to 220 gives columns 19 to
    // 54. The clamps cut off what lies outside the room.
    for (int32_t row = std::max(0, static_cast<int32_t>(std::floor(y0 / kCell)));
         row < std::min(m_rows, static_cast<int32_t>(std::ceil(y1 / kCell))); ++row)
        for (int32_t column = std::max(0, static_cast<int32_t>(std::floor(x0 / kCell)));
             column < std::min(m_columns, static_cast<int32_t>(std::ceil(x1 / kCell))); ++column)
            m_blocked[static_cast<size_t>(row) * m_columns + column] = true;
}

void LevelReach::WalkFrom(double x, double y) {
    const size_t start = Cell(x, y);
    // A start on a blocked cell reaches nothing, and one already reached has had its region
    // filled, so both return early.
    if (m_blocked[start] || m_reached[start]) return;
    std::queue<size_t> open;
    open.push(start);
    // Cells are marked when queued, not when taken out, so none enters the queue twice.
    m_reached[start] = true;
    while (!open.empty()) {
        const size_t c = open.front();
        open.pop();
        const int32_t column = static_cast<int32_t>(c % m_columns), row = static_cast<int32_t>(c / m_columns);
        // Four directions find all that eight would, since a diagonal step that cuts no corner
        // needs both cells beside it free anyway.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            // The column test matters as much as the row test: without it, a step past the right
            // edge would land at the start of the next row.
            if (column + dx < 0 || row + dy < 0 || column + dx >= m_columns || row + dy >= m_rows) continue;
            const size_t next = static_cast<size_t>(row + dy) * m_columns + (column + dx);
            if (m_blocked[next] || m_reached[next]) continue;
            m_reached[next] = true;
            open.push(next);
        }
    }
}

// Measures from the cell's position to the point and adds no mask, so the radius applies to the
// centre. Marks made by an earlier WalkFrom are not taken back, so call this before walking.
void LevelReach::KeepOff(double x, double y, double radius) {
    for (int32_t row = 0; row < m_rows; ++row)
        for (int32_t column = 0; column < m_columns; ++column)
            if (std::hypot(column * kCell - x, row * kCell - y) < radius)
                m_blocked[static_cast<size_t>(row) * m_columns + column] = true;
}

bool LevelReach::IsOpen(double x, double y) const {
    // Answers for the whole cell, and for a point outside the room with the nearest edge cell.
    return !m_blocked[Cell(x, y)];
}

bool LevelReach::Reaches(const Record& record, double reach) const {
    const ReachBox& mask = Reach_WorldBoxes().player;
    // The record is given the player's own mask whatever its sprite, so two equal boxes meet when
    // their centres are one width apart.
    const double width = mask.left + mask.right + 1, height = mask.up + mask.down + 1;
    // Cells beyond this window cannot be near enough. The extra cell makes up for the fractions
    // lost in rounding both this and the record's cell.
    const int32_t across = static_cast<int32_t>((width + reach) / kCell) + 1;
    const int32_t down = static_cast<int32_t>((height + reach) / kCell) + 1;
    const int32_t column0 = static_cast<int32_t>(record.x / kCell),
                  row0 = static_cast<int32_t>(record.y / kCell);
    for (int32_t row = std::max(0, row0 - down); row <= std::min(m_rows - 1, row0 + down); ++row)
        for (int32_t column = std::max(0, column0 - across);
             column <= std::min(m_columns - 1, column0 + across); ++column) {
            if (!m_reached[static_cast<size_t>(row) * m_columns + column]) continue;
            // The gap is zero on an axis where the boxes overlap. With a width of 40 and centres
            // 60 apart it is 20, which lies within a reach of 24; a reach of 0 demands contact.
            const double gapX = std::max(0.0, std::fabs(column * kCell - record.x) - width);
            const double gapY = std::max(0.0, std::fabs(row * kCell - record.y) - height);
            if (std::hypot(gapX, gapY) <= reach) return true;
        }
    return false;
}

bool LevelReach::Sees(double x, double y, double width, double height) const {
    // Instead of placing the view at every reached cell, the view is centred on the point and
    // searched for one: a width of 1000 looks 125 cells to each side.
    const int32_t across = static_cast<int32_t>(width / 2 / kCell),
                  down = static_cast<int32_t>(height / 2 / kCell);
    const int32_t column0 = static_cast<int32_t>(x / kCell), row0 = static_cast<int32_t>(y / kCell);
    for (int32_t row = std::max(0, row0 - down); row <= std::min(m_rows - 1, row0 + down); ++row)
        for (int32_t column = std::max(0, column0 - across);
             column <= std::min(m_columns - 1, column0 + across); ++column)
            if (m_reached[static_cast<size_t>(row) * m_columns + column]) return true;
    return false;
}

std::vector<PathPoint> LevelReach::PathTo(double x, double y, double toX, double toY, double reach) const {
    constexpr int32_t kNone = -1;
    // Serves as both the visited mark and the way back: each cell stores the one it was found
    // from. The start stores itself, so it is not entered again.
    std::vector<int32_t> from(m_blocked.size(), kNone);
    const auto start = static_cast<int32_t>(Cell(x, y));
    from[static_cast<size_t>(start)] = start;
    std::queue<int32_t> open;
    open.push(start);
    int32_t goal = kNone;
    while (!open.empty() && goal == kNone) {
        const int32_t c = open.front();
        open.pop();
        const int32_t column = c % m_columns, row = c / m_columns;
        // Cells leave the queue in order of steps, so the first one within reach needs the fewest,
        // a diagonal counting as one step. The goal need only be near the target, which may itself
        // be inside a solid.
        if (std::hypot(column * kCell - toX, row * kCell - toY) <= reach) goal = c;
        // A start in a solid's slack may step off through it, within a few cells of the start.
        const bool leaving =
            m_blocked[static_cast<size_t>(c)] &&
            std::max(std::abs(column - start % m_columns), std::abs(row - start / m_columns)) < kLeaveCells;
        // A blocked cell up to three cells from the start may step to any neighbour; one four
        // cells away must step onto a free cell. A free cell is never leaving, so the way cannot
        // go back into a solid.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || column + dx < 0 || row + dy < 0 || column + dx >= m_columns ||
                    row + dy >= m_rows)
                    continue;
                const int32_t next = (row + dy) * m_columns + column + dx;
                const auto free = [&](int32_t cell) {
                    return leaving || !m_blocked[static_cast<size_t>(cell)];
                };
                // A diagonal step cuts no corner: both cells beside it are free too.
                if (from[static_cast<size_t>(next)] != kNone || !free(next) ||
                    !free(row * m_columns + column + dx) || !free((row + dy) * m_columns + column))
                    continue;
                from[static_cast<size_t>(next)] = c;
                open.push(next);
            }
    }
    std::vector<int32_t> cells;
    if (goal == kNone) return {};
    // Follows the stored cells back to the start, which is left out, hence the reversal.
    for (int32_t c = goal; c != start; c = from[static_cast<size_t>(c)])
        cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    // The turns: from each, the last cell of the way on that the player sees along open ground.
    const auto point = [&](int32_t cell) {
        return PathPoint{static_cast<double>(cell % m_columns * kCell),
                         static_cast<double>(cell / m_columns * kCell)};
    };
    const auto sees = [&](PathPoint a, PathPoint b) {
        // Samples lie less than 2 pixels apart, half a cell: 40 pixels take 21 samples. The first
        // point itself is not tested, because it may be a start inside the slack.
        const int32_t samples = static_cast<int32_t>(std::hypot(b.x - a.x, b.y - a.y) / 2) + 1;
        for (int32_t i = 1; i <= samples; ++i)
            if (m_blocked[Cell(a.x + (b.x - a.x) * i / samples, a.y + (b.y - a.y) * i / samples)])
                return false;
        return true;
    };
    std::vector<PathPoint> turns;
    PathPoint at{x, y};
    for (size_t i = 0; i < cells.size();) {
        // The next cell is accepted without looking, since the search already proved that step.
        // Each round therefore moves on by at least one cell, even where the view is blocked at
        // once.
        size_t farthest = i;
        while (farthest + 1 < cells.size() && sees(at, point(cells[farthest + 1])))
            ++farthest;
        at = point(cells[farthest]);
        turns.push_back(at);
        i = farthest + 1;
    }
    return turns;
}

/// A figure stands on the ground in the player's mask: a townsman, a quest giver, an enemy, a boss.
bool IsFigure(const Record& record) {
    // The quest figures are listed one by one, so other "obj_quest_" records do not count as
    // figures. The jar needs its own exception because its name begins with the fisherman's.
    for (const char* kind :
         {"obj_boss_", "obj_quest_gateslave_", "obj_quest_oldman_", "obj_quest_thalas", "obj_quest_burlow",
          "obj_quest_longing_widow", "obj_quest_old_fishman", "obj_quest_yagamoer_rufus", "obj_enemy_",
          "obj_dummy_", "obj_village_", "obj_dazaziv_", "obj_grove_", "obj_necropolis_"})
        if (HasPrefix(record.object, kind) && record.object != "obj_quest_old_fishman_jar") return true;
    return false;
}

bool Reach_IsTarget(const Record& record) {
    // Every kind that IsFigure knows is covered by a prefix here. Reach_OutOfReach filters by this
    // list first, so a figure missing from it would never be checked for standing in a solid.
    for (const char* kind : {"obj_warpto_", "obj_shrine", "obj_boss_", "obj_quest_", "obj_interactable_",
                             "obj_editor_loot", "obj_loot", "obj_item_", "obj_lore_text", "obj_tutorial_text",
                             "obj_shortcut_spikes_heart", "obj_blessing_unlock", "obj_enemy_", "obj_dummy_",
                             "obj_village_", "obj_dazaziv_", "obj_grove_", "obj_necropolis_"})
        if (HasPrefix(record.object, kind)) return true;
    return false;
}

bool Reach_PlayerStandsFree(const LevelDescription& level, GateStage stage, double x, double y) {
    const ReachBox& mask = Reach_WorldBoxes().player;
    // The cells the game reads: from the box's rounded edges, one column and one row past them.
    const PixelBox read{CellOf(std::nearbyint(x - mask.left)), CellOf(std::nearbyint(y - mask.up)),
                        CellOf(std::nearbyint(x + mask.right)) + 1,
                        CellOf(std::nearbyint(y + mask.down)) + 1};
    // The extra column and row count too, so a box that ends in the room's last cell is already
    // refused.
    if (read.left < 0 || read.top < 0 || read.right >= level.RoomWidth() / kCell ||
        read.bottom >= level.RoomHeight() / kCell)
        return false;
    // Solids are compared by cell: a wall one pixel wide at x 100 fills all of cell 25, pixels 100
    // to 103.
    for (const std::vector<Area>* solids : {&level.walls, &level.fences})
        for (const Area& s : *solids)
            if (Overlap(read,
                        {CellOf(s.x), CellOf(s.y), CellOf(s.x + s.width - 1), CellOf(s.y + s.height - 1)}))
                return false;
    // Shrines are tested in cells against the cells read, gates in pixels against the box itself,
    // so the two boxes must not be swapped.
    const PixelBox player = PlacedBox(mask, x, y);
    for (const Record& r : level.records) {
        if (r.object == "obj_shrine" && Overlap(read, ShrineCells(r))) return false;
        if (IsShut(r, stage) && Overlap(player, PlacedBox(Reach_WorldBoxes().gate, r.x, r.y, r.mirrored)))
            return false;
    }
    return true;
}

std::vector<std::string> Reach_OutOfReach(const LevelDescription& level, GateStage stage, double x,
                                          double y) {
    LevelReach reach(level, stage);
    // If the starting point is blocked the walk reaches nothing, and every target is listed.
    reach.WalkFrom(x, y);
    std::vector<std::string> out;
    for (const Record& r : level.records) {
        if (!Reach_IsTarget(r)) continue;
        const std::string name = r.object + " at " + std::to_string(static_cast<int>(r.x)) + ", " +
                                 std::to_string(static_cast<int>(r.y));
        // A figure in a solid is tested first, since the player could still come within talking
        // reach from beside the solid and hide the misplacement.
        if (IsFigure(r) && !reach.IsOpen(r.x, r.y))
            out.push_back(name + " (inside a solid)");
        else if (!reach.Reaches(r, kTalkReach))
            out.push_back(name);
    }
    return out;
}

} // namespace vornak::level::test
