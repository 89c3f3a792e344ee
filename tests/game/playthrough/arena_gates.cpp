#include "tests/game/playthrough/arena_gates.h"

#include <algorithm>
#include <cmath>

#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"
#include "tests/tools/level/reach/level_reach.h"

namespace vornak::game::testing {

CInstance* GateAt(const level::Record& gate) {
    // How near a raised spike gate stands to the reversed gate's place.
    constexpr double kAtGate = 8;
    for (int32_t n = 0; n < Instance_Count(obj::obj_shortcut_spikes); ++n) {
        CInstance* spikes = Instance_Find(nullptr, nullptr, obj::obj_shortcut_spikes, n);
        if (std::hypot(gate.x - GetVariable(spikes, var::x).real(),
                       gate.y - GetVariable(spikes, var::y).real()) < kAtGate)
            return spikes;
    }
    return nullptr;
}

bool RaisedAt(const level::Record& gate) {
    return GateAt(gate) != nullptr;
}

bool LetGo(const level::Record& gate) {
    // The sprite of a gate that retracts its spikes.
    constexpr int32_t kOpening = spr::spr_1738;
    CInstance* spikes = GateAt(gate);
    return spikes == nullptr || static_cast<bool>(GetVariable(spikes, var::die)) ||
           GetVariable(spikes, var::sprite_index).int32() == kOpening;
}

bool ArenaShut(const level::LevelDescription& level) {
    return std::ranges::any_of(level.records, [](const level::Record& r) {
        return r.object == "obj_shortcut_spikes_reversed" && RaisedAt(r);
    });
}

std::vector<level::Record> ArenaGates(const level::LevelDescription& level, const level::Record& boss) {
    std::vector<level::Record> gates;
    for (const size_t link : boss.links)
        if (level.records.at(link).object == "obj_shortcut_spikes_reversed")
            gates.push_back(level.records.at(link));
    return gates;
}

std::string ArenaLeak(const level::LevelDescription& level, const std::vector<level::Record>& gates, double x,
                      double y) {
    // How far around the player the search may start when its mask stands at a solid's edge.
    constexpr double kStartAround = 8;
    const auto place = [](const level::Record& r) {
        return std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y));
    };
    std::string leak;
    for (const level::Record& gate : gates)
        if (!RaisedAt(gate)) leak += "the reversed gate at " + place(gate) + " is not raised; ";
    // A passage's quest gate that still stands may close the arena too: the gate slaves open theirs
    // only once the bosses are dead.
    const bool questGatesShut = std::ranges::any_of(level.records, [](const level::Record& r) {
        return r.object == "obj_shortcut_spikes" && RaisedAt(r);
    });
    level::test::LevelReach reach(level, {questGatesShut, true});
    for (const double dy : {0.0, -kStartAround, kStartAround})
        for (const double dx : {0.0, -kStartAround, kStartAround})
            reach.WalkFrom(x + dx, y + dy);
    for (const level::Record& warp : level.records)
        if (warp.object.rfind("obj_warpto_", 0) == 0 && reach.Reaches(warp, level::test::kTalkReach))
            leak += "the player can walk out to " + warp.object + " at " + place(warp) + "; ";
    return leak;
}

} // namespace vornak::game::testing
