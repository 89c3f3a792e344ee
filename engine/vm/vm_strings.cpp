/*
 * Holds two string tables as views and hands out texts of the first as shared strings. Each is
 * made on first request and kept until the table is replaced.
 */
#include "engine/vm/vm_strings.h"

#include <vector>

#include "engine/core/shared_string.h"

namespace vornak {
namespace {

std::span<const std::string_view> g_strings;
std::span<const std::string_view> g_secondStrings;
/// The texts of g_strings made so far (null: not yet), each holding one reference.
std::vector<SharedString*> g_records;

} // namespace

void VM_SetStringTable(std::span<const std::string_view> strings) {
    // The cached strings belong to the old table, so they are released before the view changes.
    for (SharedString* record : g_records)
        SharedString_ReleaseIfAny(record);
    g_records.clear();
    g_strings = strings;
}

SharedString* VM_ConstantString(uint32_t index) {
    if (index >= g_strings.size()) return nullptr;
    if (g_records.size() < g_strings.size()) g_records.resize(g_strings.size(), nullptr);
    SharedString*& record = g_records[index];
    if (record == nullptr)
        record = SharedString_CreateFromBytes(g_strings[index].data(),
                                              static_cast<int32_t>(g_strings[index].size()));
    // The cache keeps its own reference; this one goes to the caller, who must release it.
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
