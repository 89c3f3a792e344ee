#pragma once

/// The physics built-ins (physics_world_*, physics_fixture_*, physics_* on bodies and joints,
/// physics_particle_*, the debug drawing), registered in one family. Main thread only.
namespace vornak {

/// Registers every physics built-in, in the family's order.
void Physics_RegisterFunctions();

} // namespace vornak
