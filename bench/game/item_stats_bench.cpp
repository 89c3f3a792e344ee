// A full recompute of a weapon's stats (six damage types in damage mode, attack speed, reach,
// two stamina costs and three gains on a kill) for a weapon with three runes, through the item
// stat scripts on the booted game with an item database of 80 records, against the same sums
// over a plain vector of records, each rune's record found both ways: by a walk of the records, as
// the script specifies the look-up, and through an index, as the game finds them. Targets: no
// slower than 5x the plain sums, and well within 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "bench/game/ratio_report.h"
#include "engine/core/process_exit.h"
#include "engine/core/script_arguments.h"
#include "game/facade/engine_variable_access.h"
#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_registry.h"
#include "tests/engine/app/program_pass.h"

namespace vornak {
namespace {

namespace var = game::var;

constexpr int kRecords = 80;
constexpr std::array<int, 3> kRuneIds{61, 70, 79};

template <typename... Args> Value Run(ScriptFn script, const Args&... arguments) {
    Value result(0.0);
    game::PackedArguments<sizeof...(Args)> packed{Value(arguments)...};
    const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
    script(nullptr, nullptr, *result.raw(), packed.Count(), packed.Pointers());
    return result;
}

/// The property of record `id` under `code` as the plain loop stores it.
double PropertyOf(int id, int code) {
    return (id * 7 + code * 3) % 11 == 0 ? 0.05 * (code % 4 + 1) : 0.0;
}

/// The packed game loaded headless, with an item database of records whose numbered properties
/// follow PropertyOf, and the weapon (record 0 with base damages and stats) holding three runes.
class ItemWorld {
  public:
    ItemWorld() {
        Process_SetExitHandler(ThrowOnExit);
        Runner_SetWorld(&m_world);
        Runner_SetLinkFiller(game::Registry_FillLink);
        game::Game_InstallEngineVariableAccess();
        RunProgramPass({"vornak", "-headless", "-game", VORNAK_GAME_DATA, "-output", "/dev/null"});
        const Value list = Builtin(game::builtin::ds_list_create);
        for (int id = 0; id < kRecords; ++id) {
            const Value record = Builtin(game::builtin::ds_map_create);
            Builtin(game::builtin::ds_map_set, record, 1, id);
            plain[static_cast<size_t>(id)][1] = id;
            for (int code = 18; code <= 69; ++code) {
                const double value = id == 0 ? Weapon(code) : PropertyOf(id, code);
                plain[static_cast<size_t>(id)][static_cast<size_t>(code)] = value;
                if (value != 0) Builtin(game::builtin::ds_map_set, record, code, value);
            }
            Builtin(game::builtin::ds_list_add, list, record);
        }
        game::Game_VariableAccess().set(nullptr, nullptr, game::kTargetGlobal,
                                        game::kGameVariableIdBase + var::base_items, game::kNoArrayIndex,
                                        list.raw());
        weapon = Run(game::scr_item_create, Builtin(game::builtin::ds_list_find_value, list, 0));
        for (int rune : kRuneIds) {
            Builtin(game::builtin::ds_list_add, Builtin(game::builtin::ds_map_find_value, weapon, 2), rune);
        }
    }

    static double Weapon(int code) {
        switch (code) {
        case 28:
            return 20;
        case 29:
            return 25;
        case 32:
            return 25;
        case 18:
            return 80;
        case 20:
            return 1.2;
        case 25:
            return 8;
        case 26:
            return 16;
        default:
            return 0;
        }
    }

    template <typename... Args>
    static Value Builtin(const NameIdRecord& reference, const Args&... arguments) {
        const game::GameCode code("bench", nullptr, nullptr);
        return code.Call(reference, arguments...);
    }

    Value weapon;
    std::vector<std::array<double, 70>> plain = std::vector<std::array<double, 70>>(kRecords);

