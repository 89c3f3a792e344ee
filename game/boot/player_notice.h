#pragma once

#include "game/facade/game_code.h"

// A notice to the player about their files (a profile or the settings kept aside, a save that
// failed), held in the transient data slot until it has been shown.
namespace vornak::game {

/// Puts the text of `key` (section "Pause"), followed by `detail`, before the player: it shows for
/// a few seconds of its own drawing, and then never again. A later notice replaces an earlier one.
void PlayerNotice_Post(const GameCode& code, const char* key, const Value& detail = Value(""));

/// The same for one `item` of a notice that lists them (the values of a file that were replaced):
/// while the notice of `key` waits or shows, the item joins its list and it shows for its whole
/// time again; otherwise it is posted with the item alone.
void PlayerNotice_Add(const GameCode& code, const char* key, const Value& item);

/// The notice to draw in this frame and its opacity (0 when there is none), the frame counted
/// off its time.
struct PlayerNotice {
    Value text;
    double alpha = 0;
};
PlayerNotice PlayerNotice_TakeFrame(const GameCode& code);

/// Draws this frame of the notice, if any, on a dark band at the foot of the GUI (view 0's port,
/// laid out as 1920 x 1080), centred in the HUD's font. Leaves the alpha at 1, the colour white
/// and the text aligned to the top left.
void PlayerNotice_Draw(const GameCode& code);

} // namespace vornak::game
