#pragma once

/// Headless mode's last word on a crash: the script call stack on standard output and exit
/// code 1, so that a test or CI run sees where game code was when the process died.
namespace vornak {

/// Installs the crash filter for the fatal signals (segmentation fault, bus error, illegal
/// instruction, floating-point exception, abort). Main thread, once per headless pass.
void Shell_InstallCrashFilter();

} // namespace vornak
