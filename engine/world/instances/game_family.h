#pragma once

namespace vornak {

/// Registers the game family in its fixed order: motion and movement, planners, motion grids,
/// collision and instance queries, activation, rooms, game control and geometry.
void Function_Game_Register();

} // namespace vornak
