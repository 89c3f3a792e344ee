#pragma once

// What the interpreter benchmarks share: bytecode assembled with bench symbols (locals as value
// records, the script add3 at index 0, strings in one table for the program's life), a run that
// reports items per second, the script add3 and a keyed table.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/core/values/rvalue.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/vm_execute.h"
#include "tools/pack/bytecode_assembler.h"

namespace vornak::bench {

class BenchSymbols : public pack::AssemblySymbols {
  public:
    int32_t String(std::string_view text) override;
    int32_t Variable(std::string_view name, int32_t, uint32_t) override {
        return m_variables.try_emplace(std::string(name), 100000 + static_cast<int32_t>(m_variables.size()))
            .first->second;
    }
    int32_t Function(std::string_view name, uint32_t) override {
        if (name == "add3") return 100000;
        int32_t id = -1;
        Function_Find(std::string(name).c_str(), &id);
        return id;
    }

  private:
    std::map<std::string, int32_t> m_variables;
};

/// `lines` followed by each of `more` in turn.
template <typename... More>
std::vector<std::string> Then(std::vector<std::string> lines, const More&... more) {
    (lines.insert(lines.end(), more.begin(), more.end()), ...);
    return lines;
}

inline std::unique_ptr<VMBuffer> Assemble(const std::vector<std::string>& lines, uint16_t locals = 8) {
    BenchSymbols symbols;
    std::vector<uint8_t> code;
    pack::AssemblyError error;
    if (!pack::Bytecode_Assemble(lines, symbols, &code, &error)) std::abort();
    return VMBuffer::MakeOwned(code, locals, 0);
}

/// Runs `buffer` once per benchmark iteration with `arguments`; answers the last result (the
/// caller releases it) and counts `items` per iteration.
inline RValue RunEach(benchmark::State& state, VMBuffer* buffer, const std::vector<RValue>& arguments,
                      int64_t items) {
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    for (auto _ : state) {
        RValue_Free(&result);
        VM_ExecuteBuffer(buffer, "bench", nullptr, nullptr, &result, nullptr,
                         static_cast<int32_t>(arguments.size()), arguments.data());
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * items);
    return result;
}

/// Adds the ds built-ins and the script object runtime's hooks (@@NewObject@@) once.
void RegisterBenchBuiltins();

/// Adds the script add3(a, b, c) = a + b + c at script index 0; the returned record keeps it.
class Add3Script {
  public:
    Add3Script();
    ~Add3Script();
    Add3Script(const Add3Script&) = delete;
    Add3Script& operator=(const Add3Script&) = delete;

  private:
    std::unique_ptr<VMBuffer> m_buffer;
    std::unique_ptr<class CCode> m_code;
};

/// The script object runtime's reads and writes by value (obj[key]), installed while it lives.
class ScriptObjectAccess {
  public:
    ScriptObjectAccess();
    ~ScriptObjectAccess();
    ScriptObjectAccess(const ScriptObjectAccess&) = delete;
    ScriptObjectAccess& operator=(const ScriptObjectAccess&) = delete;
};

/// "key0".."key999" mapped to 1..1000 in a ds map or in a script object of the runtime (whose
/// reads by value are installed while it lives), and an array of those keys; both are released
/// with it.
class KeyedTable {
  public:
    enum class Kind { DsMap, ScriptObject };
    explicit KeyedTable(Kind kind);
    ~KeyedTable();
    KeyedTable(const KeyedTable&) = delete;
    KeyedTable& operator=(const KeyedTable&) = delete;
    const Kind kind;
    RValue table = RValue_MakeEmpty(KIND_UNDEFINED); ///< the map's index or the object
    RValue keys = RValue_MakeEmpty(KIND_UNDEFINED);

  private:
    std::optional<ScriptObjectAccess> m_access;
};

} // namespace vornak::bench
