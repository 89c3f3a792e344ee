#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace vornak {

struct SoundRecord;

/// Id ranges of the sounds and voices game code names.
inline constexpr int32_t kBufferSoundBase = 100000;
inline constexpr int32_t kQueueBase = 200000;
inline constexpr int32_t kStreamBase = 300000;
inline constexpr int32_t kVoiceBase = 400000;

inline bool Audio_IsQueueId(int32_t id) {
    return id >= kQueueBase && id < kStreamBase;
}

/// Every sound by id: the assets (0..n-1, with their names) and the run-time lists (buffer
/// sounds, play queues, streams) at their bases. Slots may be empty. Main thread.
struct SoundTable {
    std::vector<std::unique_ptr<CSound>> assets;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<CSound>> bufferSounds;
    std::vector<std::unique_ptr<CSound>> queues;
    std::vector<std::unique_ptr<CSound>> streams;

    /// Every list emptied; each sound's AL buffer deleted.
    void Clear();
};

SoundTable& Audio_Sounds();

/// SOND: the sound assets and their names. Prints "Audio_Load()\n".
bool Audio_Load(std::span<const std::optional<SoundRecord>> records);
/// AGRP: the audio groups, made and named. Prints "AudioGroup_Load()\n".
bool AudioGroup_Load(std::span<const std::string_view> groups);
/// AUDO of group `group`: binds every asset of that group to its entry. Prints "Audio_WAVs()\n".
bool Audio_WAVs(std::span<const std::span<const uint8_t>> entries, int32_t group);

/// The sound of an id of any sound list; null for other ids and empty slots.
CSound* Audio_GetSound(int32_t id);
/// The last asset named `name` exactly; -1 when none.
int32_t Audio_FindSoundByName(std::string_view name);
int32_t Audio_GetSoundCount();

} // namespace vornak
