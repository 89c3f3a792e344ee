// Property reads from a script object with 1,000 named properties, by a key's text as
// interpreted code hands it over (obj[key]): the name's slot, then the prototype chain's hooks.
// Reports look-ups per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/code_variables.h"
#include "engine/script/js_function.h"
#include "engine/script/js_object.h"

namespace vornak {
namespace {

void BM_ObjectPropertyLookups(benchmark::State& state) {
    CodeVariable_Reset(16, 1024);
    WZObjectBase* object = JS_NewPlainObject();
    std::vector<std::string> keys;
    for (int32_t i = 0; i < 1000; ++i) {
        keys.push_back("key" + std::to_string(i));
        WZObjectBase_AddRealProperty(object, keys.back().c_str(), i, kPropAttributes);
    }
    int64_t lookups = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < 100000; ++i) {
            RValue value;
            JS_Get(object, &value, keys[static_cast<size_t>(i % 1000)].c_str());
            benchmark::DoNotOptimize(value);
        }
        lookups += 100000;
    }
    state.SetItemsProcessed(lookups);
}
BENCHMARK(BM_ObjectPropertyLookups)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
