/*
 * Gives variable names integer slots and turns slots back into names, for globals, instance
 * variables, code variables and script locals. Ids for these names are the slot plus
 * kScriptVariableIdBase; lower ids belong to built-ins. CodeVariable_Reset drops the names and
 * links the find functions into the object runtime, so it runs before names with known slots are
 * stored and new ones appended. Instance names live in a list, for slot to name, and in a hash
 * map, for name to slot.
 */
#include "engine/core/code/code_variables.h"

#include <deque>
#include <unordered_map>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/gc/collector_link.h"
#include "engine/core/hash/string_hash_map.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_runtime_link.h"
#include "engine/core/strings/shared_string.h"

namespace vornak {
namespace {

struct LocalNames {
    std::string script;
    std::vector<std::string> names;
};

/// A list of name copies with a text index of their positions.
class NameList {
  public:
    void Reset(std::int32_t capacity) {
        m_names.clear();
        m_positions.clear();
        m_names.reserve(static_cast<std::size_t>(capacity));
    }
    // The index must not be negative. Storing past the end fills the gap with empty names: Put(3,
    // "hp") on an empty list makes four entries, three of them empty.
    void Put(std::int32_t index, const char* name) {
        if (static_cast<std::size_t>(index) >= m_names.size())
            m_names.resize(static_cast<std::size_t>(index) + 1);
        m_names[static_cast<std::size_t>(index)] = name;
        // emplace keeps the first position of a repeated name: after Put(2, "hp") and Put(5,
        // "hp"), Find answers 2 while At answers "hp" for both.
        m_positions.emplace(name, index);
    }
    std::int32_t Append(const char* name) {
        const auto index = static_cast<std::int32_t>(m_names.size());
        Put(index, name);
        return index;
    }
    std::int32_t Find(const char* name) const {
        const auto it = m_positions.find(name);
        return it == m_positions.end() ? -1 : it->second;
    }
    // The pointer lasts only until the list next changes, since growth may move the strings.
    const char* At(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_names.size()) return nullptr;
        return m_names[static_cast<std::size_t>(index)].c_str();
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_names.size()); }

  private:
    std::vector<std::string> m_names;
    std::unordered_map<std::string, std::int32_t> m_positions;
};

struct NameTables {
    NameList globals;
    NameList instances;
    StringHashMap instanceMap;
    std::deque<std::string> instanceKeys; ///< the map's keys, at fixed addresses
    NameList codeVariables;
    std::vector<LocalNames> locals;
    bool extendedCodeEntries = false;
};

NameTables g_tables;

void MapInstanceName(const char* name, std::int32_t index) {
    g_tables.instanceKeys.emplace_back(name);
    // A deque leaves its elements in place when it grows at the end, so key pointers handed out
    // earlier stay good.
    StringHash_Insert(&g_tables.instanceMap, g_tables.instanceKeys.back().c_str(), index);
}

std::int32_t AddInstanceName(const char* name) {
    const std::int32_t index = g_tables.instances.Append(name);
    MapInstanceName(name, index);
    return index;
}

// With the collector link enabled, the global object takes its slots from the instance names, as
// other objects and a null one do.
bool UsesGlobalNames(WZObjectBase* object) {
    return object != nullptr && object == Variable_GlobalObject() && !g_collectorLink.enabled();
}

const LocalNames* FindLocals(const char* script) {
    if (script == nullptr) return nullptr;
    for (const LocalNames& entry : g_tables.locals) {
        if (entry.script == script) return &entry;
    }
    return nullptr;
}

const char* LocalName(const char* script, std::int32_t slot) {
    const LocalNames* entry = FindLocals(script);
    // A script "foo" with no entry under that name is tried again as "wzl_Script_foo".
    if (entry == nullptr && script != nullptr)
        entry = FindLocals(("wzl_Script_" + std::string(script)).c_str());
    if (entry == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= entry->names.size()) return nullptr;
    return entry->names[static_cast<std::size_t>(slot)].c_str();
}

const char* InstanceName(std::int32_t slot) {
    if (const char* name = g_tables.instances.At(slot)) {
        if (*name != '\0') return name;
    }
    // Reached when the list has no name or an empty one for the slot: walks the map's used entries
    // for one with this value.
    for (std::int32_t n = 0;; ++n) {
        const StringHashEntry* entry = StringHashMap_NthUsed(&g_tables.instanceMap, n);
        if (entry == nullptr) return nullptr;
        if (entry->value == slot) return entry->key;
    }
}

} // namespace

const char* CodeVariable_NameOfSlot(WZObjectBase* object, std::int32_t slot) {
    return UsesGlobalNames(object) ? g_tables.globals.At(slot) : InstanceName(slot);
}

void CodeVariable_Reset(std::int32_t globalCapacity, std::int32_t instanceCapacity) {
    g_tables.globals.Reset(globalCapacity);
    g_tables.instances.Reset(instanceCapacity);
    g_tables.instanceKeys.clear();
    StringHashMap_Init(&g_tables.instanceMap, 128);
    g_tables.codeVariables.Reset(0);
    g_tables.locals.clear();
    // Makes slots kept by CodeVariable_LookUpAndKeep out of date, as their stamp no longer equals
    // this number.
    ++detail::g_nameSlotGeneration;
    ObjectRuntimeLink link{};
    link.findSlot = CodeVariable_Find;
    link.findOrAddSlot = CodeVariable_FindOrAdd;
    ObjectRuntime_SetLink(link);
}

