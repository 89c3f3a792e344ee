/*
 * Keeps named constants as two parallel lists, names and values, where one index serves both.
 * Prepare feeds each option constant through Define, which trims and validates its name before Add
 * appends it; Lookup then searches without regard to ASCII case.
 */
#include "engine/data/constant_table.h"

#include <algorithm>

namespace vornak {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsBlank(char c) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and count as
    // blank.
    return static_cast<unsigned char>(c) <= 32;
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsNameChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void ConstantTable::Add(std::string_view name, double value) {
    m_names.emplace_back(name);
    m_values.push_back(value);
}

bool ConstantTable::Define(std::string_view name, std::string_view /*valueText*/, std::string& error) {
    const std::string_view trimmed = Trim(name);
    if (trimmed.empty() || !IsLetter(trimmed.front()) ||
        !std::all_of(trimmed.begin(), trimmed.end(), IsNameChar)) {
        error = "Constant name " + std::string(trimmed) + "  is not valid.";
        return false;
    }
    Add(trimmed, 0.0);
    return true;
}

const double* ConstantTable::Lookup(std::string_view name) const {
    // Searches from the back, so the latest of several equal names wins. The pointer refers into
    // m_values and must not be used after Free.
    for (size_t i = m_names.size(); i-- > 0;)
        if (EqualIgnoringCase(m_names[i], name)) return &m_values[i];
    return nullptr;
}

bool ConstantTable::Prepare(std::span<const OptionConstant> constants, std::string& error) {
    // Stops at the first invalid name; the constants before it stay in the table.
    return std::all_of(constants.begin(), constants.end(),
                       [&](const OptionConstant& c) { return Define(c.name, c.value, error); });
}

void ConstantTable::Free() {
    m_names.clear();
    m_values.clear();
}

} // namespace vornak
