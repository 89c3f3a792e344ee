#pragma once

/// The catalogue of the game's code the debugger reads once attached (command 2): code records
/// with their bytecode, objects and their events, scripts, names, room creation code and
/// timelines. Main thread only.
namespace vornak {

class DebugWriter;

/// Writes the catalogue after the reply's header. Code records are named by the identities
/// breakpoints use (their index in the high 32 bits of an address).
void Debug_WriteGameData(DebugWriter& writer);

} // namespace vornak
