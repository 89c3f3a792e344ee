#pragma once

namespace vornak {

class IniFile;

/// Fills free virtual keys from the "IO_VIRTUAL_BUTTONS" section of options.ini and its
/// "IO_BUTTON_<i>" sections; keys are named by character or by their vk_ / mb_ constant names.
/// Filling stops when no key is free. The keys are active and not shown.
void IO_ReadVirtualButtonsIni(const IniFile& ini);

} // namespace vornak
