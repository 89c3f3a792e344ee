/*
 * Reads the three audio chunks of a game-data file, and separate audio-group files, into records
 * that check each other. ReadSounds checks sounds of group 0 against the main file's data count,
 * while AudioGroup_Read walks a container of its own, hands its AUDO chunk to ReadAudioData and
 * then checks the sounds of that group. Both checks go through LacksData, so the rule for a usable
 * data index lives in one place. Sound data is returned as spans over the bytes it was read from,
 * so those bytes must stay alive as long as the spans are used.
 */
#include "engine/data/audio_chunks.h"

#include "engine/data/chunk_index.h"
#include "engine/data/chunk_reader.h"
#include "engine/data/chunk_tags.h"
#include "engine/data/record_reading.h"

#include <cstring>
#include <string>

namespace vornak {

namespace {

std::string DataIndexFault(const SoundRecord& s, size_t dataCount) {
    return "sound " + std::string(s.name) + " of audio group " + std::to_string(s.group) +
           " names data entry " + std::to_string(s.dataIndex) + ", but the group has " +
           std::to_string(dataCount);
}

/// Whether a sound of `group` names no entry of its group's `dataCount`; a sound streamed
/// from its own file needs none. Differs from the script: such a sound refuses the file.
bool LacksData(const SoundRecord& s, int32_t group, size_t dataCount) {
    // The negative test must come before the cast, since -1 as size_t would be a huge number. With
    // 3 entries, indices 0 to 2 pass and 3 fails; with 0 entries each unstreamed sound of the
    // group fails.
    return s.group == group && !s.Streamed() &&
           (s.dataIndex < 0 || static_cast<size_t>(s.dataIndex) >= dataCount);
}

} // namespace

std::vector<std::optional<SoundRecord>> ReadSounds(const ChunkReader& chunk, bool groupsInUse,
                                                   size_t mainDataCount) {
    using namespace audio_layout;
    return ReadBoundedOffsetList<SoundRecord>(
        chunk, chunk.Begin(), kRecordSize, "sound", [&](uint32_t at, size_t) {
            SoundRecord s;
            s.name = chunk.StringIn(at + kName, "sound name");
            s.storage = static_cast<int32_t>(chunk.Word(at + kStorage));
            s.fileName = chunk.StringIn(at + kFileName, "sound file name", true);
            s.gain = chunk.F32(at + kGain, "sound gain");
            // Without groups the stored group word is ignored, so the check below covers each
            // unstreamed sound.
            s.group = groupsInUse ? static_cast<int32_t>(chunk.Word(at + kGroup)) : 0;
            s.dataIndex = static_cast<int32_t>(chunk.Word(at + kDataIndex));
            // Needs storage, group and dataIndex already filled in. Sounds of other groups pass
            // here unchecked; AudioGroup_Read tests them once their own file is read.
            if (LacksData(s, 0, mainDataCount)) chunk.Fail(at + kDataIndex, DataIndexFault(s, mainDataCount));
            return s;
        });
}

std::vector<std::string_view> ReadAudioGroups(const ChunkReader& chunk) {
    using namespace audio_layout;
    const auto records = ReadBoundedOffsetList<std::string_view>(
        chunk, chunk.Begin(), kGroupRecordSize, "audio group",
        [&](uint32_t at, size_t) { return chunk.StringIn(at + kGroupName, "audio group name"); });
    std::vector<std::string_view> names;
    for (size_t i = 0; i < records.size(); ++i) {
        // A group's id is its position, so an empty slot cannot be dropped without shifting later
        // ids. The fault offset skips the 4-byte count and then 4 bytes per slot: slot 2 is at
        // Begin() + 12.
        if (!records[i]) chunk.Fail(chunk.Begin() + 4 + 4 * i, "audio group offset is 0");
        names.push_back(*records[i]);
    }
    return names;
}

std::vector<std::span<const uint8_t>> ReadAudioData(const ChunkReader& chunk) {
    using namespace audio_layout;
    const auto records = ReadBoundedOffsetList<std::span<const uint8_t>>(
        chunk, chunk.Begin(), kDataBytes, "sound data", [&](uint32_t at, size_t) {
            const uint32_t length = chunk.Word(at + kDataLength);
            // Compares with the space left instead of adding length to the offset, because a
            // length near 0xFFFFFFFF would wrap the 32-bit sum.
            if (length > chunk.End() - (at + kDataBytes))
                chunk.Fail(at + kDataLength,
                           "sound data of " + std::to_string(length) + " bytes runs past the chunk");
            return std::span<const uint8_t>(chunk.File() + at + kDataBytes, length);
        });
    std::vector<std::span<const uint8_t>> data;
    // An empty slot becomes an empty span rather than being skipped, so a sound's dataIndex still
    // selects the right entry.
    for (const auto& r : records)
        data.push_back(r.value_or(std::span<const uint8_t>{}));
    return data;
}

std::string AudioGroup_FileName(int32_t group) {
    return "audiogroup" + std::to_string(group) + ".dat";
}

LoadStatus AudioGroup_Read(std::vector<uint8_t> bytes, int32_t group,
                           std::span<const std::optional<SoundRecord>> sounds, AudioGroupFile& out) {
    // Cleared first, so each early return below leaves it empty.
    out = {};
    AudioGroupFile file{std::move(bytes), {}};
    const std::string name = AudioGroup_FileName(group);
    const std::vector<uint8_t>& b = file.bytes;
    const auto word = [&](size_t pos) {
        uint32_t v;
        std::memcpy(&v, b.data() + pos, 4);
        return v;
    };
    // The size test comes first because word() does no bounds check of its own. A 100-byte file
    // must carry 92 in its length word.
    if (b.size() < 8 || word(0) != chunk::kForm || word(4) != b.size() - 8)
        return {name + ": not an audio-group file (no \"FORM\" container of its own size)"};
    std::optional<ChunkEntry> audo;
    for (size_t pos = 8; pos < b.size();) {
        if (b.size() - pos < 8)
            return {name + ", offset " + std::to_string(pos) + ": a chunk frame is cut off"};
        const uint32_t tag = word(pos), size = word(pos + 4);
        if (size > b.size() - pos - 8)
            return {name + ", offset " + std::to_string(pos) + ": chunk body runs past the end of the file"};
        // Empty chunks are passed over whatever their tag; one non-empty AUDO is accepted, and a
        // second is refused.
        if (size != 0 && (tag != chunk::kAudo || audo))
            return {name + ", offset " + std::to_string(pos) + ": unexpected " + ChunkTagText(tag) +
                    " chunk"};
        if (size != 0)
            audo = ChunkEntry{tag, static_cast<uint32_t>(pos), static_cast<uint32_t>(pos + 8), size};
        pos += 8 + size_t{size};
    }
    if (!audo) return {name + ": the file has no AUDO chunk"};
    try {
        // A DataError is turned into a returned status, with the group's file name in front.
        file.data = ReadAudioData(ChunkReader(file.bytes, *audo, nullptr));
    } catch (const DataError& e) {
        return {name + ": " + e.what()};
    }
    for (const std::optional<SoundRecord>& s : sounds)
        if (s && LacksData(*s, group, file.data.size()))
            return {name + ": " + DataIndexFault(*s, file.data.size())};
    // Moving a vector hands over its buffer, so the spans in data keep pointing at the right
    // bytes. A copy of the record would have spans that still view the source's bytes.
    out = std::move(file);
    return {};
}

} // namespace vornak
