#include "engine/data/audio_chunks.h"

#include "engine/data/chunk_index.h"
#include "engine/data/chunk_reader.h"
#include "engine/data/chunk_tags.h"
#include "engine/data/offset_list.h"

#include <cstring>
#include <string>

namespace vornak {

using namespace audio_layout;

namespace {

std::string DataIndexFault(const SoundRecord& s, size_t dataCount) {
    return "sound " + std::string(s.name) + " of audio group " + std::to_string(s.group) + " names data entry " +
           std::to_string(s.dataIndex) + ", but the group has " + std::to_string(dataCount);
}

/// The first sound of `group` whose data index names no entry of `dataCount`; a sound
/// streamed from its own file needs none.
const SoundRecord* SoundWithoutData(std::span<const std::optional<SoundRecord>> sounds, int32_t group,
                                    size_t dataCount, size_t& index) {
    for (index = 0; index < sounds.size(); ++index) {
        const std::optional<SoundRecord>& s = sounds[index];
        if (!s || s->group != group || s->Streamed()) continue;
        if (s->dataIndex < 0 || static_cast<size_t>(s->dataIndex) >= dataCount) return &*s;
    }
    return nullptr;
}

} // namespace

std::vector<std::optional<SoundRecord>> ReadSounds(const ChunkReader& chunk) {
    return ReadOffsetList<SoundRecord>(chunk, chunk.Begin(), kRecordSize, "sound", [&](uint32_t at, size_t) {
        SoundRecord s;
        s.name = chunk.StringIn(at + kName, "sound name");
        s.storage = static_cast<int32_t>(chunk.Word(at + kStorage));
        s.fileName = chunk.StringIn(at + kFileName, "sound file name", true);
        s.gain = chunk.F32(at + kGain, "sound gain");
        s.group = static_cast<int32_t>(chunk.Word(at + kGroup));
        s.dataIndex = static_cast<int32_t>(chunk.Word(at + kDataIndex));
        return s;
    });
}

std::vector<std::string_view> ReadAudioGroups(const ChunkReader& chunk) {
    const auto records = ReadOffsetList<std::string_view>(
        chunk, chunk.Begin(), kGroupRecordSize, "audio group",
        [&](uint32_t at, size_t) { return chunk.StringIn(at + kGroupName, "audio group name"); });
    std::vector<std::string_view> names;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) chunk.Fail(chunk.Begin() + 4 + 4 * i, "audio group offset is 0");
        names.push_back(*records[i]);
    }
    return names;
}

std::vector<std::span<const uint8_t>> ReadAudioData(const ChunkReader& chunk) {
    const auto records = ReadOffsetList<std::span<const uint8_t>>(
        chunk, chunk.Begin(), kDataBytes, "sound data", [&](uint32_t at, size_t) {
            const uint32_t length = chunk.Word(at + kDataLength);
            chunk.Require(at + kDataBytes, length, "sound data");
            return std::span<const uint8_t>(chunk.File() + at + kDataBytes, length);
        });
    std::vector<std::span<const uint8_t>> data;
    for (const auto& r : records) data.push_back(r.value_or(std::span<const uint8_t>{}));
    return data;
}

void CheckSoundData(const ChunkReader& sounds, std::span<const std::optional<SoundRecord>> records, int32_t group,
                    size_t dataCount) {
    size_t index = 0;
    if (const SoundRecord* s = SoundWithoutData(records, group, dataCount, index))
        sounds.Fail(sounds.Begin() + 4 + 4 * index, DataIndexFault(*s, dataCount));
}

std::string AudioGroup_FileName(int32_t group) { return "audiogroup" + std::to_string(group) + ".dat"; }

LoadStatus AudioGroup_Read(std::vector<uint8_t> bytes, int32_t group,
                           std::span<const std::optional<SoundRecord>> sounds, AudioGroupFile& out) {
    out = {};
    AudioGroupFile file{std::move(bytes), {}};
    const std::string name = AudioGroup_FileName(group);
    const std::vector<uint8_t>& b = file.bytes;
    const auto word = [&](size_t pos) {
        uint32_t v;
        std::memcpy(&v, b.data() + pos, 4);
        return v;
    };
    if (b.size() < 8 || word(0) != chunk::kForm || word(4) != b.size() - 8)
        return {name + ": not an audio-group file (no \"FORM\" container of its own size)"};
    std::optional<ChunkEntry> audo;
    for (size_t pos = 8; pos < b.size();) {
        if (b.size() - pos < 8) return {name + ", offset " + std::to_string(pos) + ": a chunk frame is cut off"};
        const uint32_t tag = word(pos), size = word(pos + 4);
        if (size > b.size() - pos - 8)
            return {name + ", offset " + std::to_string(pos) + ": chunk body runs past the end of the file"};
        if (size != 0 && (tag != chunk::kAudo || audo))
            return {name + ", offset " + std::to_string(pos) + ": unexpected " + ChunkTagText(tag) + " chunk"};
        if (size != 0) audo = ChunkEntry{tag, static_cast<uint32_t>(pos), static_cast<uint32_t>(pos + 8), size};
        pos += 8 + size_t{size};
    }
    if (!audo) return {name + ": the file has no AUDO chunk"};
    try {
        file.data = ReadAudioData(ChunkReader(file.bytes, *audo, nullptr));
    } catch (const DataError& e) {
        return {name + ": " + e.what()};
    }
    size_t index = 0;
    if (const SoundRecord* s = SoundWithoutData(sounds, group, file.data.size(), index))
        return {name + ": " + DataIndexFault(*s, file.data.size())};
    out = std::move(file);
    return {};
}

} // namespace vornak
