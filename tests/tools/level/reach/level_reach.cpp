#include "tests/tools/level/reach/level_reach.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

namespace vornak::level::test {
namespace {

constexpr int32_t kCell = 4;
/// How far, in cells, a way may lead from a start inside a solid's slack before it must be free.
constexpr int32_t kLeaveCells = 4;
/// The player's mask, and every figure's: 40 × 64 around an origin 20 across and 50 down.
constexpr double kMaskWidth = 40, kMaskHeight = 64, kMaskLeft = 20, kMaskUp = 50;
/// A spike gate is a 64-pixel block around its point.
constexpr double kGateHalf = 32;

bool HasPrefix(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

LevelReach::LevelReach(const LevelDescription& level, GateStage stage, double margin)
    : m_margin(margin), m_columns(level.RoomWidth() / kCell), m_rows(level.RoomHeight() / kCell),
      m_blocked(static_cast<size_t>(m_columns) * m_rows, false), m_reached(m_blocked.size(), false) {
    for (const std::vector<Area>* solids : {&level.walls, &level.fences})
        for (const Area& s : *solids)
            Block(s.x, s.y, s.x + s.width, s.y + s.height);
    for (const Record& r : level.records) {
        const bool shut = (r.object == "obj_shortcut_spikes" && stage.questGatesShut) ||
                          (r.object == "obj_shortcut_spikes_reversed" && stage.arenaGatesShut);
        if (shut) Block(r.x - kGateHalf, r.y - kGateHalf, r.x + kGateHalf, r.y + kGateHalf);
    }
}

size_t LevelReach::Cell(double x, double y) const {
    const auto column = std::clamp(static_cast<int32_t>(x / kCell), 0, m_columns - 1);
    const auto row = std::clamp(static_cast<int32_t>(y / kCell), 0, m_rows - 1);
    return static_cast<size_t>(row) * m_columns + column;
}

// The player's centre may not stand where its mask meets the solid; the room's edge is solid.
void LevelReach::Block(double left, double top, double right, double bottom) {
    const double x0 = left - (kMaskWidth - kMaskLeft) - m_margin, x1 = right + kMaskLeft + m_margin;
    const double y0 = top - (kMaskHeight - kMaskUp) - m_margin, y1 = bottom + kMaskUp + m_margin;
    for (int32_t row = std::max(0, static_cast<int32_t>(std::floor(y0 / kCell)));
         row < std::min(m_rows, static_cast<int32_t>(std::ceil(y1 / kCell))); ++row)
        for (int32_t column = std::max(0, static_cast<int32_t>(std::floor(x0 / kCell)));
             column < std::min(m_columns, static_cast<int32_t>(std::ceil(x1 / kCell))); ++column)
            m_blocked[static_cast<size_t>(row) * m_columns + column] = true;
}

void LevelReach::WalkFrom(double x, double y) {
    const size_t start = Cell(x, y);
    if (m_blocked[start] || m_reached[start]) return;
    std::queue<size_t> open;
    open.push(start);
    m_reached[start] = true;
    while (!open.empty()) {
        const size_t c = open.front();
        open.pop();
        const int32_t column = static_cast<int32_t>(c % m_columns), row = static_cast<int32_t>(c / m_columns);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            if (column + dx < 0 || row + dy < 0 || column + dx >= m_columns || row + dy >= m_rows) continue;
            const size_t next = static_cast<size_t>(row + dy) * m_columns + (column + dx);
            if (m_blocked[next] || m_reached[next]) continue;
            m_reached[next] = true;
            open.push(next);
        }
    }
}

void LevelReach::KeepOff(double x, double y, double radius) {
    for (int32_t row = 0; row < m_rows; ++row)
        for (int32_t column = 0; column < m_columns; ++column)
            if (std::hypot(column * kCell - x, row * kCell - y) < radius)
                m_blocked[static_cast<size_t>(row) * m_columns + column] = true;
}

bool LevelReach::IsOpen(double x, double y) const {
    return !m_blocked[Cell(x, y)];
}

bool LevelReach::Reaches(const Record& record, double reach) const {
    const int32_t across = static_cast<int32_t>((kMaskWidth + reach) / kCell) + 1;
    const int32_t down = static_cast<int32_t>((kMaskHeight + reach) / kCell) + 1;
    const int32_t column0 = static_cast<int32_t>(record.x / kCell),
                  row0 = static_cast<int32_t>(record.y / kCell);
    for (int32_t row = std::max(0, row0 - down); row <= std::min(m_rows - 1, row0 + down); ++row)
        for (int32_t column = std::max(0, column0 - across);
             column <= std::min(m_columns - 1, column0 + across); ++column) {
            if (!m_reached[static_cast<size_t>(row) * m_columns + column]) continue;
            const double gapX = std::max(0.0, std::fabs(column * kCell - record.x) - kMaskWidth);
            const double gapY = std::max(0.0, std::fabs(row * kCell - record.y) - kMaskHeight);
            if (std::hypot(gapX, gapY) <= reach) return true;
        }
    return false;
}

bool LevelReach::Sees(double x, double y, double width, double height) const {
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
        if (std::hypot(column * kCell - toX, row * kCell - toY) <= reach) goal = c;
        // A start in a solid's slack may step off through it, within a few cells of the start.
        const bool leaving =
            m_blocked[static_cast<size_t>(c)] &&
            std::max(std::abs(column - start % m_columns), std::abs(row - start / m_columns)) < kLeaveCells;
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
    for (int32_t c = goal; c != start; c = from[static_cast<size_t>(c)])
        cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    // The turns: from each, the last cell of the way on that the player sees along open ground.
    const auto point = [&](int32_t cell) {
        return PathPoint{static_cast<double>(cell % m_columns * kCell),
                         static_cast<double>(cell / m_columns * kCell)};
    };
    const auto sees = [&](PathPoint a, PathPoint b) {
        const int32_t samples = static_cast<int32_t>(std::hypot(b.x - a.x, b.y - a.y) / 2) + 1;
        for (int32_t i = 1; i <= samples; ++i)
            if (m_blocked[Cell(a.x + (b.x - a.x) * i / samples, a.y + (b.y - a.y) * i / samples)])
                return false;
        return true;
    };
    std::vector<PathPoint> turns;
    PathPoint at{x, y};
    for (size_t i = 0; i < cells.size();) {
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
    for (const char* kind :
         {"obj_boss_", "obj_quest_gateslave_", "obj_quest_oldman_", "obj_quest_thalas", "obj_quest_burlow",
          "obj_quest_longing_widow", "obj_quest_old_fishman", "obj_quest_yagamoer_rufus", "obj_enemy_",
          "obj_dummy_", "obj_village_", "obj_dazaziv_", "obj_grove_", "obj_necropolis_"})
        if (HasPrefix(record.object, kind) && record.object != "obj_quest_old_fishman_jar") return true;
    return false;
}

bool Reach_IsTarget(const Record& record) {
    for (const char* kind : {"obj_warpto_", "obj_shrine", "obj_boss_", "obj_quest_", "obj_interactable_",
                             "obj_editor_loot", "obj_loot", "obj_item_", "obj_lore_text", "obj_tutorial_text",
                             "obj_shortcut_spikes_heart", "obj_blessing_unlock", "obj_enemy_", "obj_dummy_",
                             "obj_village_", "obj_dazaziv_", "obj_grove_", "obj_necropolis_"})
        if (HasPrefix(record.object, kind)) return true;
    return false;
}

std::vector<std::string> Reach_OutOfReach(const LevelDescription& level, GateStage stage, double x,
                                          double y) {
    LevelReach reach(level, stage);
    reach.WalkFrom(x, y);
    std::vector<std::string> out;
    for (const Record& r : level.records) {
        if (!Reach_IsTarget(r)) continue;
        const std::string name = r.object + " at " + std::to_string(static_cast<int>(r.x)) + ", " +
                                 std::to_string(static_cast<int>(r.y));
        if (IsFigure(r) && !reach.IsOpen(r.x, r.y))
            out.push_back(name + " (inside a solid)");
        else if (!reach.Reaches(r, kTalkReach))
            out.push_back(name);
    }
    return out;
}

} // namespace vornak::level::test
