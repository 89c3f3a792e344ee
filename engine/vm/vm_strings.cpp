#include "engine/vm/vm_strings.h"

namespace vornak {
namespace {

std::span<const std::string_view> g_strings;
std::span<const std::string_view> g_secondStrings;

} // namespace

void VM_SetStringTable(std::span<const std::string_view> strings) {
    g_strings = strings;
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
