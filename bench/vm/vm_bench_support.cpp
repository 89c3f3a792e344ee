/*
 * Sets up what the assembled benchmark programs need at run time: a string table, a script to
 * call, built-ins, and a table with its keys. The string table and the built-in registration last
 * for the whole process, while scripts, object access and keyed tables are undone by their
 * destructors. A keyed table prepares its own runtime support before it creates and fills its
 * container.
 */
#include "bench/vm/vm_bench_support.h"

#include <deque>

#include "engine/core/code/code_mode.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/code/script_table.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_builtins.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/runtime/js_hooks.h"
#include "engine/script/runtime/js_vm_access.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/handlers/vm_object_access.h"

namespace vornak::bench {

// A repeated text gets its existing index, and entries are never removed, so indices in older code
// stay valid. Growing a deque at the end leaves its strings in place, so views of earlier texts
// stay good too.
int32_t BenchSymbols::String(std::string_view text) {
    // One table for the program's life: assembled code indexes it after its symbols are gone.
    static std::deque<std::string> texts;
    static std::vector<std::string_view> views;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int32_t>(i);
    texts.emplace_back(text);
    views.assign(texts.begin(), texts.end());
    VM_SetStringTable(views);
    return static_cast<int32_t>(texts.size()) - 1;
}

Add3Script::Add3Script()
    : m_buffer(Assemble({"push.v arg.0", "push.v arg.1", "add.v.v", "push.v arg.2", "add.v.v", "ret.v"}, 0)) {
    Code_SetCompiledMode(false);
    m_code = std::make_unique<CCode>(-1, 0);
    m_code->SetBytecode(m_buffer.get(), "add3");
    // One slot is enough: the script goes in at index 0, which BenchSymbols::Function encodes as
    // 100000.
    Script_Resize(1);
    auto* record = new CScript("add3");
    record->SetCode(m_code.get());
    Script_Set(0, record, "add3");
}

Add3Script::~Add3Script() {
    // Empties the script table while m_code and m_buffer still exist, as members are destroyed
    // only after this body.
    Script_Resize(0);
}

void RegisterBenchBuiltins() {
    // The static initializer runs on the first call only, so every benchmark may call this.
    static const bool registered = [] {
        Builtins_RegisterDataStructures();
        JS_RegisterHooks();
        return true;
    }();
    (void)registered;
}

ScriptObjectAccess::ScriptObjectAccess() {
    CodeVariable_Reset(16, 1024);
    JS_InstallInterpreterAccess();
}

ScriptObjectAccess::~ScriptObjectAccess() {
    VM_SetObjectAccess(VMObjectAccess{});
}

namespace {

/// The built-in `name`.
BuiltinFn Builtin(const char* name) {
    int32_t index = -1;
    Function_Find(name, &index);
    return Function_Record(index)->function;
}

} // namespace

KeyedTable::KeyedTable(Kind kind) : kind(kind) {
    for (int32_t i = 0; i < 1000; ++i) {
        RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&key, ("key" + std::to_string(i)).c_str());
        Array_AssignElement(&keys, &key, i);
        RValue_Free(&key);
    }
    // Stays null for a ds map, which is how the fill loop picks its way of adding.
    WZObjectBase* object = nullptr;
    if (kind == Kind::DsMap) {
        RegisterBenchBuiltins();
        Builtin("ds_map_create")(table, nullptr, nullptr, 0, nullptr);
    } else {
        m_access.emplace();
        object = JS_NewPlainObject();
        table = JS_ObjectValue(object);
    }
    for (int32_t i = 0; i < 1000; ++i) {
        // The table keeps the very key records of the array, as a program that fills it from
        // the array would.
        RValue args[3] = {table, RValue_MakeEmpty(KIND_UNDEFINED), RValue_MakeReal(i + 1)};
        RValue_GetIndexed(&args[1], &keys, i);
        RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
        if (object != nullptr)
            WZObjectBase_AddValueProperty(object, RValue_GetCString(&args[1]), &args[2], kPropAttributes);
        else
            Builtin("ds_map_add")(ignored, nullptr, nullptr, 3, args);
        RValue_Free(&args[1]);
    }
}

KeyedTable::~KeyedTable() {
    if (kind == Kind::DsMap) {
        RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
        Builtin("ds_map_destroy")(ignored, nullptr, nullptr, 1, &table);
    } else {
        // m_access is still engaged here and is reset only after this body.
        WZObjectBase_Dispose(table.obj, false);
    }
    RValue_Free(&keys);
}

} // namespace vornak::bench
