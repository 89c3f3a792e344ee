#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/mixer/al_enums.h"

namespace vornak::test {

/// A mono 16-bit sound of `frames` frames at `frequency`, played on a new source of the current
/// context; the samples live as long as the object.
class PlayingSound {
  public:
    PlayingSound(int32_t frames, int32_t frequency);

    ALuint Source() const { return m_source; }
    ALint State() const;
    /// Spins (without sleeping) while another thread mixes, until the sound stops or 20 s pass;
    /// answers the last state seen.
    ALint WaitWhilePlaying() const;

  private:
    std::vector<int16_t> m_samples;
    ALuint m_source = 0;
};

} // namespace vornak::test
