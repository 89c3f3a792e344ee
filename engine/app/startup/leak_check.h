#pragma once

/// What a leak checker needs of the program's end. Main thread.
namespace vornak {

/// In a build under the address or leak sanitizer: keeps every library loaded now mapped until
/// the process ends. A library that the platform's own teardown unloads (the GL driver behind
/// EGL) takes its globals with it, so the blocks they pointed at would be reported as leaks, and
/// from frames that no longer have a name to suppress them by. Nothing in other builds.
void LeakCheck_KeepLibrariesLoaded();

} // namespace vornak
