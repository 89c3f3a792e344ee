#pragma once

#include <string>
#include <vector>

#include "tools/level/level_description.h"

// Where a player can walk in a level: a search at the player's mask over the level's walls and
// fences, its shrines and the spike gates that stand shut (its props are none of them solid), each
// with the collision box the game gives it.
namespace vornak::level::test {

/// How far a collision box reaches from its instance's point to the left, up, to the right and
/// down, in pixels, the edge pixels included: a sprite's mask measured from its origin.
struct ReachBox {
    double left = 0, up = 0, right = 0, down = 0;
};

/// The boxes of the content manifest the game's collision reads in a level: the player's (every
/// figure's too), a shrine's, which its set-up marks into the collision grids, and a shut spike
/// gate's, which is solid, rising or standing.
struct WorldBoxes {
    ReachBox player, shrine, gate;
};

/// Read once from the manifest the game is built from.
const WorldBoxes& Reach_WorldBoxes();

/// The gates of a level, each shut or open: a quest's gate before its quest opens it, an arena's
/// reversed gate while its fight lasts.
struct GateStage {
    bool questGatesShut = false; ///< the `obj_shortcut_spikes` records
    bool arenaGatesShut = false; ///< the `obj_shortcut_spikes_reversed` records
};

/// The talk reach: how near the player's mask must come to a figure's.
constexpr double kTalkReach = 24;

/// A place in the room, in pixels.
struct PathPoint {
    double x, y;
};

class LevelReach {
  public:
    /// `margin` keeps the player's mask that far off every solid: the slack a walker leaves.
    LevelReach(const LevelDescription& level, GateStage stage, double margin = 0);

    /// Walks from the player standing at (`x`, `y`); what it reaches adds to what is reached.
    void WalkFrom(double x, double y);
    /// Keeps the player's centre off the disc of `radius` around (`x`, `y`), as if it were solid.
    void KeepOff(double x, double y, double radius);
    /// Whether the player's mask, or a figure's, standing at (`x`, `y`) meets no solid, on the
    /// search's 4-pixel steps.
    bool IsOpen(double x, double y) const;
    /// Whether the player reached a place from which its mask lies within `reach` of the record's.
    bool Reaches(const Record& record, double reach) const;
    /// Whether the player reached a place from which a view `width` × `height` centred on it shows
    /// (`x`, `y`).
    bool Sees(double x, double y, double width, double height) const;
    /// A shortest way in the player's eight directions from (`x`, `y`) to a place whose centre
    /// lies within `reach` of (`toX`, `toY`), straightened along open ground: the points where it
    /// turns, the last one that place; empty when there is none. A start just inside a solid's
    /// slack first steps off it.
    std::vector<PathPoint> PathTo(double x, double y, double toX, double toY, double reach) const;

  private:
    void Block(double left, double top, double right, double bottom);
    size_t Cell(double x, double y) const;

    double m_margin;
    int32_t m_columns, m_rows;
    std::vector<bool> m_blocked, m_reached;
};

/// Whether the player needs to reach the record: a warp, shrine, boss, quest giver or item, chest,
/// loot, readable, figure, heart or enemy.
bool Reach_IsTarget(const Record& record);

/// Whether the player put at (`x`, `y`) stands free at the stage, as the game's free-place test
/// answers for his box there: no blocked cell of the collision grids (walls, fences, shrines, the
/// room's outside) in the cells his box covers and the column and row past them, and no shut gate
/// overlapping it.
bool Reach_PlayerStandsFree(const LevelDescription& level, GateStage stage, double x, double y);

/// The records the player cannot reach from (`x`, `y`) at the stage, each named with its place.
std::vector<std::string> Reach_OutOfReach(const LevelDescription& level, GateStage stage, double x, double y);

} // namespace vornak::level::test
