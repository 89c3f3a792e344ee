#pragma once

namespace vornak {

class IniFile;

/// The engine's own switches read from the "Windows" section of its options file. The vertex
/// buffer and sync switches are recorded only; the sleep margin goes to the frame timer.
struct WindowsOptions {
    bool vertexBufferFirst = false;  ///< method 0
    bool vertexBufferSecond = false; ///< method 2
    bool alternateSyncMethod = false;
};

/// The process-wide switches. Main thread.
WindowsOptions& Options_Windows();

/// Reads "VertexBufferMethod" (unless the command line chose the method), "AlternateSyncMethod"
/// (while the switch is off) and "SleepMargin" (unless the command line set it; below 0 counts
/// as 0). Missing keys leave the settings as they are.
void Options_ReadWindowsSection(const IniFile& ini, bool commandLineSetMethod,
                                bool commandLineSetSleepMargin);

/// Whether "SoftwareRender" asks for the software rasterizer (a non-zero integer); read at
/// start-up, before the graphics device is made.
bool Options_SoftwareRender(const IniFile& ini);

} // namespace vornak
