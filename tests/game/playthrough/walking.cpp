#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {

bool PlaythroughTest::Towards(double x, double y, double slack) {
    // The player walks in eight directions: the one nearest the place's, the axis alone when the
    // place lies within 22.5 degrees of it.
    const double kNearAxis = std::tan(std::numbers::pi / 8);
    std::set<double> keys;
    const double dx = x - PlayerX(), dy = y - PlayerY();
    const bool across = std::fabs(dx) > slack && std::fabs(dx) >= kNearAxis * std::fabs(dy);
    const bool down = std::fabs(dy) > slack && std::fabs(dy) >= kNearAxis * std::fabs(dx);
    if (across) keys.insert(dx > 0 ? input::kKeyD : input::kKeyA);
    if (down) keys.insert(dy > 0 ? input::kKeyS : input::kKeyW);
    const bool there = keys.empty();
    // God mode keeps the stamina full, so the bot runs wherever it walks.
    if (!there) keys.insert(input::kKeyShift);
    Hold(std::move(keys));
    return there;
}

void PlaythroughTest::Follow(Walk& walk) {
    // How near the player comes to a turn before heading for the next, and how far ahead along
    // the way's leg it heads, so that it keeps to the leg rather than cutting across.
    constexpr double kTurnReach = 10, kLookAhead = 24;
    const std::vector<level::test::PathPoint>& way = walk.way;
    while (walk.next + 1 < way.size() &&
           std::hypot(way[walk.next].x - PlayerX(), way[walk.next].y - PlayerY()) < kTurnReach)
        ++walk.next;
    const level::test::PathPoint from = walk.next == 0 ? walk.from : way[walk.next - 1], to = way[walk.next];
    const double legX = to.x - from.x, legY = to.y - from.y, length = std::hypot(legX, legY);
    if (length == 0) {
        Towards(to.x, to.y, 3);
        return;
    }
    const double along = ((PlayerX() - from.x) * legX + (PlayerY() - from.y) * legY) / length;
    const double ahead = std::clamp(along + kLookAhead, 0.0, length) / length;
    Towards(from.x + legX * ahead, from.y + legY * ahead, 3);
}

bool PlaythroughTest::Head(Walk& walk, double x, double y, double reach, level::test::GateStage gates) {
    // After how many steps without headway the way is planned again, how long the player steps
    // aside when planning again did not help, and how far the place may move from the way's end.
    constexpr int kStuckSteps = 30, kSidestepSteps = 12;
    constexpr double kMovedOff = 32;
    static const std::set<double> kAside[] = {{input::kKeyW, input::kKeyA},
                                              {input::kKeyS, input::kKeyD},
                                              {input::kKeyW, input::kKeyD},
                                              {input::kKeyS, input::kKeyA}};
    // Whatever the player is stuck against is struck down.
    if ((walk.stuckTimes > 0 || walk.sidestep > 0) && m_frames % kStrikeEvery == 0) StrikeInTheWay();
    if (walk.sidestep > 0) {
        --walk.sidestep;
        Hold(kAside[walk.asides % 4]);
        return true;
    }
    if (++walk.still >= kStuckSteps) {
        const bool stuck = std::hypot(PlayerX() - walk.lastX, PlayerY() - walk.lastY) < 4;
        walk.still = 0;
        walk.lastX = PlayerX();
        walk.lastY = PlayerY();
        if (stuck) {
            walk.way.clear();
            if (++walk.stuckTimes >= 2) {
                walk.stuckTimes = 0;
                walk.sidestep = kSidestepSteps;
                ++walk.asides;
            }
        } else {
            walk.stuckTimes = 0;
        }
    }
    const bool moved = std::hypot(x - walk.to.x, y - walk.to.y) > kMovedOff;
    const bool gatesChanged = gates.questGatesShut != walk.gates.questGatesShut ||
                              gates.arenaGatesShut != walk.gates.arenaGatesShut;
    if (walk.way.empty() || moved || gatesChanged) {
        walk.way = m_map.Plan({PlayerX(), PlayerY()}, {x, y}, reach, gates, m_warpTo);
        walk.from = {PlayerX(), PlayerY()};
        walk.to = {x, y};
        walk.gates = gates;
        walk.next = 0;
        if (walk.way.empty()) return false;
    }
    Follow(walk);
    return true;
}

bool PlaythroughTest::WalkTo(double x, double y, double reach, level::test::GateStage gates, int budget) {
    Walk walk;
    const std::string here = m_map.Name();
    for (int i = 0; i < budget && m_map.Name() == here; ++i) {
        if (!InPlay()) {
            Hold({});
        } else if (std::hypot(PlayerX() - x, PlayerY() - y) <= reach) {
            Hold({});
            return true;
        } else if (!Head(walk, x, y, reach, gates)) {
            // Where no planned way leads, a place within a blow's reach (an item that fell by a
            // fence or a warp the way keeps off) is walked at straight, as a player would.
            if (std::hypot(PlayerX() - x, PlayerY() - y) > kStrikeRange) {
                Note("no way leads to " + std::to_string(static_cast<int>(x)) + ", " +
                     std::to_string(static_cast<int>(y)));
                return false;
            }
            Towards(x, y, 0);
        }
        Frame();
    }
    Hold({});
    return false;
}

bool PlaythroughTest::TakeWarp(const char* next, level::test::GateStage gates, int budget) {
    const std::string warp = std::string("obj_warpto_") + next;
    const level::Record& record = m_map.RecordOf(warp);
    const level::Record& line = m_map.Level().records.at(record.links.at(0));
    // The warp takes the player somewhere on the way to its line, beyond the warp; the way there
    // keeps off every other warp.
    const std::string here = m_map.Name();
    m_warpTo = warp;
    WalkTo(line.x, line.y, 48, gates, budget);
    m_warpTo.clear();
    for (int i = 0; i < budget; ++i) {
        // The player stands at the way back's arrival once the level has placed it.
        if (m_map.Name() == next && InPlay()) {
            const level::Record& back = m_map.RecordOf("obj_warpto_" + here);
            const level::Record& arrival = m_map.Level().records.at(back.links.at(1));
            if (std::hypot(PlayerX() - arrival.x, PlayerY() - arrival.y) < 64) {
                Note(std::string("entered ") + next);
                return true;
            }
        }
        if (m_map.Name() == here && InPlay())
            Towards(line.x, line.y, 0);
        else
            Hold({});
        Frame();
    }
    return false;
}

} // namespace vornak::game::testing
