#pragma once

// The blessing cards that game code asks about (scr_blessing_get_equipped, scr_blessing_get_level),
// by card number.
namespace vornak::game {

inline constexpr double kCardStoutness = 2;
inline constexpr double kCardRecovery = 3;
inline constexpr double kCardFitness = 4;
inline constexpr double kCardShroomer = 15;
inline constexpr double kCardLearned = 16;
inline constexpr double kCardKrombi = 18;
inline constexpr double kCardAcrobat = 20;
inline constexpr double kCardSlasher = 21;
inline constexpr double kCardShadow = 24;

} // namespace vornak::game
