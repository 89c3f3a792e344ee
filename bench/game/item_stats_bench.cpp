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

#include "bench/game/engine_map_read.h"
#include "bench/game/ratio_report.h"
#include "engine/core/code/script_arguments.h"
#include "engine/core/report/process_exit.h"
#include "game/facade/engine_variable_access.h"
#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/items/item_keys.h"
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
        records = list;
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
    /// base_items.
    Value records;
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

/// The sums through the stat scripts.
double ScriptSums(const ItemWorld& world) {
    double sum = 0;
    for (const Stat& stat : kStats) {
        sum += Run(game::scr_item_get_stat, world.weapon, stat.base, stat.bonus, stat.multiplier,
                   stat.fallback, Value::Bool(stat.damage))
                   .real();
    }
    for (int code : kOnKill) {
        sum += Run(game::scr_item_get_stat_no_multiplier, world.weapon, code, code, 0).real();
    }
    return sum;
}

void BM_StatScripts(benchmark::State& state) {
    ItemWorld& world = World();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptSums(world));
}

using PlainRecord = std::array<double, 70>;

/// An owned item as plain data: its record and its runes' ids, as the item's map holds them.
struct PlainItem {
    const PlainRecord* record;
    std::vector<int> runes;
};

/// The sums of the stat scripts over an item and its runes' records, whatever holds them:
/// `Data` gives the item's record (`Record`, null for none) and runes (`Runes`), a record's
/// property or a fallback where it has none (`Property`), and a rune's record by its id
/// (`Find`).
template <typename Data> double StatSums(const Data& data, const typename Data::Item& item) {
    struct RuneSums {
        double bonus = 0, multiplier = 0;
    };
    const auto sumRunes = [&](int bonusCode, const int* multiplierCode) {
        RuneSums sums;
        const auto& runes = data.Runes(item);
        for (int i = 0; i < data.Count(runes); ++i) {
            const auto rune = data.Find(data.RuneId(runes, i));
            sums.bonus += data.Property(rune, bonusCode, 0);
            if (multiplierCode != nullptr) sums.multiplier += data.Property(rune, *multiplierCode, 0);
        }
        return sums;
    };
    double sum = 0;
    for (const Stat& stat : kStats) {
        const auto record = data.Record(item);
        if (!data.Holds(record)) {
            sum += stat.fallback;
            continue;
        }
        const double value = data.Property(record, stat.base, stat.fallback);
        const RuneSums runes = sumRunes(stat.bonus, &stat.multiplier);
        const double factor = 1 + runes.multiplier;
        if (!stat.damage) {
            sum += value * factor + runes.bonus;
            continue;
        }
        // The whole base damage, summed again for each damage type as the script does.
        const auto damageRecord = data.Record(item);
        double baseDamage = 0;
        for (int code : {28, 29, 32, 30, 31, 33})
            baseDamage += data.Property(damageRecord, code, 0);
        sum += value + (factor - 1) * baseDamage + runes.bonus;
    }
    for (int code : kOnKill) {
        const auto record = data.Record(item);
        if (!data.Holds(record)) continue;
        sum += data.Property(record, code, 0) + sumRunes(code, nullptr).bonus;
    }
    return sum;
}

/// The plain records, a property of 0 standing for none, each rune's record found by `find`.
template <typename FindFn> class PlainData {
  public:
    using Item = PlainItem;
    explicit PlainData(FindFn find) : m_find(find) {}
    static const PlainRecord* Record(const PlainItem& item) { return item.record; }
    static const std::vector<int>& Runes(const PlainItem& item) { return item.runes; }
    static int Count(const std::vector<int>& runes) { return static_cast<int>(runes.size()); }
    static int RuneId(const std::vector<int>& runes, int i) { return runes[static_cast<size_t>(i)]; }
    static bool Holds(const PlainRecord* record) { return record != nullptr; }
    static double Property(const PlainRecord* record, int code, double fallback) {
        if (record == nullptr) return fallback;
        const double value = (*record)[static_cast<size_t>(code)];
        return value != 0 ? value : fallback;
    }
    const PlainRecord* Find(int id) const { return m_find(id); }

  private:
    FindFn m_find;
};

