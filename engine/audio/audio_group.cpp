/*
 * Loads and unloads groups of sounds from their own files while the game runs. A group moves
 * through states 0 to 3: Load reads and checks the file on the calling thread, hands the entries
 * to the sound table and starts a thread that prepares the sounds; Tick then joins it and posts
 * the load event. Unload just asks the voices to stop, and a later Tick deletes the buffers once
 * the group is silent. Create must come first, then AssignSounds, because Load refuses a group
 * without sounds. Progress is shared with the load thread under that thread's mutex.
 */
#include "engine/audio/audio_group.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <span>

#include "engine/audio/audio_steps.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_posted_event.h"

namespace vornak {

namespace {

constexpr int32_t kAsyncSaveLoadEvent = 72;
constexpr const char* kStateNames[4] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};
// Byte offsets in a group file: the tag at 8, a length at 12, the entry count at 16 and the table
// of entry offsets from 20.
constexpr size_t kTagOffset = 8;
constexpr size_t kLengthOffset = 12;
constexpr size_t kEntriesOffset = 20;

struct GroupState {
    std::vector<std::unique_ptr<CAudioGroup>> groups;
    std::string folder;
};

GroupState& Groups() {
    static GroupState state;
    return state;
}

void SetState(CAudioGroup& group, int32_t state) {
    group.state = state;
    // The state indexes the name table, so it must be 0 to 3.
    DebugConsole().Output("Audio group %d -> %s\n", group.id, kStateNames[state]);
}

// Copies the bytes because the offset may not be aligned for a direct read. There is no bounds
// check: the caller makes sure that four bytes remain.
uint32_t Word(const std::vector<uint8_t>& image, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, image.data() + at, sizeof value);
    return value;
}

/// The entries of a group file, each checked against the image: an offset of 0, or an entry
/// whose length runs past the image, gives an empty entry (that sound stays without data).
std::vector<std::span<const uint8_t>> Entries(const std::vector<uint8_t>& image) {
    std::vector<std::span<const uint8_t>> entries;
    const uint64_t count = image.size() >= kEntriesOffset ? Word(image, kEntriesOffset - 4) : 0;
    // The count comes from the file, so the loop also ends where the table would leave the image:
    // a 28-byte image yields at most 2 entries whatever its count says.
    for (uint64_t i = 0; i < count && kEntriesOffset + (i + 1) * 4 <= image.size(); ++i) {
        const uint64_t offset = Word(image, kEntriesOffset + i * 4);
        std::span<const uint8_t> entry;
        // The offset leads to a length word followed by the data. Offset 40 with length 100 covers
        // bytes 44 to 143 and needs an image of at least 144. The sums are 64-bit, so large values
        // cannot wrap past the checks.
        if (offset != 0 && offset + 4 <= image.size()) {
            const uint64_t length = Word(image, offset);
            if (offset + 4 + length <= image.size()) entry = {image.data() + offset + 4, length};
        }
        // An unusable entry is still added, so later entries keep their index.
        entries.push_back(entry);
    }
    return entries;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

int32_t LoadThreadProc(Thread& thread) {
    Audio_PrepareGroupSounds(static_cast<CAudioGroup*>(thread.UserData())->id);
    return 0;
}

bool IsGroupSilent(int32_t group) {
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices) {
        // Just asset sounds are looked at; a voice playing an id from kBufferSoundBase up does not
        // hold a group back.
        const bool asset = voice->soundId >= 0 && voice->soundId < kBufferSoundBase;
        const CSound* sound = asset ? Audio_GetSound(voice->soundId) : nullptr;
        if (voice->active && sound != nullptr && sound->groupId == group) return false;
    }
    return true;
}

void FinishLoad(CAudioGroup& group) {
    SetState(group, 2);
    // Returns at once if the thread has ended and otherwise waits for it. The event follows the
    // join, so its receivers find the sounds prepared.
    group.loadThread->Join();
    const DsMapPair pairs[] = {{"type", 0.0, "audiogroup_load"},
                               {"group_id", static_cast<double>(group.id), nullptr}};
    Async_PostEvent(DS_CreateMapFromPairs(pairs, 2), kAsyncSaveLoadEvent);
}

void FinishUnload(CAudioGroup& group) {
    // Buffers go before the image, since the entries given to the sound table point into it.
    for (CSound* sound : group.sounds)
        sound->DeleteBuffer();
    group.image = {};
    SetState(group, 0);
}

} // namespace

void CAudioGroup::StepProgress() {
    // The count needs no lock: Load zeroes it before the thread starts, and then the load thread
    // steps it. The percentage is locked because Progress reads it from another thread. With 3
    // sounds the steps give 33, 66 and 100.
    ++loadedCount;
    std::lock_guard lock(loadThread->TermMutex());
    m_progress = sounds.empty() ? 100 : loadedCount * 100 / static_cast<int32_t>(sounds.size());
}

int32_t CAudioGroup::Progress() {
    // Before the first load there is no thread, and so no mutex to lock.
    if (!loadThread) return 0;
    std::lock_guard lock(loadThread->TermMutex());
    return m_progress;
}

