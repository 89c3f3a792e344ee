#pragma once

#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"

// The halves of the game handler's Step event, each a poll of the file request queue: the
// settings first, so that a settings answer and a game-state answer of the same step are
// applied in that order.
namespace vornak::game {

/// Loads settings.vsav into data slot 4 and applies the nine settings while `load_settings`.
void GameHandler_LoadSettingsStep(GameCode& code);
/// Loads the profile `load_name` into data slot 2 and starts the fade into its level while
/// `load_game`.
void GameHandler_LoadGameStep(GameCode& code);

/// The pause toggle of the Begin Step: Escape or the first pad's start button, or a lost pad.
void GameHandler_PauseToggleStep(GameCode& code);
/// Pauses the game with the pause menu at its top page, as the toggle does (a menu that is open
/// already is reset to that page).
void GameHandler_Pause(GameCode& code);

/// A file request id meaning "no request outstanding".
constexpr double kNoFileRequest = -1;

/// The five font globals of the current language, from the font table of every localisation
/// handler (none before the handler has built its table).
void GameHandler_TakeLanguageFonts(GameCode& code);

/// Whether a loaded text can hold a data slot: it has both braces.
bool GameHandler_HoldsJson(const GameCode& code, const Value& text);

} // namespace vornak::game
