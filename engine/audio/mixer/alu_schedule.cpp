/*
 * Paces mixing by the clock, pairing each ALu_Mix with an ALu_Advance of equal length. Start must
 * come first, as it sizes the block that RunDue mixes into.
 */
#include "engine/audio/mixer/alu_schedule.h"

#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"
#include "engine/core/threads/thread.h"
#include "engine/core/timing/timing.h"

namespace vornak {

void ALuSchedule::Start(int64_t now) {
    const int32_t frameBytes =
        WZOpenAL_BytesFromFormat(m_device.outputFormat) * WZOpenAL_ChannelsFromFormat(m_device.outputFormat);
    m_block.resize(static_cast<size_t>(frameBytes) * m_device.updateSize);
    m_mixedUpTo = now;
}

int32_t ALuSchedule::RunDue(int64_t now) {
    const int32_t update = m_device.updateSize;
    const int32_t frequency = m_device.outputFrequency;
    int64_t due = (now - m_mixedUpTo) * frequency / 1000000;
    int32_t updates = 0;
    // Only whole updates run and the rest stays due: 50000 microseconds at 48000 Hz are 2400
    // frames, so an update size of 1024 runs twice and leaves 352.
    while (due >= update) {
        ALu_Mix(m_device, m_block.data(), update);
        ALu_Advance(m_device, update);
        due -= update;
        m_mixedUpTo +=
            static_cast<int64_t>(static_cast<uint64_t>(update) * 1000000u / static_cast<uint64_t>(frequency));
        ++updates;
    }
    return updates;
}

void ALuSchedule_Run(ALuSchedule& schedule, const Thread& thread) {
    schedule.Start(Timing_Time());
    while (!thread.StopRequested())
        if (schedule.RunDue(Timing_Time()) == 0) Timing_Sleep(1000);
}

} // namespace vornak
