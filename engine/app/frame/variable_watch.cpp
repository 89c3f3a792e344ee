#include "engine/app/frame/variable_watch.h"

#include "engine/builtins/variable_builtins.h"
#include "engine/core/console.h"
#include "engine/core/value_text.h"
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

bool VariableWatch::Add(std::string_view name, std::string& error) {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
        error = "--watch expects <object>.<variable>, not \"" + std::string(name) + "\"";
        return false;
    }
    Watch watch;
    watch.name = name;
    watch.object = name.substr(0, dot);
    watch.variable = name.substr(dot + 1);
    m_watches.push_back(std::move(watch));
    return true;
}

std::string VariableWatch::Current(Watch& watch) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (watch.object == "global") {
        Variable_GlobalGetByName(watch.variable.c_str(), &value);
        return TextOf(value);
    }
    if (!watch.resolved) {
        watch.objectIndex = Object_FindByName(watch.object);
        watch.resolved = true;
    }
    CInstance* first =
        watch.objectIndex >= 0 ? Instance_Find(nullptr, nullptr, watch.objectIndex, 0) : nullptr;
    if (first == nullptr) return "noone";
    const RValue owner = RValue_MakeReal(first->id);
    Variable_InstanceGetByName(&owner, watch.variable.c_str(), &value);
    return TextOf(value);
}

void VariableWatch::Check() {
    for (Watch& watch : m_watches) {
        std::string now = Current(watch);
        if (watch.logged && now == watch.last) continue;
        ReleaseConsole().Output("watch %s = %s\n", watch.name.c_str(), now.c_str());
        watch.last = std::move(now);
        watch.logged = true;
    }
}

VariableWatch& Runner_VariableWatch() {
    static VariableWatch watches;
    return watches;
}

} // namespace vornak
