#include "bench/vm/vm_bench_support.h"

#include "engine/core/code_mode.h"
#include "engine/core/code_record.h"
#include "engine/core/script_table.h"
#include "engine/core/shared_array.h"
#include "engine/ds/ds_builtins.h"

namespace vornak::bench {

Add3Script::Add3Script()
    : m_buffer(Assemble({"push.v arg.0", "push.v arg.1", "add.v.v", "push.v arg.2", "add.v.v", "ret.v"}, 0)) {
    Code_SetCompiledMode(false);
    m_code = std::make_unique<CCode>(-1, 0);
    m_code->SetBytecode(m_buffer.get(), "add3");
    Script_Resize(1);
    auto* record = new CScript("add3");
    record->SetCode(m_code.get());
    Script_Set(0, record, "add3");
}

Add3Script::~Add3Script() {
    Script_Resize(0);
}

KeyedMap::KeyedMap() {
    Builtins_RegisterDataStructures();
    int32_t create = -1;
    int32_t add = -1;
    Function_Find("ds_map_create", &create);
    Function_Find("ds_map_add", &add);
    Function_Record(create)->function(map, nullptr, nullptr, 0, nullptr);
    for (int32_t i = 0; i < 1000; ++i) {
        RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&key, ("key" + std::to_string(i)).c_str());
        RValue args[3] = {map, key, RValue_MakeReal(i + 1)};
        RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
        Function_Record(add)->function(ignored, nullptr, nullptr, 3, args);
        Array_AssignElement(&keys, &key, i);
        RValue_Free(&key);
    }
}

KeyedMap::~KeyedMap() {
    int32_t destroy = -1;
    Function_Find("ds_map_destroy", &destroy);
    RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
    Function_Record(destroy)->function(ignored, nullptr, nullptr, 1, &map);
    RValue_Free(&keys);
}

} // namespace vornak::bench
