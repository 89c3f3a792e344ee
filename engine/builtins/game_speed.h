#pragma once

#include <cstdint>

/// The game speed built-ins over the frame timer of the application shell.
namespace vornak {

/// Speed types: frames per second, microseconds per frame.
constexpr std::int32_t kGameSpeedFps = 0;
constexpr std::int32_t kGameSpeedMicroseconds = 1;

/// game_set_speed: a negative value is the error "game_set_speed() - game time can't run
/// backwards"; 0 puts the timer back on its default rate; an unknown type changes nothing.
void Game_SetSpeed(double value, std::int32_t type);
/// game_get_speed: 0 while the timer runs at its default rate.
double Game_GetSpeed(std::int32_t type);

} // namespace vornak
