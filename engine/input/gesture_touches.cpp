/*
 * Keeps a record for each pressed device and adds a sample to it in every pass. A touch whose
 * device is up is marked ended and stays for the rest of that pass, so that recognisers can see
 * the end; the next Update drops it. A device pressed again gets a new record with a new id.
 */
#include "engine/input/gesture_touches.h"

#include <algorithm>

#include "engine/input/input.h"

namespace vornak {

namespace {

TouchSample SampleOf(int32_t device, uint64_t now, ScreenDpi dpi) {
    TouchSample sample;
    sample.time = now;
    sample.x = IO_GetDeviceWindowX(device);
    sample.y = IO_GetDeviceWindowY(device);
    sample.inchX = static_cast<float>(sample.x / dpi.x);
    sample.inchY = static_cast<float>(sample.y / dpi.y);
    return sample;
}

} // namespace

bool Gesture_DeviceDown(int32_t device) {
    return IO_MouseHeld(kMouseLeft, device);
}

void TouchSampleRing::Add(const TouchSample& sample) {
    m_newest = (m_newest + 1) % kCapacity;
    m_samples[m_newest] = sample;
    if (m_count < kCapacity) ++m_count;
}

const TouchSample& TouchSampleRing::Back(int32_t back) const {
    // Adding the capacity keeps the index from going negative: with the newest at 2, going 5 back
    // gives (2 - 5 + 63) % 63 = 60.
    return m_samples[(m_newest - back + kCapacity) % kCapacity];
}

void GestureTouches::Update(uint64_t now, ScreenDpi dpi) {
    std::erase_if(m_touches, [](const GestureTouch& touch) { return touch.ended; });
    for (GestureTouch& touch : m_touches) {
        if (Gesture_DeviceDown(touch.device)) {
            touch.samples.Add(SampleOf(touch.device, now, dpi));
        } else {
            touch.endTime = now;
            touch.ended = true;
        }
    }
    for (int32_t device = 0; device < kGestureDeviceCount; ++device) {
        if (!Gesture_DeviceDown(device)) continue;
        const bool known =
            std::any_of(m_touches.begin(), m_touches.end(),
                        [device](const GestureTouch& touch) { return touch.device == device; });
        if (known) continue;
        GestureTouch& touch = m_touches.emplace_back();
        touch.device = device;
        touch.touchId = m_nextTouchId++;
        touch.start = SampleOf(device, now, dpi);
        // The start is also the first sample, so a listed touch has at least one and Newest() is
        // valid from the beginning.
        touch.samples.Add(touch.start);
    }
}

// The pointer leads into the vector, so it holds only until the next Update or Clear; keep the id
// across passes.
const GestureTouch* GestureTouches::Find(int32_t touchId) const {
    for (const GestureTouch& touch : m_touches)
        if (touch.touchId == touchId) return &touch;
    return nullptr;
}

void GestureTouches::Clear() {
    m_touches.clear();
    m_nextTouchId = 0;
}

} // namespace vornak
