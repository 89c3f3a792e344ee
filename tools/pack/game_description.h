#pragma once

#include "engine/data/code_chunks.h"
#include "engine/data/game_header.h"
#include "engine/data/game_options.h"
#include "engine/data/object_chunk.h"
#include "engine/data/path_chunk.h"
#include "engine/data/resource_chunks.h"
#include "engine/data/room_chunk.h"
#include "engine/data/script_chunks.h"
#include "engine/data/timeline_chunk.h"
#include "tools/pack/chunk_builder.h"

#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/code_assembly.h"

namespace vornak::pack {

/// What a game-data file is made from: the same records the reader produces. Texts and
/// bytecode are views; `Keep` gives them storage that lives as long as the description.
/// Absent optional chunks are not written.
struct GameDescription {
    GameHeader header;
    std::optional<GameOptions> options;
    std::optional<std::vector<std::optional<ScriptRecord>>> scripts;
    std::optional<std::vector<int32_t>> globalInitCode;
    std::optional<std::vector<int32_t>> gameEndCode;
    std::optional<std::vector<std::optional<PathRecord>>> paths;
    std::optional<std::vector<std::optional<TimelineRecord>>> timelines;
    std::optional<std::vector<std::optional<ObjectRecord>>> objects;
    std::optional<std::vector<std::optional<RoomRecord>>> rooms;
    std::optional<std::vector<CodeEntry>> code;
    std::optional<VariableTable> variables;
    std::optional<FunctionTable> functions;
    /// Where assembled code names variables and functions (set when code came as assembly).
    std::optional<AssembledChains> chains;
    /// The debug companion's code entries (by code index) when any code is assembly: position
    /// tables and the assembly as source.
    std::vector<DebugCompanionCode> debugCode;
    /// The first entries of the string list, in order; every other referenced text follows.
    std::vector<std::string_view> strings;
    /// Textures, sprites, backgrounds, fonts, shaders, sounds, languages and extensions; an
    /// empty table writes no chunk.
    GameResources resources;
    /// The sound data of each audio group's own file, by group id (group 0's is in the main
    /// file, `resources.audioData`).
    std::map<int32_t, std::vector<std::span<const uint8_t>>> audioGroupFiles;

    std::string_view Keep(std::string text);
    std::span<const uint8_t> Keep(std::vector<uint8_t> bytes);

  private:
    std::deque<std::string> m_texts;
    std::deque<std::vector<uint8_t>> m_blobs;
};

/// The description's chunks in the order the engine's own files have them, STRG excluded.
std::vector<ChunkBuilder> DescriptionChunks(const GameDescription& description);

/// The whole file: the chunks above, then STRG. Throws PackError.
std::vector<uint8_t> PackGame(const GameDescription& description);

/// The audio-group file of `group` (AudioGroup_FileName): a container holding its AUDO chunk.
std::vector<uint8_t> PackAudioGroup(const GameDescription& description, int32_t group);

} // namespace vornak::pack
