// The interpreter's three loops, written in bytecode assembly with locals as value records: a
// counting loop with a float accumulator, calls of a three-argument script, and map look-ups
// through a built-in, and the same look-ups on a script object. Each reports items (iterations,
// calls, look-ups) per second.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/code_mode.h"
#include "engine/core/code_record.h"
#include "engine/core/code_variables.h"
#include "engine/core/function_table.h"
#include "engine/core/script_table.h"
#include "engine/core/shared_array.h"
#include "engine/ds/ds_builtins.h"
#include "engine/script/js_object.h"
#include "engine/script/js_vm_access.h"
#include "engine/vm/vm_buffer.h"
#include "engine/vm/vm_execute.h"
#include "tools/pack/bytecode_assembler.h"

namespace vornak {
namespace {

class BenchSymbols : public pack::AssemblySymbols {
  public:
    int32_t String(std::string_view) override { return -1; }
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

std::unique_ptr<VMBuffer> Assemble(const std::vector<std::string>& lines, uint16_t locals = 8) {
    BenchSymbols symbols;
    std::vector<uint8_t> code;
    pack::AssemblyError error;
    if (!pack::Bytecode_Assemble(lines, symbols, &code, &error)) std::abort();
    return VMBuffer::MakeOwned(code, locals, 0);
}

/// `count` iterations of a while loop: count = the first argument.
std::vector<std::string> Loop(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"push.d 0", "pop.v.d local.sum", "push.i 0",     "pop.v.i local.i",
                                      "loop:",    "push.l.v i",        "push.v arg.0", "set.v.v lt",
                                      "bf done"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"push.l.v i", "push.i 1", "add.i.v", "pop.v.v local.i", "b loop",
                               "done:", "push.l.v sum", "ret.v"});
    return lines;
}

void Run(benchmark::State& state, VMBuffer* buffer, int32_t count, std::vector<RValue> extra = {}) {
    std::vector<RValue> arguments = {RValue_MakeReal(count)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    for (auto _ : state) {
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        VM_ExecuteBuffer(buffer, "bench", nullptr, nullptr, &result, nullptr,
                         static_cast<int32_t>(arguments.size()), arguments.data());
        benchmark::DoNotOptimize(result);
        RValue_Free(&result);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

/// Target: 1.03e8 iterations/s.
void BM_WhileLoop(benchmark::State& state) {
    const auto buffer = Assemble(Loop({"push.l.v sum", "push.l.v i", "add.v.v", "pop.v.v local.sum"}));
    Run(state, buffer.get(), 1000000);
}
BENCHMARK(BM_WhileLoop)->Unit(benchmark::kMillisecond);

/// Target: 4.8e7 calls/s.
void BM_ScriptCalls(benchmark::State& state) {
    Code_SetCompiledMode(false);
    const auto script =
        Assemble({"push.v arg.0", "push.v arg.1", "add.v.v", "push.v arg.2", "add.v.v", "ret.v"}, 0);
    CCode code(-1, 0);
    code.SetBytecode(script.get(), "add3");
    Script_Resize(1);
    auto* record = new CScript("add3");
    record->SetCode(&code);
    Script_Set(0, record, "add3");
    const auto buffer =
        Assemble(Loop({"push.l.v i", "push.l.v i", "push.l.v i", "call.i add3(3)", "popz.v"}));
    Run(state, buffer.get(), 100000);
    Script_Resize(0);
}
BENCHMARK(BM_ScriptCalls)->Unit(benchmark::kMillisecond);

/// Target: 4.2e7 look-ups/s.
void BM_MapLookups(benchmark::State& state) {
    Builtins_RegisterDataStructures();
    int32_t create = -1, add = -1;
    Function_Find("ds_map_create", &create);
    Function_Find("ds_map_add", &add);
    RValue map = RValue_MakeEmpty(KIND_UNDEFINED);
    Function_Record(create)->function(map, nullptr, nullptr, 0, nullptr);
    RValue keys = RValue_MakeEmpty(KIND_UNDEFINED);
    for (int32_t i = 0; i < 1000; ++i) {
        RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&key, ("key" + std::to_string(i)).c_str());
        RValue args[3] = {map, key, RValue_MakeReal(i)};
        RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
        Function_Record(add)->function(ignored, nullptr, nullptr, 3, args);
        Array_AssignElement(&keys, &key, i);
        RValue_Free(&key);
    }
    // The key array reaches the loop's locals through the first statement.
    std::vector<std::string> lines = {"push.v arg.2", "pop.v.v local.keys"};
    const auto loop = Loop({"push.l.v i", "push.i 1000", "mod.i.v", "conv.v.i", "push.v local.keys[]",
                            "push.v arg.1", "call.i ds_map_find_value(2)", "popz.v"});
    lines.insert(lines.end(), loop.begin(), loop.end());
    const auto program = Assemble(lines);
    Run(state, program.get(), 100000, {map, keys});
    RValue_Free(&keys);
}
BENCHMARK(BM_MapLookups)->Unit(benchmark::kMillisecond);

/// The same look-ups as obj[key] (instance code -10) on a script object with 1,000 properties.
void BM_ObjectLookups(benchmark::State& state) {
    CodeVariable_Reset(16, 1024);
    JS_InstallInterpreterAccess();
    WZObjectBase* object = JS_NewPlainObject();
    RValue keys = RValue_MakeEmpty(KIND_UNDEFINED);
    for (int32_t i = 0; i < 1000; ++i) {
        RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&key, ("key" + std::to_string(i)).c_str());
        WZObjectBase_AddRealProperty(object, RValue_GetCString(&key), i, kPropAttributes);
        Array_AssignElement(&keys, &key, i);
        RValue_Free(&key);
    }
    std::vector<std::string> lines = {"push.v arg.2", "pop.v.v local.keys"};
    const auto loop = Loop({"push.v arg.1", "push.l.v i", "push.i 1000", "mod.i.v", "conv.v.i",
                            "push.v local.keys[]", "push.i -10", "push.v stack.value", "popz.v"});
    lines.insert(lines.end(), loop.begin(), loop.end());
    const auto program = Assemble(lines);
    Run(state, program.get(), 100000, {JS_ObjectValue(object), keys});
    RValue_Free(&keys);
}
BENCHMARK(BM_ObjectLookups)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
