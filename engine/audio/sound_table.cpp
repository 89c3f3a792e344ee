/*
 * Owns the sounds in four lists and maps an id to a slot by subtracting the base of its range.
 * Loading runs in steps: Audio_Load builds the assets from their records, then Audio_WAVs binds
 * the data of one group at a time. The other audio code reaches its sounds through the single
 * table returned by Audio_Sounds.
 */
#include "engine/audio/sound_table.h"

#include "engine/audio/audio_group.h"
#include "engine/core/report/console.h"
#include "engine/data/audio_chunks.h"

namespace vornak {

namespace {

CSound* SlotOf(const std::vector<std::unique_ptr<CSound>>& list, int64_t slot) {
    if (slot < 0 || slot >= static_cast<int64_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}

void ClearList(std::vector<std::unique_ptr<CSound>>& list) {
    // AL buffers are deleted by hand first, because destroying a CSound does not release them.
    for (std::unique_ptr<CSound>& sound : list)
        if (sound) sound->DeleteBuffer();
    list.clear();
}

} // namespace

void SoundTable::Clear() {
    ClearList(assets);
    ClearList(bufferSounds);
    ClearList(queues);
    ClearList(streams);
    names.clear();
}

SoundTable& Audio_Sounds() {
    static SoundTable table;
    return table;
}

bool Audio_Load(std::span<const std::optional<SoundRecord>> records) {
    DebugConsole().Output("Audio_Load()\n");
    SoundTable& table = Audio_Sounds();
    ClearList(table.assets);
    table.assets.resize(records.size());
    // Names stay parallel to the assets, one entry per slot, so one index serves both.
    table.names.assign(records.size(), std::string());
    for (size_t i = 0; i < records.size(); ++i) {
        // A missing record leaves an empty slot, which keeps every later asset's id equal to its
        // record's position.
        if (!records[i]) continue;
        table.assets[i] = std::make_unique<CSound>(CSound::FromRecord(*records[i]));
        table.names[i] = std::string(records[i]->name);
    }
    return true;
}

bool AudioGroup_Load(std::span<const std::string_view> groups) {
    DebugConsole().Output("AudioGroup_Load()\n");
    AudioGroupManager::Create(std::vector<std::string_view>(groups.begin(), groups.end()));
    return true;
}

bool Audio_WAVs(std::span<const std::span<const uint8_t>> entries, int32_t group) {
    DebugConsole().Output("Audio_WAVs()\n");
    SoundTable& table = Audio_Sounds();
    for (std::unique_ptr<CSound>& sound : table.assets) {
        if (!sound) continue;
        // Without audio groups every asset falls into group 0, so a call for that group binds them
        // all.
        if (AudioGroupManager::Count() == 0) sound->groupId = 0;
        if (sound->groupId != group) continue;
        const int32_t index = sound->audioIndex;
        // An index past the table leaves the sound without data, as an empty entry does.
        const bool inside = index >= 0 && static_cast<size_t>(index) < entries.size();
        sound->data = inside ? entries[static_cast<size_t>(index)] : std::span<const uint8_t>{};
    }
    return true;
}

CSound* Audio_GetSound(int32_t id) {
    const SoundTable& table = Audio_Sounds();
    // The bases are tested from the highest down, so each test needs only a lower bound: 300005 is
    // stream slot 5, and 99999 is looked up as an asset. A negative id reaches the asset list and
    // is refused by SlotOf.
    if (id >= kVoiceBase) return nullptr;
    if (id >= kStreamBase) {
        // A destroyed stream waits for the sound system to free it; nothing finds it meanwhile.
        CSound* stream = SlotOf(table.streams, id - kStreamBase);
        return stream != nullptr && !stream->destroyed ? stream : nullptr;
    }
    if (id >= kQueueBase) return SlotOf(table.queues, id - kQueueBase);
    if (id >= kBufferSoundBase) return SlotOf(table.bufferSounds, id - kBufferSoundBase);
    return SlotOf(table.assets, id);
}

int32_t Audio_FindSoundByName(std::string_view name) {
    const std::vector<std::string>& names = Audio_Sounds().names;
    // Searching from the end makes the last of several equal names win. Empty slots are passed
    // over, so their blank names cannot match an empty search.
    for (size_t i = names.size(); i-- > 0;)
        if (Audio_Sounds().assets[i] && names[i] == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t Audio_GetSoundCount() {
    return static_cast<int32_t>(Audio_Sounds().assets.size());
}

} // namespace vornak
