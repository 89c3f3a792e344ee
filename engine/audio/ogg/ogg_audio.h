#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ogg/ogg_sync_thread.h"
#include "engine/audio/ogg/ogg_thread.h"

namespace vornak {

struct AudioDebugDrawer;
struct CSound;
struct SOggChannel;

/// A request to play a streamed sound on a voice's source (or in a sync group).
struct OggPlayRequest {
    int32_t sourceIndex = 0;
    CSound* sound = nullptr;
    bool loop = false;
    float seconds = 0.0f;
    int32_t listenerMask = 1;
    int32_t syncGroup = -1;
};

/// The one way into Ogg streaming: routes each streamed voice to its stream thread and channel
/// (source s: thread s mod N, channel s div N), keeps the sync groups by slot, and polls every
/// thread once per frame. Main thread.
class COggAudio {
  public:
    /// N threads over the largest multiple of N sources not above `sourceCount`; none started.
    void CreateStreamThreads(int32_t threadCount, int32_t sourceCount);
    /// Ends and deletes every stream thread and every sync group.
    void ShutdownThreads();

    /// The channel the request went to (-1 for a file sound whose file was never found); for a
    /// sync group the member's position (0 when the group does not exist).
    int32_t PlaySound(const OggPlayRequest& request);
    void PauseStream(int32_t sourceIndex);
    void ResumeStream(int32_t sourceIndex);
    void SeekStream(int32_t sourceIndex, float seconds);
    void StopStream(int32_t sourceIndex);
    /// The channel serving a voice source, when its thread runs; with a sync group, its first
    /// member on that source.
    SOggChannel* FindChannel(int32_t sourceIndex, int32_t syncGroup = -1);

    /// A new sync group's slot. A group whose thread failed to start still takes its slot.
    int32_t CreateSyncGroup(bool looping);
    /// Ends the group's thread and empties its slot; ids that name no group change nothing.
    void DestroySyncGroup(int32_t id);
    void StartSyncGroup(int32_t id);
    void StopSyncGroup(int32_t id);
    void PauseSyncGroup(int32_t id);
    void ResumeSyncGroup(int32_t id);
    bool IsSyncGroupPlaying(int32_t id);
    /// Seconds played by the group; -1 for an id that names no group.
    float GetSyncGroupTrackPos(int32_t id);
    /// The group, or null when the id names none.
    COggSyncThread* SyncGroup(int32_t id);
    /// One past the highest slot ever filled; it never decreases.
    int32_t SyncGroupsUsed() const { return m_syncUsed; }
    void SetDebugSyncGroup(int32_t id) { m_debugSyncGroup = id; }
    /// The debug text of the chosen group: its counts, its queued buffers, one line per member.
    void DrawSyncGroupDebug(const AudioDebugDrawer& drawer);
    int32_t DebugSyncGroup() const { return m_debugSyncGroup; }

    /// Once per frame: prints the threads' errors, frees the voices whose streams ended and the
    /// destroyed streams nothing plays any more, and deletes the sync groups that failed.
    void Update();

    /// Tests run the threads' passes themselves: started threads then get no system thread.
    void SetPassesDrivenByCaller(bool byCaller) { m_passesByCaller = byCaller; }
    int32_t StreamThreadCount() const { return m_threadCount; }
    COggThread& StreamThread(int32_t thread) { return m_threads[static_cast<size_t>(thread)]; }
    /// The thread serving a voice source, started first when needed; null when it cannot start.
    COggThread* StartedThreadFor(int32_t sourceIndex);

  private:
    bool StreamStillPlays(const CSound& stream);
    void FreeEndedVoices(COggThread& thread);
    void ShutdownSyncGroups();
    void DeleteFailedSyncGroups();

    static constexpr size_t kSyncGroupGrowth = 8;

    std::unique_ptr<COggThread[]> m_threads;
    std::vector<std::unique_ptr<COggSyncThread>> m_syncGroups =
        std::vector<std::unique_ptr<COggSyncThread>>(kSyncGroupGrowth);
    int32_t m_syncUsed = 0;
    int32_t m_threadCount = 0;
    int32_t m_channelTotal = 0;
    int32_t m_debugSyncGroup = -1;
    bool m_passesByCaller = false;
};

COggAudio& OggAudio();

} // namespace vornak
