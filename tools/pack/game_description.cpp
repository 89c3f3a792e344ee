/*
 * Turns a filled-in description into the bytes of a game-data file or of an audio-group file.
 * DescriptionChunks writes the chunks that are present in a fixed order, and PackGame frames them
 * and appends the string list. The description has to outlive the packing, since its records hold
 * views into storage it owns.
 */
#include "tools/pack/game_description.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/chunk_writers.h"
#include "tools/pack/file_builder.h"
#include "tools/pack/object_writer.h"
#include "tools/pack/path_writer.h"
#include "tools/pack/resource_writers.h"
#include "tools/pack/room_writer.h"
#include "tools/pack/timeline_writer.h"

namespace vornak::pack {

// Appending to a deque leaves its existing elements where they are, so views returned earlier stay
// valid. A vector would move its strings when it grows, and short texts stored inside the string
// object would move with them.
std::string_view GameDescription::Keep(std::string text) {
    return m_texts.emplace_back(std::move(text));
}

std::span<const uint8_t> GameDescription::Keep(std::vector<uint8_t> bytes) {
    return m_blobs.emplace_back(std::move(bytes));
}

std::vector<ChunkBuilder> DescriptionChunks(const GameDescription& d) {
    const bool newLayout = d.header.NewCodeLayout();
    std::vector<ChunkBuilder> chunks;
    chunks.push_back(WriteHeader(d.header));
    if (d.options) chunks.push_back(WriteOptions(*d.options, d.header.bytecodeVersion));
    AppendLeadingResourceChunks(d.resources, d.header, chunks);
    if (d.paths) chunks.push_back(WritePaths(*d.paths));
    if (d.scripts) chunks.push_back(WriteScripts(*d.scripts));
    if (d.globalInitCode) chunks.push_back(WriteCodeIdList(chunk::kGlob, *d.globalInitCode));
    if (d.gameEndCode) chunks.push_back(WriteCodeIdList(chunk::kTxen, *d.gameEndCode));
    if (d.timelines) chunks.push_back(WriteTimelines(*d.timelines));
    if (d.objects) chunks.push_back(WriteObjects(*d.objects, d.header.bytecodeVersion));
    if (d.rooms) chunks.push_back(WriteRooms(*d.rooms, d.header.bytecodeVersion));
    std::vector<size_t> bytecodeAt;
    if (d.code) chunks.push_back(WriteCode(*d.code, newLayout, &bytecodeAt));
    if (d.variables) chunks.push_back(WriteVariables(*d.variables, newLayout));
    if (d.functions) chunks.push_back(WriteFunctions(*d.functions, newLayout));
    // Linking finds the code, variable and function chunks by counting back from the end. A
    // description with chains therefore needs all three tables, and no other chunk may be pushed
    // between them or before this step.
    if (d.chains) {
        const size_t last = chunks.size() - 1;
        LinkAssembledChains(*d.chains, bytecodeAt, chunks[last - 2], chunks[last - 1], chunks[last]);
    }
    AppendTrailingResourceChunks(d.resources, d.header, chunks);
    return chunks;
}

std::vector<uint8_t> PackGame(const GameDescription& d) {
    FileBuilder file;
    for (ChunkBuilder& c : DescriptionChunks(d))
        file.Add(std::move(c));
    file.AddStrings(d.strings);
    return file.Build();
}

std::vector<uint8_t> PackAudioGroup(const GameDescription& d, int32_t group) {
    const auto data = d.audioGroupFiles.find(group);
    // Group 0 is refused even if the map has an entry for it, because its sounds belong in the
    // main file.
    if (group <= 0 || data == d.audioGroupFiles.end())
        throw PackError("audio group " + std::to_string(group) + " has no file of its own");
    FileBuilder file;
    file.Add(WriteAudioData(data->second));
    return file.Build();
}

} // namespace vornak::pack
