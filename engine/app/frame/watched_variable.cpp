/*
 * Splits a dotted name once, then reads the variable it names as text on each call, from the
 * globals or from the object's first instance.
 */
#include "engine/app/frame/watched_variable.h"

#include "engine/builtins/variable_builtins.h"
#include "engine/core/values/value_text.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/objects/object_table.h"

namespace vornak {
namespace {

/// The value's text as string() makes it; the value is freed.
std::string TextOf(RValue& value) {
    std::string text = RValue_ToStdString(&value);
    RValue_Free(&value);
    return text;
}

} // namespace

bool WatchedVariable::SetName(std::string_view name) {
    const size_t dot = name.find('.');
    // ".hp" and "obj." fail here before any member changes, so a refused name leaves the earlier
    // one in force. Only the first dot splits: "a.b.c" gives object "a" and variable "b.c".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
    m_name = name;
    m_object = name.substr(0, dot);
    m_variable = name.substr(dot + 1);
    m_objectIndex = -1;
    m_resolved = false;
    return true;
}

std::string WatchedVariable::Current() {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (m_object == "global") {
        Variable_GlobalGetByName(m_variable.c_str(), &value);
        return TextOf(value);
    }
    if (!m_resolved) {
        // The answer is kept even when it is negative, so a name not found at the first read gives
        // "noone" until SetName runs again.
        m_objectIndex = Object_FindByName(m_object);
        m_resolved = true;
    }
    CInstance* first = m_objectIndex >= 0 ? Instance_Find(nullptr, nullptr, m_objectIndex, 0) : nullptr;
    if (first == nullptr) return "noone";
    const RValue owner = RValue_MakeReal(first->id);
    Variable_InstanceGetByName(&owner, m_variable.c_str(), &value);
    return TextOf(value);
}

} // namespace vornak
