#pragma once

#include "engine/data/data_error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// One sound of SOND.
struct SoundRecord {
    std::string_view name;
    int32_t storage = 0; ///< see the SoundStorage values
    std::string_view fileName;
    float gain = 1;
    int32_t group = 0;     ///< audio group id; 0 is the main game-data file
    int32_t dataIndex = 0; ///< index into the AUDO list of its group

    bool Streamed() const { return storage == 100 || (storage < 100 && storage > 0); }
    bool CompressedInMemory() const { return storage == 102 || storage == 103; }
    bool DecodeAtLoad() const { return storage == 103; }
    bool operator==(const SoundRecord&) const = default;
};

/// Storage kinds of a sound record.
namespace sound_storage {
inline constexpr int32_t kStreamed = 100;
inline constexpr int32_t kPcmInMemory = 101;
inline constexpr int32_t kCompressed = 102;
inline constexpr int32_t kDecodeAtLoad = 103;
} // namespace sound_storage

/// The SOND, AGRP and AUDO layouts, shared by reader and writer.
namespace audio_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kStorage = 4;
inline constexpr uint32_t kFileName = 12;
inline constexpr uint32_t kGain = 20;
inline constexpr uint32_t kGroup = 28;
inline constexpr uint32_t kDataIndex = 32;
inline constexpr uint32_t kRecordSize = 36;

inline constexpr uint32_t kGroupName = 0;
inline constexpr uint32_t kGroupRecordSize = 4;

inline constexpr uint32_t kDataLength = 0; // a sound-data record: the length, then the bytes
inline constexpr uint32_t kDataBytes = 4;
} // namespace audio_layout

/// SOND: an offset list of sound records; an empty slot stays empty. Without audio groups in
/// use every sound belongs to the main file. Sounds of the main file must name an entry of its
/// AUDO list (`mainDataCount` entries) unless they are streamed from their own file.
std::vector<std::optional<SoundRecord>> ReadSounds(const ChunkReader& chunk, bool groupsInUse,
                                                   size_t mainDataCount);
/// AGRP: the group names; group ids are their positions.
std::vector<std::string_view> ReadAudioGroups(const ChunkReader& chunk);
/// AUDO: each record's data (RIFF WAVE or Ogg Vorbis), viewing the block it was read from.
std::vector<std::span<const uint8_t>> ReadAudioData(const ChunkReader& chunk);

/// An audio-group file ("audiogroup%d.dat"): a FORM container holding one AUDO chunk.
/// Its data views `bytes`, which the record keeps.
struct AudioGroupFile {
    std::vector<uint8_t> bytes;
    std::vector<std::span<const uint8_t>> data;
};

/// The file name of audio group `group`.
std::string AudioGroup_FileName(int32_t group);

/// Reads an audio-group file's bytes. Sounds of `group` in `sounds` must find their data in
/// it. On failure `out` is left empty.
LoadStatus AudioGroup_Read(std::vector<uint8_t> bytes, int32_t group,
                           std::span<const std::optional<SoundRecord>> sounds, AudioGroupFile& out);

} // namespace vornak
