#include "engine/vm/bytecode/vm_strings.h"

#include <vector>

#include "engine/core/memory/never_destroyed.h"
#include "engine/core/strings/shared_string.h"

namespace vornak {
namespace {

std::span<const std::string_view> g_strings;
std::span<const std::string_view> g_secondStrings;
/// The texts of g_strings made so far (null: not yet), each holding one reference. Never
/// destroyed: a program that ends with the table set (a fuzzing run, say) reaches them to its
/// very end, where a vector destroyed at exit would have lost them before the leak check.
constinit NeverDestroyed<std::vector<SharedString*>> g_records;

std::vector<SharedString*>& Records() {
    return g_records.value;
}

} // namespace

void VM_SetStringTable(std::span<const std::string_view> strings) {
    for (SharedString* record : Records())
        SharedString_ReleaseIfAny(record);
    Records().clear();
    g_strings = strings;
}

SharedString* VM_ConstantString(uint32_t index) {
    if (index >= g_strings.size()) return nullptr;
    std::vector<SharedString*>& records = Records();
    if (records.size() < g_strings.size()) records.resize(g_strings.size(), nullptr);
    SharedString*& record = records[index];
    if (record == nullptr)
        record = SharedString_CreateFromBytes(g_strings[index].data(),
                                              static_cast<int32_t>(g_strings[index].size()));
    SharedString_AddRef(record);
    return record;
}

std::span<const std::string_view> VM_StringTable() {
    return g_strings;
}

void VM_SetSecondStringTable(std::span<const std::string_view> strings) {
    g_secondStrings = strings;
}

std::span<const std::string_view> VM_SecondStringTable() {
    return g_secondStrings;
}

} // namespace vornak
