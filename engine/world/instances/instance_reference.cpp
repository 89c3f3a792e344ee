/*
 * Turns instances into script results and decides how long their memory lives.
 * Instance_ResultValue flags an instance when it hands out a reference; Instance_Release reads
 * that flag to delete the instance at once or keep it in a list that Instance_FreeRetired empties.
 */
#include "engine/world/instances/instance_reference.h"

#include <vector>

#include "engine/world/instances/instance.h"

namespace vornak {
namespace {

bool g_referenceResults = false;

/// Deliberately never destroyed: instances deleted during static destruction would reach
/// services already gone. Instance_FreeRetired frees them while the engine still runs.
std::vector<CInstance*>& Retired() {
    static auto* retired = new std::vector<CInstance*>();
    return *retired;
}

} // namespace

void Instance_SetReferenceResults(bool on) {
    g_referenceResults = on;
}

bool Instance_ReferenceResults() {
    return g_referenceResults;
}

RValue Instance_ResultValue(CInstance* instance, double absent) {
    if (instance == nullptr) return RValue_MakeReal(absent);
    if (!g_referenceResults) return RValue_MakeReal(instance->id);
    // Must be set before the pointer leaves: without it Instance_Release would delete an instance
    // that game code still refers to.
    instance->referenced = true;
    RValue value = RValue_MakeEmpty(KIND_OBJECT);
    value.obj = instance;
    return value;
}

void Instance_Release(CInstance* instance) {
    if (!instance->referenced) {
        delete instance;
        return;
    }
    instance->Retire();
    Retired().push_back(instance);
}

void Instance_FreeRetired() {
    std::vector<CInstance*>& retired = Retired();
    for (CInstance* instance : retired)
        delete instance;
    // Drops the deleted pointers, so a repeated call deletes nothing twice.
    retired.clear();
}

std::int32_t Instance_RetiredCount() {
    return static_cast<std::int32_t>(Retired().size());
}

} // namespace vornak
