/*
 * Passes sync group calls from game code to OggAudio, which holds the groups and is addressed by
 * group index. Adding a sound is the one step with checks of its own: the sound must exist, be
 * streamed and belong to a loaded audio group before it is handed over. The debug switches share
 * the overlay flag word.
 */
#include "engine/audio/sync_group.h"

#include "engine/audio/audio_group.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_stream_info.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_queries.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/core/report/debug_overlay_flags.h"

namespace vornak {

int32_t Audio_CreateSyncGroup(bool looping) {
    const int32_t group = OggAudio().CreateSyncGroup(looping);
    // Prints and clears any OpenAL error left by the creation, so it is not blamed on a later
    // call; the index is returned either way.
    Audio_CheckALError("Audio_CreateSyncGroup");
    return group;
}

void Audio_DestroySyncGroup(int32_t group) {
    OggAudio().DestroySyncGroup(group);
}

// Each refusal answers -1, unlike Audio_PlaySound, which answers 0 for a missing sound.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId) {
    if (Audio_Off()) return -1;
    CSound* sound = Audio_GetSound(soundId);
    if (sound == nullptr) {
        DebugConsole().Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!sound->IsStreamed()) {
        DebugConsole().Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!AudioGroupManager::IsLoaded(sound->groupId)) {
        DebugConsole().Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId).c_str(),
                              sound->groupId);
        return -1;
    }
    if (sound->resolvedPath.empty()) Audio_ResolveStreamFile(*sound);
    // The source index is -1 because no voice from the voice table is involved; the group index is
    // given instead.
    return OggAudio().PlaySound({.sourceIndex = -1, .sound = sound, .syncGroup = group});
}

void Audio_StartSyncGroup(int32_t group) {
    OggAudio().StartSyncGroup(group);
}

void Audio_StopSyncGroup(int32_t group) {
    OggAudio().StopSyncGroup(group);
}

void Audio_PauseSyncGroup(int32_t group) {
    OggAudio().PauseSyncGroup(group);
}

void Audio_ResumeSyncGroup(int32_t group) {
    OggAudio().ResumeSyncGroup(group);
}

float Audio_GetSyncGroupTrackPos(int32_t group) {
    return OggAudio().GetSyncGroupTrackPos(group);
}

bool Audio_IsSyncGroupPlaying(int32_t group) {
    return !Audio_Off() && OggAudio().IsSyncGroupPlaying(group);
}

void Audio_SetDebug(bool on) {
    DebugOverlayFlags() = on ? debug_overlay::kAudioSources : 0;
}

void Audio_SetSyncGroupDebug(int32_t group) {
    // Assigning the flag word means that showing a group hides the source table, and the reverse.
    DebugOverlayFlags() = group == -1 ? 0 : debug_overlay::kSyncGroup;
    OggAudio().SetDebugSyncGroup(group);
}

} // namespace vornak
