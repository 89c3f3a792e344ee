#pragma once

#include <string_view>

namespace vornak {

/// Where the file and buffer code sends its debug lines (refused paths, zlib failures, async
/// progress). Defaults to standard error; the debug console installs itself here, tests install
/// a recorder. The sink is called on the thread that logs and must not throw.
using IoDebugSink = void (*)(std::string_view line);

void IoDebug_Output(std::string_view line);

/// Installs `sink` (nullptr restores standard error) and returns the previous one.
IoDebugSink IoDebug_SetSink(IoDebugSink sink);

} // namespace vornak
