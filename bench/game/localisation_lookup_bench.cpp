// 10,000 localised text look-ups a frame through scr_localization_get_text, against a
// std::unordered_map from (section, key) to the same texts. Target: at most 5x.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/game/booted_game.h"

namespace vornak::game::bench {
namespace {

// Each iteration of either benchmark makes this many look-ups and reports them as items, so the
// two items-per-second figures compare directly.
constexpr size_t kLookupsPerFrame = 10000;
// An index into an entry's text list. The plain loop reads it unchecked, so each list needs at
// least 18 texts.
constexpr size_t kLanguage = 17;
constexpr size_t kBaseText = 2;

// The standard library has no hash for std::pair. Multiplying by 31 makes the order count, so
// ("a", "b") and ("b", "a") normally hash apart.
struct PairHash {
    size_t operator()(const std::pair<std::string, std::string>& key) const {
        return std::hash<std::string>{}(key.first) * 31 + std::hash<std::string>{}(key.second);
    }
};
using PlainTable =
    std::unordered_map<std::pair<std::string, std::string>, std::vector<std::string>, PairHash>;

/// Every (section, key) of the shipped table, repeated up to a frame's look-ups, and the same
/// entries in a plain map.
struct Lookups {
    // Runs parallel to plainKeys: index i names the same entry in both, so both benchmarks ask for
    // the same texts in the same order.
    std::vector<std::pair<Value, Value>> keys;
    std::vector<std::pair<std::string, std::string>> plainKeys;
    PlainTable plain;
};

// Built on the first call and then shared. Both benchmarks call it before their timed loop, so the
// table walk is never measured.
const Lookups& TheLookups() {
    static const Lookups lookups = [] {
        Game();
        const int32_t first = BootedGame::BuiltinId("ds_map_find_first");
        const int32_t next = BootedGame::BuiltinId("ds_map_find_next");
        const int32_t find = BootedGame::BuiltinId("ds_map_find_value");
        const int32_t size = BootedGame::BuiltinId("ds_list_size");
        const int32_t at = BootedGame::BuiltinId("ds_list_find_value");
        const Value table = testing::GetGlobal(var::localization_data);
        Lookups made;
        // The walk stops at the first result that is not a string, which is how the end of the map
        // shows; an empty map gives no rounds.
        for (Value section = BootedGame::Call(first, table); section.kind() == KIND_STRING;
             section = BootedGame::Call(next, table, section)) {
            const Value entries = BootedGame::Call(find, table, section);
            for (Value key = BootedGame::Call(first, entries); key.kind() == KIND_STRING;
                 key = BootedGame::Call(next, entries, key)) {
                const Value list = BootedGame::Call(find, entries, key);
                std::vector<std::string> texts;
                for (int32_t i = 0; i < BootedGame::Call(size, list).int32(); ++i) {
                    texts.push_back(BootedGame::Call(at, list, i).text());
                }
                made.plain.emplace(std::pair{section.text(), key.text()}, std::move(texts));
                made.keys.emplace_back(section, key);
                made.plainKeys.emplace_back(section.text(), key.text());
            }
        }
        // Each round appends one element, so i stays behind the end and the entries repeat in
        // order: with 3,000 entries, element 3,000 copies element 0. At least one entry must
        // exist.
        for (size_t i = 0; made.keys.size() < kLookupsPerFrame; ++i) {
            made.keys.push_back(made.keys[i]);
            made.plainKeys.push_back(made.plainKeys[i]);
        }
        // Only matters for a table above 10,000 entries: the surplus keys are dropped here but
        // stay in the plain map.
        made.keys.resize(kLookupsPerFrame);
        made.plainKeys.resize(kLookupsPerFrame);
        return made;
    }();
    return lookups;
}

void BM_LookupScript(benchmark::State& state) {
    const Lookups& lookups = TheLookups();
    for (auto _ : state) {
        for (const auto& [section, key] : lookups.keys) {
            benchmark::DoNotOptimize(BootedGame::Script(scr_localization_get_text, section, key));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLookupsPerFrame));
}

void BM_LookupPlainMap(benchmark::State& state) {
    const Lookups& lookups = TheLookups();
    for (auto _ : state) {
        for (const auto& key : lookups.plainKeys) {
            // Every plain key was also put in the map, so at() finds it; operator[] would not
            // compile on a const map.
            const std::vector<std::string>& texts = lookups.plain.at(key);
            const std::string& text = texts[kLanguage].empty() ? texts[kBaseText] : texts[kLanguage];
            // Only the pointer is consumed, so no text copy is timed.
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLookupsPerFrame));
}

BENCHMARK(BM_LookupScript)->Name("LocalisedText/scr_localization_get_text");
BENCHMARK(BM_LookupPlainMap)->Name("LocalisedText/unordered_map");

} // namespace
} // namespace vornak::game::bench
