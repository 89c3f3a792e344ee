#pragma once

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The ending and the credits play the same one-layer playlist; whichever comes first starts it.
namespace vornak::game::menu {

inline void PlayEndingMusic(const GameCode& code) {
    const Value track = code.Script(scr_audio_track_create, snd::snd_42);
    const Value playlist = code.Script(scr_audio_playlist_create, track);
    code.Script(scr_audio_playlist_play, playlist);
    code.Script(scr_audio_playlist_fade, 1, 1);
}

} // namespace vornak::game::menu
