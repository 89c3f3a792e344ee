#pragma once

#include <cstdint>

/// The sound of an unpaced run (--unpaced), where nothing plays in real time: the output is an
/// offline device that each audio tick mixes up to the engine clock, the Ogg streams' passes run
/// in that tick instead of on their threads, and an audio group's load ends at the tick after it
/// began. Voices end, streams move on, positions and fades advance by the time of the steps,
/// whatever the machine's speed. Main thread.
namespace vornak {

/// Stepped: makes the output device an offline one and the stream passes the tick's, before
/// Audio_Init. Otherwise the ticks mix nothing, and the output and the streams are left as
/// they are.
void AudioSteps_Set(bool stepped);
bool AudioSteps_Enabled();
/// One pass of every started stream thread and sync group, then the mix of the frames from the
/// last tick up to `now` (microseconds of the engine clock).
void AudioSteps_Advance(int64_t now);
/// The output device is closed (Audio_Shutdown): nothing mixes until the next one opens.
void AudioSteps_DeviceClosed();

} // namespace vornak