  private:
    RoomPassWorld m_world;
};

ItemWorld& World() {
    static ItemWorld world;
    return world;
}

struct Stat {
    int base, bonus, multiplier;
    double fallback;
    bool damage;
};
constexpr std::array<Stat, 10> kStats{{{28, 28, 34, 0, true},
                                       {29, 29, 35, 0, true},
                                       {32, 32, 38, 0, true},
                                       {30, 30, 36, 0, true},
                                       {31, 31, 37, 0, true},
                                       {33, 33, 39, 0, true},
                                       {18, 18, 19, 100, false},
                                       {20, 20, 20, 1, false},
                                       {25, 25, 27, 8, false},
                                       {26, 26, 27, 16, false}}};
constexpr std::array<int, 3> kOnKill{67, 68, 69};

void BM_StatScripts(benchmark::State& state) {
    ItemWorld& world = World();
    for (auto _ : state) {
        double sum = 0;
        for (const Stat& stat : kStats) {
            sum += Run(game::scr_item_get_stat, world.weapon, stat.base, stat.bonus, stat.multiplier,
                       stat.fallback, Value::Bool(stat.damage))
                       .real();
        }
        for (int code : kOnKill) {
            sum += Run(game::scr_item_get_stat_no_multiplier, world.weapon, code, code, 0).real();
        }
        benchmark::DoNotOptimize(sum);
    }
}

using PlainRecord = std::array<double, 70>;

/// The same sums over the plain records, each rune's record found by `find`.
template <typename Find>
void PlainSums(benchmark::State& state, const std::vector<PlainRecord>& records, Find find) {
    for (auto _ : state) {
        double sum = 0;
        const auto& item = records[0];
        for (const Stat& stat : kStats) {
            double bonus = 0, factor = 1;
            for (int id : kRuneIds) {
                const PlainRecord* rune = find(id);
                bonus += (*rune)[static_cast<size_t>(stat.bonus)];
                factor += (*rune)[static_cast<size_t>(stat.multiplier)];
            }
            const double value = item[static_cast<size_t>(stat.base)] != 0
                                     ? item[static_cast<size_t>(stat.base)]
                                     : stat.fallback;
            if (!stat.damage) {
                sum += value * factor + bonus;
                continue;
            }
            // The whole base damage, summed again for each damage type as the script does.
            const double baseDamage = item[28] + item[29] + item[32] + item[30] + item[31] + item[33];
            sum += value + (factor - 1) * baseDamage + bonus;
        }
        for (int code : kOnKill) {
            double bonus = 0;
            for (int id : kRuneIds)
                bonus += (*find(id))[static_cast<size_t>(code)];
            sum += item[static_cast<size_t>(code)] + bonus;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Each rune found by a linear search of the database, as the script specifies the look-up.
void BM_PlainLoop(benchmark::State& state) {
    const std::vector<PlainRecord>& records = World().plain;
    PlainSums(state, records, [&](int id) -> const PlainRecord* {
        for (const auto& record : records) {
            if (record[1] == id) return &record;
        }
        return nullptr;
    });
}

// Each rune found through an index of the ids kept beside the records, checked against the
// record it names, as the game looks records up.
void BM_PlainIndexed(benchmark::State& state) {
    const std::vector<PlainRecord>& records = World().plain;
    std::vector<std::pair<double, size_t>> byId;
    for (size_t i = 0; i < records.size(); ++i)
        byId.emplace_back(records[i][1], i);
    std::sort(byId.begin(), byId.end());
    PlainSums(state, records, [&](int id) -> const PlainRecord* {
        const auto entry = std::lower_bound(byId.begin(), byId.end(), std::pair<double, size_t>(id, 0));
        if (entry == byId.end() || records[entry->second][1] != id) return nullptr;
        return &records[entry->second];
    });
}

} // namespace
} // namespace vornak

BENCHMARK(vornak::BM_StatScripts)->Name("WeaponStats/scr_item_get_stat")->Unit(benchmark::kMicrosecond);
BENCHMARK(vornak::BM_PlainLoop)->Name("WeaponStats/plain_loop")->Unit(benchmark::kMicrosecond);
BENCHMARK(vornak::BM_PlainIndexed)->Name("WeaponStats/plain_indexed")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(argc, argv,
                                        {{"WeaponStats/scr_item_get_stat", "WeaponStats/plain_loop", 5},
                                         {"WeaponStats/scr_item_get_stat", "WeaponStats/plain_indexed", 5}});
}
