#pragma once

#include <cstdint>
#include <string>

// What the playthrough's bot reads of the game, through the game's own variables, as a player
// reads it off the screen.
namespace vornak::game::testing {

/// Whether an instance of `object` exists.
bool Exists(int32_t object);
/// Where the player stands.
double PlayerX();
double PlayerY();
/// The level the game handler plays, empty before there is one.
std::string CurrentLevel();
/// Whether the menu object shows the menu its variable `menu` holds, its fade done.
bool MenuShows(int32_t menu);
/// Whether the main menu shows, its fade done.
bool MainMenuShows();
/// Whether the level is loaded and its player is free to walk.
bool InPlay();

} // namespace vornak::game::testing
