/*
 * Runs the device's schedule on its own thread; the static thread procedure gets the device back
 * through the thread's user data.
 */
#include "engine/audio/mixer/alc_device_null.h"

namespace vornak {

void ALCdevice_null::StartPlayback() {
    m_thread.Start(&ALCdevice_null::ThreadProc, this, "ALCdevice_null thread", Thread::kPriorityNormal);
}

int32_t ALCdevice_null::ThreadProc(Thread& thread) {
    auto* device = static_cast<ALCdevice_null*>(thread.UserData());
    ALuSchedule_Run(device->m_schedule, thread);
    return 0;
}

} // namespace vornak
