// Loading a game-data file (read + both passes + binding 2,000 code entries by name) against
// reading the same bytes with one fread. Target: no more than 5 times the fread.
#include "engine/data/chunk_tags.h"
#include "engine/data/game_data.h"
#include "tools/pack/file_output.h"
#include "tools/pack/game_description.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vornak;

constexpr int kCodeEntries = 2000;
// Must not drop below 100: the first 100 variables go into globalCount and the remainder into
// instanceCount.
constexpr int kVariables = 1500;
// A total for names and texts together: BenchFile subtracts the code, variable, script and builtin
// names from it and pads with texts up to the rest.
constexpr int kStrings = 5000;

/// The registry stand-in: the functions in code-id order, as the compiled game lists them, with
/// an open-addressing table of names for lookups that miss that order.
class HashRegistry : public CompiledFunctionLookup {
  public:
    /// The names are kept side by side, as a registry's string literals would be.
    explicit HashRegistry(const std::vector<std::string>& names) : m_slots(std::bit_ceil(names.size() * 2)) {
        // The arena is completed before a view is taken from it, because appending can reallocate
        // the text and leave earlier views dangling.
        for (const std::string& name : names)
            m_arena += name;
        size_t at = 0;
        for (const std::string& name : names) {
            Add(std::string_view(m_arena).substr(at, name.size()));
            at += name.size();
        }
    }

  private:
    // Linear probing with wrap-around. The mask needs a power-of-two slot count: 2,000 names give
    // bit_ceil(4000) = 4096 slots, so over half stay empty and a probe ends. An empty name marks a
    // free slot, so an added name must not be empty.
    void Add(std::string_view name) {
        const size_t hash = std::hash<std::string_view>{}(name);
        size_t i = hash & (m_slots.size() - 1);
        while (!m_slots[i].name.empty())
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = {hash, name};
        // The pointer stays valid because m_slots keeps its size after construction.
        m_inOrder.push_back(&m_slots[i]);
    }

  public:
    // Tries the slot at codeId first, which costs one name comparison when the ids match the order
    // of construction. Otherwise it probes by hash, comparing texts only when the hashes agree.
    // The result is a slot's address under another type, with no CompiledFunction object behind
    // it, so it can serve as an identity but must not be read through.
    const CompiledFunction* Find(std::string_view name, size_t codeId) const override {
        if (codeId < m_inOrder.size() && m_inOrder[codeId]->name == name)
            return reinterpret_cast<const CompiledFunction*>(m_inOrder[codeId]);
        const size_t hash = std::hash<std::string_view>{}(name);
        for (size_t i = hash & (m_slots.size() - 1); !m_slots[i].name.empty();
             i = (i + 1) & (m_slots.size() - 1))
            if (m_slots[i].hash == hash && m_slots[i].name == name)
                return reinterpret_cast<const CompiledFunction*>(&m_slots[i]);
        return nullptr;
    }

  private:
    struct Slot {
        size_t hash = 0;
        std::string_view name;
    };
    // Slots hold views into this string and m_inOrder points into m_slots, so a member-wise copy
    // of the registry would still refer to the source's storage.
    std::string m_arena;
    std::vector<Slot> m_slots;
    std::vector<const Slot*> m_inOrder; // by code id
};

struct BenchFile {
    pack::GameDescription d;
    std::vector<std::string> names;
    std::string path;
    std::unique_ptr<HashRegistry> registry;
    size_t size = 0;

    BenchFile() {
        GameHeader& h = d.header;
        h.tag = chunk::kGen8;
        h.bytecodeVersion = 17;
        h.configName = "Default";
        h.projectName = "Bench";
        h.majorVersion = 2;
        h.roomOrder = {0};
        RoomRecord room;
        room.name = "room_start";
        d.rooms.emplace().push_back(room);
        h.gameSpeed = 60;
        auto& code = d.code.emplace();
        auto& scripts = d.scripts.emplace();
        // One 32-byte body is shared by all 2,000 code entries.
        const std::span<const uint8_t> bytecode = d.Keep(std::vector<uint8_t>(32, 0));
        for (int i = 0; i < kCodeEntries; ++i) {
            const std::string_view name = d.Keep("wzl_Script_function_number_" + std::to_string(i));
            names.emplace_back(name);
            code.push_back({name, bytecode, 2, 1, 0});
            // Every fourth code entry also gets a script record, 500 in all; i = 8 gives
            // "function_number_8" pointing at code 8.
            if (i % 4 == 0)
                scripts.push_back(ScriptRecord{d.Keep("function_number_" + std::to_string(i)), i});
        }
        VariableTable& v = d.variables.emplace();
        v.globalCount = 100;
        v.instanceCount = kVariables - 100;
        for (int i = 0; i < kVariables; ++i)
            v.entries.push_back({d.Keep("variable_" + std::to_string(i)), i < 100 ? -5 : -1, i, 0, 0});
        FunctionTable& f = d.functions.emplace();
        for (int i = 0; i < 200; ++i)
            f.entries.push_back({d.Keep("builtin_" + std::to_string(i)), 0, 0});
        // Stops at 800 texts, since 800 + 2,000 code + 1,500 variable + 500 script + 200 builtin
        // names make 5,000.
        while (d.strings.size() + kCodeEntries + kVariables + scripts.size() + 200 < kStrings)
            d.strings.push_back(d.Keep("a text of the game number " + std::to_string(d.strings.size())));
        d.globalInitCode = std::vector<int32_t>{0, 1};

        // Needs the full name list in the order of d.code, or lookups by code id would miss and
        // fall back to hashing.
        registry = std::make_unique<HashRegistry>(names);
        const std::vector<uint8_t> bytes = pack::PackGame(d);
        size = bytes.size();
        path = (std::filesystem::temp_directory_path() / "vornak-bench-data.win").string();
        if (!pack::WriteFileAtomically(path, bytes).empty()) std::abort();
    }
    ~BenchFile() { std::filesystem::remove(path); }
};

// Built on the first call and shared by both benchmarks. They call it ahead of their loops, so
// packing and writing the file are not timed; the file is removed when the static is destroyed at
// exit.
const BenchFile& File() {
    static const BenchFile file;
    return file;
}

void BM_LoadGameData(benchmark::State& state) {
    const BenchFile& file = File();
    for (auto _ : state) {
        // Declared inside the loop, so allocating the buffer and destroying the loaded data count
        // towards the time.
        std::vector<uint8_t> bytes;
        std::unique_ptr<GameData> data;
        LoadStatus status = GameData_ReadFile(file.path, bytes);
        if (status.ok()) status = GameData_Load(std::move(bytes), file.registry.get(), data);
        if (!status.ok()) {
            state.SkipWithError(status.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size));
}
BENCHMARK(BM_LoadGameData);

void BM_FreadSameBytes(benchmark::State& state) {
    const BenchFile& file = File();
    for (auto _ : state) {
        // A fresh buffer per iteration, as in the load benchmark; its zero fill is timed along
        // with the read.
        std::vector<uint8_t> bytes(file.size);
        FILE* f = std::fopen(file.path.c_str(), "rb");
        if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
            state.SkipWithError("fread failed");
        if (f) std::fclose(f);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size));
}
BENCHMARK(BM_FreadSameBytes);

} // namespace