/// The sums of a baseline or floor over `data` repeated, once they are seen to be the scripts'.
template <typename Data>
void TimeSums(benchmark::State& state, const Data& data, const typename Data::Item& item) {
    if (StatSums(data, item) != ScriptSums(World())) {
        state.SkipWithError("the sums differ from the scripts'");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(StatSums(data, item));
}

/// The same sums over the plain records, each rune's record found by `find`.
template <typename FindFn>
void PlainSums(benchmark::State& state, const std::vector<PlainRecord>& records, FindFn find) {
    const PlainItem item{&records[0], {kRuneIds.begin(), kRuneIds.end()}};
    TimeSums(state, PlainData<FindFn>(find), item);
}

/// The ids of the records beside their positions in the list, in order of id.
std::vector<std::pair<double, size_t>> IdIndex(const std::vector<PlainRecord>& records) {
    std::vector<std::pair<double, size_t>> byId;
    for (size_t i = 0; i < records.size(); ++i)
        byId.emplace_back(records[i][1], i);
    std::sort(byId.begin(), byId.end());
    return byId;
}

/// The entry of `id` in an IdIndex, or null.
const std::pair<double, size_t>* IndexEntry(const std::vector<std::pair<double, size_t>>& byId, double id) {
    const auto entry = std::lower_bound(byId.begin(), byId.end(), std::pair<double, size_t>(id, 0));
    return entry == byId.end() || entry->first != id ? nullptr : &*entry;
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
    const std::vector<std::pair<double, size_t>> byId = IdIndex(records);
    PlainSums(state, records, [&](int id) -> const PlainRecord* {
        const auto* entry = IndexEntry(byId, id);
        if (entry == nullptr || records[entry->second][1] != id) return nullptr;
        return &records[entry->second];
    });
}

/// The game's own item map, runes list and records, read as the engine's built-ins read them,
/// each rune's record found through an index of the ids checked against the list and the
/// record it names, as the game's index checks every answer: the record look-ups and map reads
/// the stat scripts make, with nothing else of a script.
class MapData {
  public:
    using Item = Value;
    MapData(const Value& records, const std::vector<PlainRecord>& plain)
        : m_records(records), m_byId(IdIndex(plain)) {}
    Value Record(const Value& item) const {
        const Value record = bench::EngineMapRead(item, m_keys[game::item_key::kRecord]);
        return record.kind() == KIND_UNDEFINED ? Value(-1) : record;
    }
    Value Runes(const Value& item) const {
        return bench::EngineMapRead(item, m_keys[game::item_key::kRunes]);
    }
    static int Count(const Value& runes) { return bench::EngineListSize(runes); }
    static Value RuneId(const Value& runes, int i) { return bench::EngineListRead(runes, i); }
    static bool Holds(const Value& record) { return record.kind() != KIND_NUMBER || record.real() != -1; }
    double Property(const Value& record, int code, double fallback) const {
        const Value value = bench::EngineMapRead(record, m_keys[code]);
        return value.kind() == KIND_UNDEFINED ? fallback : value.real();
    }
    Value Find(const Value& id) const {
        const auto* entry = IndexEntry(m_byId, id.real());
        if (entry == nullptr) return Value();
        Value record = bench::EngineListRead(m_records, static_cast<int32_t>(entry->second));
        if (bench::EngineMapRead(record, m_keys[game::item_property::kId]).real() != id.real())
            return Value();
        return record;
    }

  private:
    const Value& m_records;
    std::vector<std::pair<double, size_t>> m_byId;
    /// Every key of an item and of a record.
    bench::SmallNumberKeys m_keys{70};
};

void BM_MapReadsOnly(benchmark::State& state) {
    ItemWorld& world = World();
    TimeSums(state, MapData(world.records, world.plain), world.weapon);
}

} // namespace
} // namespace vornak

BENCHMARK(vornak::BM_StatScripts)->Name("WeaponStats/scr_item_get_stat")->Unit(benchmark::kMicrosecond);
BENCHMARK(vornak::BM_PlainLoop)->Name("WeaponStats/plain_loop")->Unit(benchmark::kMicrosecond);
BENCHMARK(vornak::BM_PlainIndexed)->Name("WeaponStats/plain_indexed")->Unit(benchmark::kMicrosecond);
BENCHMARK(vornak::BM_MapReadsOnly)->Name("WeaponStats/map_reads_only")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(argc, argv,
                                        {{"WeaponStats/scr_item_get_stat", "WeaponStats/plain_loop", 5},
                                         {"WeaponStats/scr_item_get_stat", "WeaponStats/plain_indexed", 5}},
                                        {{"WeaponStats/map_reads_only", "WeaponStats/plain_loop"},
                                         {"WeaponStats/map_reads_only", "WeaponStats/plain_indexed"}});
}
