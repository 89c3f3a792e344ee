#pragma once

#include <cstdint>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_variables.h"

// The sync group that plays the audio handler's current track; `code` runs as the handler.
namespace vornak::game {

/// A level's music table writes -1 for a layer the level does not have.
inline constexpr double kPlaylistNoLayer = -1;

/// Every layer of row `row` of `playlist` joins `group` in column order, then the group starts; a
/// layer of -1 is no sound, and the audio is not asked to play it.
inline void PlaylistGroup_PlayRow(const GameCode& code, const Value& group, const Value& playlist,
                                  int32_t row) {
    const int32_t layers = code.Call(builtin::array_length_2d, playlist, row).int32();
    for (int32_t i = 0; i < layers; ++i) {
        const Value layer = Element(playlist, ElementIndex(row, i));
        // The built-in is registered with four arguments and reads the first two.
        if (layer != kPlaylistNoLayer) code.Call(builtin::audio_play_in_sync_group, group, layer, 0, 0);
    }
    code.Call(builtin::audio_start_sync_group, group);
}

/// Stops and destroys the current group, whatever its value (-1 included): no music afterwards.
inline void PlaylistGroup_Stop(const GameCode& code) {
    const Value group = code.Self(var::audio_playlist_group);
    code.Call(builtin::audio_stop_sync_group, group);
    code.Call(builtin::audio_destroy_sync_group, group);
    code.Self(var::audio_playlist_group) = -1;
}

} // namespace vornak::game
