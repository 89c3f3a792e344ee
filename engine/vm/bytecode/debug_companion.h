#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/vm/bytecode/vm_source_lines.h"

/// The debug companion of a game-data file: a file of the same container form beside it, named
/// like it with the extension ".wzdebug", that gives each code entry its position table and
/// source text. Chunks: "DBGI" (count, then per code entry the file offset of a record {n, n
/// words}: the position table's n / 2 entries), "SCPT" (count, then per code entry the file
/// offset of a word that holds the file offset of the source text: a length word, the UTF-8
/// bytes and a NUL) and "INST" (the debugger's instance table, not read here). Offset 0: none.
namespace vornak {

struct DebugCompanion {
    std::vector<uint8_t> bytes;
    /// Per code entry (empty: no table).
    std::vector<std::vector<CodePosition>> positions;
    /// Per code entry, into `bytes` (null: no source).
    std::vector<const char*> sources;
};

/// "<name without its extension>.wzdebug" for the game-data file `gameFile`.
std::string DebugCompanion_PathFor(const std::string& gameFile);

/// Checks the container and every table and record against the file's size and indexes them
/// into `out`. False with `error` ("<what> at offset N") on the first fault; `out` is then
/// left empty.
bool DebugCompanion_Load(std::vector<uint8_t> bytes, DebugCompanion* out, std::string* error);

/// The companion of the given code entries (position tables and sources, by code index), in
/// the form DebugCompanion_Load reads.
struct DebugCompanionCode {
    std::vector<CodePosition> positions;
    std::string source;
};
std::vector<uint8_t> DebugCompanion_Write(std::span<const DebugCompanionCode> codes);

} // namespace vornak
