#pragma once

#include "engine/data/chunk_index.h"
#include "engine/data/chunk_reader.h"
#include "engine/data/code_chunks.h"
#include "engine/data/compiled_function_lookup.h"
#include "engine/data/data_error.h"
#include "engine/data/game_bytes.h"
#include "engine/data/game_header.h"
#include "engine/data/game_options.h"
#include "engine/data/object_chunk.h"
#include "engine/data/path_chunk.h"
#include "engine/data/resource_chunks.h"
#include "engine/data/room_chunk.h"
#include "engine/data/script_chunks.h"
#include "engine/data/timeline_chunk.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

/// The game as read from its game-data file: the plain records of the chunks, which the
/// engine's tables are built from. The file's bytes stay here for the whole run; every text,
/// bytecode, image and mask view of the records points into them, so a GameData is never copied
/// or moved (it lives behind a unique_ptr).
struct GameData {
    GameBytes block;
    ChunkIndex chunks;
    CheckedStrings checkedStrings;

    // First pass.
    GameHeader header;
    std::vector<CodeEntry> code;
    std::vector<std::string_view> strings;
    VariableTable variables;

    // Second pass.
    GameOptions options;
    FunctionTable functions;
    std::vector<std::optional<ScriptRecord>> scripts;
    std::vector<int32_t> globalInitCode; ///< GLOB: code ids run once at game start
    std::vector<int32_t> gameEndCode;    ///< TXEN: code ids run once at game end
    std::vector<std::optional<PathRecord>> paths;
    std::vector<std::optional<TimelineRecord>> timelines;
    std::vector<std::optional<ObjectRecord>> objects;
    std::vector<std::optional<RoomRecord>> rooms;
    /// The compiled function of each code id (null for an empty code slot).
    std::vector<const CompiledFunction*> compiledCode;
    /// Textures, sprites, backgrounds, fonts, shaders, sounds, languages and extensions.
    GameResources resources;

    bool earlyChunksRead = false;
    bool chunksProcessed = false;

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
};

/// Checks the container of `bytes` (magic, length word, chunk frames, tags, chunk order) and
/// keeps the bytes in `out`. On failure `out` is left empty.
LoadStatus GameData_Open(GameBytes bytes, std::unique_ptr<GameData>& out);
LoadStatus GameData_Open(std::vector<uint8_t> bytes, std::unique_ptr<GameData>& out);

/// The first pass: header, code, strings and variables, read before the window exists.
LoadStatus GameData_ReadEarlyChunks(GameData& data);

/// The second pass: options, scripts, game start and end code, paths, timelines, objects,
/// rooms, functions; then checks the records' cross-references (cross_references.h) and binds
/// every code entry to its compiled function through `functions` (which, when null, leaves the
/// code unbound, for tools that only inspect a file). A failed pass leaves a game that must
/// not be started: the caller drops it.
LoadStatus GameData_ProcessChunks(GameData& data, const CompiledFunctionLookup* functions);

/// Whether no code entry is bound to a compiled function and the entries carry bytecode: the
/// game then runs in the interpreter.
bool GameData_IsBytecodeGame(const GameData& data);
/// Open, then both passes. `out` receives the game only when every step succeeded; a refused
/// file leaves it as it was.
LoadStatus GameData_Load(std::vector<uint8_t> bytes, const CompiledFunctionLookup* functions,
                         std::unique_ptr<GameData>& out);

/// Reads a whole file into `bytes`; "Unable to find game!!: <path>" when it does not open.
LoadStatus GameData_ReadFile(const std::string& path, std::vector<uint8_t>& bytes);

} // namespace vornak
