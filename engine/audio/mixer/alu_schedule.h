#pragma once

#include <cstdint>
#include <vector>

namespace vornak {

class ALCdevice_struct;
class Thread;

/// The real-time pace of a device without hardware: one update of the device's update size each
/// time the clock has moved on by that many output frames, missed updates mixed back to back.
/// The mixed frames are discarded. Used by one thread at a time.
class ALuSchedule {
  public:
    explicit ALuSchedule(ALCdevice_struct& device) : m_device(device) {}

    /// Takes `now` (microseconds of the engine clock) as the time mixed up to.
    void Start(int64_t now);
    /// Mixes and advances every update due by `now`; answers how many ran.
    int32_t RunDue(int64_t now);

  private:
    ALCdevice_struct& m_device;
    int64_t m_mixedUpTo = 0;
    std::vector<uint8_t> m_block;
};

/// The loop of a device thread that mixes on the schedule: runs what is due, sleeps 1 ms through
/// the engine clock when nothing was, until the stop flag of the thread is set.
void ALuSchedule_Run(ALuSchedule& schedule, const Thread& thread);

} // namespace vornak
