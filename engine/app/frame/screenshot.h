#pragma once

#include <string>

/// The --screenshot option: the back buffer written as a PNG file. Main thread only.
namespace vornak {

/// Writes the back buffer (RGBA8, top row first, opaque as the window shows it) to `path` through a temporary
/// name renamed into place. False, with a line on the release console, when there is no device, the pixels
/// cannot be read or the file cannot be written; a failed write leaves no file.
bool Screenshot_WriteBackBuffer(const std::string& path);

} // namespace vornak
