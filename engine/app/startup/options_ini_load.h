#pragma once

namespace vornak {

class IniFile;

/// The options file read beside the game file this pass; null when there was none.
const IniFile* Runner_OptionsIni();

/// Reads options.ini beside the game file and applies its "DEFAULT" and "Windows" keys to the
/// pass's settings (a switch given on the command line wins). A malformed file is reported; the
/// keys read before the fault still apply. Main thread, once the game file is open.
void Runner_ReadOptionsIni();

} // namespace vornak
