#pragma once

#include <cstdint>

namespace vornak {

/// Sync groups as game code sees them: streamed sounds played in lock step on one source, handed
/// to the sound system by group index. Main thread.

/// A new group's index.
int32_t Audio_CreateSyncGroup(bool looping);
void Audio_DestroySyncGroup(int32_t group);
/// Adds a streamed sound to the group: its position in the group, or -1 (after a message) for a
/// sound that is missing, not streamed or in an audio group not loaded.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
/// Seconds played by the group; -1 for a group that does not exist.
float Audio_GetSyncGroupTrackPos(int32_t group);
/// False while audio is switched off.
bool Audio_IsSyncGroupPlaying(int32_t group);

/// The debug overlay's audio parts: the source table, or the sync group `group` (-1 switches the
/// overlay off). Each replaces the whole overlay flag word.
void Audio_SetDebug(bool on);
void Audio_SetSyncGroupDebug(int32_t group);

} // namespace vornak
