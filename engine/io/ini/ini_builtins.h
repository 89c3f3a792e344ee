#pragma once

namespace vornak {

class IniFile;

/// The one ini file that the ini_* built-ins work on, or null when none is open.
IniFile* Ini_Current();
/// Writes the current ini back (when modified) and closes it; used at shutdown and by tests.
void Ini_CloseCurrent();

/// Registers the ini_* built-ins.
void Builtins_RegisterIni();

} // namespace vornak
