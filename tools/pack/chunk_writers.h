#pragma once

#include "engine/data/code_chunks.h"
#include "engine/data/game_header.h"
#include "engine/data/game_options.h"
#include "engine/data/script_chunks.h"
#include "tools/pack/chunk_builder.h"

#include <optional>
#include <span>

/// One writer per chunk, each the mirror of its reader in engine/data and built on the same
/// layout definitions. They throw PackError for records the layout cannot hold.
namespace vornak::pack {

ChunkBuilder WriteHeader(const GameHeader& header);
/// `dataVersion` is the header's bytecode version (the old layout's last word depends on it).
ChunkBuilder WriteOptions(const GameOptions& options, uint8_t dataVersion);
/// An entry whose name has a null data pointer is an empty slot.
/// `bytecodeAt` (may be null) receives each entry's bytecode position in the body (new layout).
ChunkBuilder WriteCode(std::span<const CodeEntry> entries, bool newLayout,
                       std::vector<size_t>* bytecodeAt = nullptr);
ChunkBuilder WriteVariables(const VariableTable& table, bool newLayout);
ChunkBuilder WriteFunctions(const FunctionTable& table, bool newLayout);
ChunkBuilder WriteScripts(std::span<const std::optional<ScriptRecord>> scripts);
/// GLOB or TXEN.
ChunkBuilder WriteCodeIdList(uint32_t tag, std::span<const int32_t> ids);

} // namespace vornak::pack
