#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/game_options.h"

namespace vornak {

/// The table of named constants: the script language's built-in names, the platform's, the
/// extension packages' and those the game defines in its options chunk. Lookups by name
/// ignore letter case and search from the last entry, so a later definition hides an earlier
/// one; there is no duplicate check. Every constant in the table is a real number.
/// Consulted at start-up and by rare built-ins only: lookups are linear.
class ConstantTable {
  public:
    /// Code_Constant_Add: appends a copy of the name and the value.
    void Add(std::string_view name, double value);

    /// Code_Constant_Define: a game constant from the options chunk or an extension package.
    /// The name is trimmed of characters with codes 32 or below; a valid name (a letter or "_",
    /// then letters, digits or "_") is added with the value 0, whatever the value text says.
    /// Returns false and sets `error` to "Constant name %s  is not valid." for another name.
    bool Define(std::string_view name, std::string_view valueText, std::string& error);

    /// Code_Constant_Lookup: the value of the last entry whose name equals `name` ignoring
    /// case, or null.
    const double* Lookup(std::string_view name) const;

    /// Code_Constant_Prepare: defines the options chunk's constants in order; stops at the
    /// first invalid name (`error` set) and returns false.
    bool Prepare(std::span<const OptionConstant> constants, std::string& error);

    /// Code_Constant_RegisterBuiltins: the script language's constants, in their fixed order.
    /// Some depend on the version-2 format and on the -steam effect (header info bit 12).
    void RegisterBuiltins(bool version2, bool steamEffect);

    /// Code_Constant_Free.
    void Free();

    size_t Size() const { return m_names.size(); }
    std::string_view NameAt(size_t i) const { return m_names[i]; }
    double ValueAt(size_t i) const { return m_values[i]; }

  private:
    std::vector<std::string> m_names;
    std::vector<double> m_values;
};

/// The script language's built-in constants alone (no platform, extension or game names), made
/// on first use: for names read outside the game, by input scripts and options.ini's buttons.
const ConstantTable& BuiltinConstantNames();

} // namespace vornak
