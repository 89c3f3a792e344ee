#pragma once

#include "game/facade/game_code.h"

// A notice to the player about their files (a profile or the settings kept aside), held in the
// transient data slot until the menu has shown it.
namespace vornak::game {

/// Puts the text of `key` (section "Pause") before the player: the menu shows it for a few
/// seconds of its own drawing, and then never again. A later notice replaces an earlier one.
void PlayerNotice_Post(const GameCode& code, const char* key);

/// The notice to draw in this frame and its opacity (0 when there is none), the frame counted
/// off its time.
struct PlayerNotice {
    Value text;
    double alpha = 0;
};
PlayerNotice PlayerNotice_TakeFrame(const GameCode& code);

} // namespace vornak::game
