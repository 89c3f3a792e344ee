#pragma once

#include "game/facade/game_code.h"

// The nine members of the settings file, read from data slot 4 into their globals.
namespace vornak::game {

/// Sets the settings globals from data slot 4, member by member within each member's range: a
/// member the slot lacks takes its default, one that is there but unusable takes it too, with a
/// line saying so, and the window size is taken whole or not at all (a damaged width never
/// goes with a stored height). Answers how many of the slot's members were taken; 0 means the
/// slot held no settings, and every global has its default.
int32_t SettingsMembers_Apply(const GameCode& code);

} // namespace vornak::game
