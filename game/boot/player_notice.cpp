#include "game/boot/player_notice.h"

#include <algorithm>

#include "game/boot/data_slots.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

/// Five seconds at the game's 60 frames a second, the last half second fading out.
constexpr double kShownFrames = 300;
constexpr double kFadeFrames = 30;

} // namespace

void PlayerNotice_Post(const GameCode& code, const char* key) {
    // The key, not the text: the settings are read before the texts are loaded.
    code.Script(scr_data_write, "notice", "key", key, kTransientSlot);
    code.Script(scr_data_write, "notice", "frames", kShownFrames, kTransientSlot);
}

PlayerNotice PlayerNotice_TakeFrame(const GameCode& code) {
    const double frames = code.Script(scr_data_read, "notice", "frames", 0, kTransientSlot).real();
    if (frames <= 0) return {};
    code.Script(scr_data_write, "notice", "frames", frames - 1, kTransientSlot);
    return {code.Script(scr_localization_get_text, "Pause",
                        code.Script(scr_data_read, "notice", "key", "", kTransientSlot)),
            std::min(1.0, frames / kFadeFrames)};
}

} // namespace vornak::game