namespace AudioGroupManager {

void Create(const std::vector<std::string_view>& names) {
    Clear();
    for (size_t i = 0; i < names.size(); ++i) {
        auto group = std::make_unique<CAudioGroup>();
        // The id is the position in the names list, which GetGroup relies on for its lookup.
        group->id = static_cast<int32_t>(i);
        group->name = std::string(names[i]);
        Groups().groups.push_back(std::move(group));
    }
}

void Clear() {
    Groups().groups.clear();
}

int32_t Count() {
    return static_cast<int32_t>(Groups().groups.size());
}

CAudioGroup* GetGroup(int32_t id) {
    if (id < 0 || id >= Count()) return nullptr;
    return Groups().groups[static_cast<size_t>(id)].get();
}

std::string GetName(int32_t id) {
    const CAudioGroup* group = GetGroup(id);
    return group != nullptr ? group->name : "<undefined>";
}

bool IsLoaded(int32_t id) {
    // Group 0 counts as loaded even without a record; Load and Unload refuse it, and Tick starts
    // at 1.
    if (id == 0) return true;
    const CAudioGroup* group = GetGroup(id);
    return group != nullptr && group->state == 2;
}

double GetProgress(int32_t id) {
    if (IsLoaded(id)) return 100.0;
    CAudioGroup* group = GetGroup(id);
    // A group that is unloaded or unloading reports 0.
    return group != nullptr && group->state == 1 ? group->Progress() : 0.0;
}

void AssignSounds(const std::vector<std::unique_ptr<CSound>>& assets) {
    // The groups keep plain pointers, so the assets must outlive their use here. Sounds whose
    // group id has no record are left out, and each call adds to the lists.
    for (const std::unique_ptr<CSound>& sound : assets)
        if (sound)
            if (CAudioGroup* group = GetGroup(sound->groupId)) group->sounds.push_back(sound.get());
}

void SetFolder(std::string folder) {
    Groups().folder = std::move(folder);
}

// True means the load has started, not finished; IsLoaded turns true after a later Tick. The group
// is left unchanged on each failure path.
bool Load(int32_t id) {
    CAudioGroup* group = GetGroup(id);
    if (id == 0 || group == nullptr || group->sounds.empty() || group->state != 0) return false;
    const std::string name = "audiogroup" + std::to_string(id) + ".dat";
    std::vector<uint8_t> image;
    const std::string& folder = Groups().folder;
    if (!ReadFile(folder.empty() ? name : folder + "/" + name, image)) {
        DebugConsole().Output("Failed to load %s\n", name.c_str());
        return false;
    }
    // The size is tested first, which keeps the tag comparison and the length read inside the
    // image.
    const bool tagged =
        image.size() >= kEntriesOffset && std::memcmp(image.data() + kTagOffset, "AUDO", 4) == 0;
    if (!tagged || Word(image, kLengthOffset) == 0) {
        DebugConsole().Output("Format error loading %s\n", name.c_str());
        return false;
    }
    // The image is moved into the group before the entries are made, because they point into it
    // and must last beyond this call.
    group->image = std::move(image);
    SetState(*group, 1);
    Audio_WAVs(Entries(group->image), id);
    // A thread of an earlier load was joined when that load finished: each load gets a fresh one.
    group->loadThread = std::make_unique<Thread>();
    group->loadedCount = 0;
    group->loadThread->Start(&LoadThreadProc, group, "Audio group load thread", Thread::kPriorityNormal);
    return true;
}

bool Unload(int32_t id) {
    CAudioGroup* group = GetGroup(id);
    if (id == 0 || group == nullptr || group->state != 2) return false;
    SetState(*group, 3);
    Audio_StopGroup(id);
    // Nothing is freed yet: voices may take a while to stop, and Tick waits for them.
    return true;
}

void Tick() {
    for (int32_t id = 1; id < Count(); ++id) {
        CAudioGroup& group = *GetGroup(id);
        // An unloading group is tested anew on each tick until no active voice plays one of its
        // sounds.
        if (group.state == 3 && IsGroupSilent(id)) FinishUnload(group);
        // An unpaced run waits for the load thread here, so the load ends at a known step.
        else if (group.state == 1 && group.loadThread &&
                 (AudioSteps_Enabled() || !group.loadThread->IsRunning()))
            FinishLoad(group);
    }
}

} // namespace AudioGroupManager

void Audio_PrepareGroupSounds(int32_t group) {
    SoundTable& table = Audio_Sounds();
    CAudioGroup* record = AudioGroupManager::GetGroup(group);
    // Walks the whole asset table, not the group's own list, because the matching name sits at the
    // same index.
    for (size_t i = 0; i < table.assets.size(); ++i) {
        if (!table.assets[i] || table.assets[i]->groupId != group) continue;
        table.assets[i]->Prepare(group, true, table.names[i].c_str());
        // Stepped after Prepare returns, so the percentage covers finished sounds only. Without a
        // record the sounds are prepared with no progress kept.
        if (record != nullptr) record->StepProgress();
    }
}

} // namespace vornak
