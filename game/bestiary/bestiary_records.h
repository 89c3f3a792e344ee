#pragma once

// The unlock records of the game state's "bestiary" section, one per entry key: the unlock
// writes the first, the browser turns it into the second as it shows the entry.
namespace vornak::game::bestiary_record {

inline constexpr double kLocked = 0;
inline constexpr double kViewed = 1;
inline constexpr double kDiscovered = 2;

} // namespace vornak::game::bestiary_record
