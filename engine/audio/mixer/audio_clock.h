#pragma once

#include <cstdint>

/// The two times that place a newly played sound inside the next mixer update, both in
/// microseconds of the engine clock (Timing_Time). Safe from any thread.
namespace vornak {

/// Written by the audio tick at the start of every frame; alSourcePlay stamps it on a source.
int64_t Audio_TickTime();
void Audio_SetTickTime(int64_t microseconds);

/// Written by the mixer after every update; 0 until the audio tick first sets it.
int64_t ALu_LastMixTime();
void ALu_SetLastMixTime(int64_t microseconds);

} // namespace vornak
