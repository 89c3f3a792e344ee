/*
 * Keeps sync groups in a table whose index is the id given to callers. Creating a group starts it
 * and fills a slot; the start, stop, pause and resume requests look the slot up and do nothing
 * when it holds no group. Destroying a group empties its slot without moving the others, so the
 * remaining ids stay valid, but a freed id can be handed out again by a later create.
 */
#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_stream_info.h"
#include "engine/audio/sound.h"

// The sync-group half of COggAudio: the table of groups by slot and the requests forwarded to
// them.
namespace vornak {

COggSyncThread* COggAudio::SyncGroup(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= m_syncGroups.size()) return nullptr;
    return m_syncGroups[static_cast<size_t>(id)].get();
}

// Takes the lowest empty slot below m_syncUsed, else the next one, growing the table when it is
// full. With three slots used and slot 1 empty the answer is 1 and m_syncUsed stays 3; with all
// three taken it is 3 and m_syncUsed becomes 4.
int32_t COggAudio::CreateSyncGroup(bool looping) {
    int32_t slot = 0;
    while (slot < m_syncUsed && m_syncGroups[static_cast<size_t>(slot)] != nullptr)
        ++slot;
    if (slot == m_syncUsed) {
        if (static_cast<size_t>(slot) == m_syncGroups.size())
            m_syncGroups.resize(m_syncGroups.size() + kSyncGroupGrowth);
        ++m_syncUsed;
    }
    auto group = std::make_unique<COggSyncThread>(looping);
    // The group's capacity is one thread's share of the channels; without threads it is 0, which
    // also avoids a division by zero.
    const int32_t capacity = m_threadCount > 0 ? m_channelTotal / m_threadCount : 0;
    group->Start(slot, capacity, !m_passesByCaller);
    m_syncGroups[static_cast<size_t>(slot)] = std::move(group);
    return slot;
}

void COggAudio::DestroySyncGroup(int32_t id) {
    COggSyncThread* group = SyncGroup(id);
    if (group == nullptr) return;
    group->Shutdown();
    m_syncGroups[static_cast<size_t>(id)].reset();
    if (m_syncUsed < id + 1) m_syncUsed = id + 1;
}

void COggAudio::StartSyncGroup(int32_t id) {
    if (COggSyncThread* group = SyncGroup(id)) group->RequestStart();
}

void COggAudio::StopSyncGroup(int32_t id) {
    if (COggSyncThread* group = SyncGroup(id)) group->RequestStop();
}

void COggAudio::PauseSyncGroup(int32_t id) {
    if (COggSyncThread* group = SyncGroup(id)) group->RequestPause();
}

void COggAudio::ResumeSyncGroup(int32_t id) {
    if (COggSyncThread* group = SyncGroup(id)) group->RequestResume();
}

bool COggAudio::IsSyncGroupPlaying(int32_t id) {
    COggSyncThread* group = SyncGroup(id);
    return group != nullptr && group->IsPlaying();
}

// Position in seconds, or -1 without a group or a usable rate. The queued mark and the source's
// offset are added in samples, then divided by the first member's rate: a mark of 88200 and an
// offset of 22050 at 44100 Hz give 2.5.
float COggAudio::GetSyncGroupTrackPos(int32_t id) {
    COggSyncThread* group = SyncGroup(id);
    if (group == nullptr) return -1.0f;
    ALint offset = 0;
    alGetSourcei(group->Source(), AL_SAMPLE_OFFSET, &offset);
    int32_t rate = kSyncGroupDefaultRate;
    if (group->ChannelCount() > 0 && group->Channel(0).pendingSound != nullptr) {
        CSound& sound = *group->Channel(0).pendingSound;
        if (sound.sampleRate <= 0) Audio_ReadStreamInfo(sound);
        rate = sound.sampleRate;
    }
    if (rate <= 0) return -1.0f;
    return static_cast<float>(group->QueuedMark() + offset) / static_cast<float>(rate);
}

void COggAudio::ShutdownSyncGroups() {
    for (std::unique_ptr<COggSyncThread>& group : m_syncGroups)
        if (group != nullptr) {
            group->Shutdown();
            group.reset();
        }
}

void COggAudio::DeleteFailedSyncGroups() {
    // Destroying a group resets its slot but does not resize the table, so the index stays good
    // during the walk.
    for (size_t slot = 0; slot < m_syncGroups.size(); ++slot)
        if (m_syncGroups[slot] != nullptr && m_syncGroups[slot]->CheckFailed())
            DestroySyncGroup(static_cast<int32_t>(slot));
}

} // namespace vornak
