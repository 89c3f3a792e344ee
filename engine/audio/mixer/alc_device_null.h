#pragma once

#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu_schedule.h"
#include "engine/core/threads/thread.h"

namespace vornak {

/// The silent device: its thread "ALCdevice_null thread" mixes the sources on the real-time
/// schedule and discards the frames, so sounds start, loop, end and refill exactly as with output.
class ALCdevice_null final : public ALCdevice_struct {
  public:
    ~ALCdevice_null() override { m_thread.Join(); }

    void StartPlayback() override;
    /// Waits for the thread to end, so nothing mixes once this returns.
    void StopPlayback() override {
        m_thread.RequestStop();
        m_thread.Join();
    }

    /// The schedule the thread runs, for driving the device by hand without starting it.
    ALuSchedule& Schedule() { return m_schedule; }

  private:
    static int32_t ThreadProc(Thread& thread);

    ALuSchedule m_schedule{*this};
    Thread m_thread;
};

} // namespace vornak