// For a look-up, index is ignored; globals win over instance names and built-ins come last.
// Otherwise the caller picks the slot, and a kind that is neither global nor instance stores
// nothing and just gets its id.
std::int32_t CodeVariable_Resolve(const char* name, std::int32_t kind, std::int32_t index) {
    if (kind == kVariableKindLookup) {
        const std::int32_t global = g_tables.globals.Find(name);
        if (global >= 0) return global + kScriptVariableIdBase;
        const std::int32_t instance = CodeVariable_Lookup(name);
        if (instance >= 0) return instance + kScriptVariableIdBase;
        return Variable_BuiltIn_Find(name);
    }
    if (index < 0) return -1;
    if (kind == kVariableKindGlobal) {
        g_tables.globals.Put(index, name);
        Variable_GlobalEnsureSlots(index + 1);
    } else if (kind == kVariableKindInstance) {
        // A name met again may be given another slot.
        ++detail::g_nameSlotGeneration;
        g_tables.instances.Put(index, name);
        MapInstanceName(name, index);
    }
    return index + kScriptVariableIdBase;
}

// Positions here belong to the codeVariables list alone and are unrelated to global or instance
// slots; Variable_GetName reads the same list while extended code entries are off.
std::int32_t CodeVariable_FindOrAddName(const char* name) {
    const std::int32_t builtin = Variable_BuiltIn_Find(name);
    if (builtin >= 0) return builtin;
    std::int32_t position = g_tables.codeVariables.Find(name);
    if (position < 0) position = g_tables.codeVariables.Append(name);
    return position + kScriptVariableIdBase;
}

std::int32_t CodeVariable_FindOrAdd(WZObjectBase* object, const char* name) {
    if (UsesGlobalNames(object)) {
        std::int32_t slot = g_tables.globals.Find(name);
        if (slot < 0) {
            slot = g_tables.globals.Append(name);
            Variable_GlobalEnsureSlots(slot + 1);
        }
        return slot;
    }
    const std::int32_t slot = CodeVariable_Lookup(name);
    return slot >= 0 ? slot : AddInstanceName(name);
}

std::int32_t CodeVariable_Find(WZObjectBase* object, const char* name) {
    if (UsesGlobalNames(object)) return g_tables.globals.Find(name);
    return CodeVariable_Lookup(name);
}

std::int32_t CodeVariable_Lookup(const char* name) {
    return StringHashMap_FindKey(&g_tables.instanceMap, name);
}

// Starting at 1 keeps a nameSlot word of 0 from looking like slot 0 of the first generation.
std::uint32_t detail::g_nameSlotGeneration = 1;

std::int32_t detail::CodeVariable_LookUpAndKeep(SharedString* record) {
    const std::int32_t slot = CodeVariable_Lookup(SharedString_Text(record));
    // Generation 2 and slot 5 become 0x0000000200000005; one atomic word keeps a reader from
    // pairing a slot with another generation's stamp. Misses are not kept, because
    // CodeVariable_FindOrAdd may add the name later without raising the generation.
    if (slot >= 0)
        record->nameSlot.store(std::uint64_t{g_nameSlotGeneration} << 32 | static_cast<std::uint32_t>(slot),
                               std::memory_order_relaxed);
    return slot;
}

std::int32_t GlobalNames_Find(const char* name) {
    return g_tables.globals.Find(name);
}

const char* GlobalNames_At(std::int32_t slot) {
    return g_tables.globals.At(slot);
}

// Built-ins win whatever the kind. Kind 3 tries instance, global, then local names; 1, 0 and 2 try
// just that one. Locals need the script name exactly as stored, without the prefix retry of
// LocalName.
std::int32_t CodeVariable_ResolveForDebugger(const char* name, std::int32_t kind, const char* currentScript) {
    const std::int32_t builtin = Variable_BuiltIn_Find(name);
    if (builtin >= 0) return builtin;
    if (kind == 1 || kind == 3) {
        const std::int32_t slot = CodeVariable_Lookup(name);
        if (slot >= 0) return slot + kScriptVariableIdBase;
    }
    if (kind == 0 || kind == 3) {
        const std::int32_t slot = g_tables.globals.Find(name);
        if (slot >= 0) return slot + kScriptVariableIdBase;
    }
    if (kind == 2 || kind == 3) {
        if (const LocalNames* entry = FindLocals(currentScript)) {
            for (std::size_t i = 0; i < entry->names.size(); ++i) {
                if (entry->names[i] == name) return static_cast<std::int32_t>(i) + kScriptVariableIdBase;
            }
        }
    }
    return -1;
}

// FindLocals stops at the first match, so a second list for the same script stays hidden behind
// the first.
void CodeVariable_AddLocalNames(const char* script, std::vector<std::string> names) {
    g_tables.locals.push_back(LocalNames{script, std::move(names)});
}

void CodeVariable_SetExtendedCodeEntries(bool on) {
    g_tables.extendedCodeEntries = on;
}

const char* Variable_GetName(const char* text, std::int32_t kind, std::int32_t id) {
    constexpr const char* kUnknown = "<unknown variable>";
    if (id < kScriptVariableIdBase) return Variable_BuiltIn_Name(id);
    const std::int32_t slot = id - kScriptVariableIdBase;
    const char* name = nullptr;
    if (!g_tables.extendedCodeEntries) {
        name = g_tables.codeVariables.At(slot);
    } else if (kind == kVariableKindGlobal) {
        name = g_tables.globals.At(slot);
    } else if (kind == -7 || kind == -12) {
        name = LocalName(text, slot);
    } else if (kind == -1 || kind == -9 || kind == -11 || kind > kScriptVariableIdBase) {
        name = InstanceName(slot);
    }
    return name != nullptr ? name : kUnknown;
}

// This is the highest slot plus one, so gaps and repeated names count too.
std::int32_t CodeVariable_GlobalNameCount() {
    return g_tables.globals.Count();
}

std::int32_t CodeVariable_InstanceNameCount() {
    return g_tables.instances.Count();
}

} // namespace vornak
