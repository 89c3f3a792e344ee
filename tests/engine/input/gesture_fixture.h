#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/run/run_state.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/ds/ds_map.h"
#include "engine/input/gesture_events.h"
#include "engine/input/gesture_pass.h"
#include "engine/input/gesture_settings.h"
#include "engine/input/input.h"
#include "engine/world/instances/instance_id_map.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak::test {

/// One step of a scripted touch: whether the device is down and where it is (window pixels).
struct TouchFrame {
    bool down = false;
    int32_t x = 0, y = 0;
};

/// The gesture pass over real objects: a version-2 game, the engine's clock faked and stepped
/// at 60 steps a second, devices pressed and moved by writing the step side of the input state.
class GestureTest : public EventTest {
  protected:
    static constexpr int64_t kStepMicroseconds = 16667;

    GestureTest() {
        Timing_SetClock(&m_clock);
        Run_State().version2 = true;
        IO_Init();
        Gesture_Shutdown();
        Gesture_Settings() = GestureSettings{};
        m_sprites.Add(1, 10, 10);
    }
    ~GestureTest() override {
        Gesture_Shutdown();
        Gesture_Settings() = GestureSettings{};
        IO_Shutdown();
        for (const int32_t id : m_listed)
            InstanceIdMap_Remove(id);
        Run_State().version2 = false;
        Timing_SetClock(nullptr);
    }

    /// Object `index` whose instances log every gesture event of `subtypes` they receive, with
    /// the event map's values.
    void Watcher(int32_t index, std::vector<int32_t> subtypes, int32_t sprite = 1) {
        std::vector<std::pair<int32_t, ObjectEvent>> events;
        for (const int32_t subtype : subtypes)
            events.push_back({EV_GESTURE, On(EV_GESTURE, subtype,
                                             [this, subtype](CInstance* self) { Log(self, subtype); })});
        Object(index, -1, events, sprite);
    }
    /// Every instance subtype 0..12.
    static std::vector<int32_t> AllGestures() {
        std::vector<int32_t> subtypes;
        for (int32_t s = kGestureTap; s <= kGestureRotateEnd; ++s)
            subtypes.push_back(s);
        return subtypes;
    }

    /// An instance that event delivery can find by id.
    CInstance* Place(int32_t objectIndex, float x, float y) {
        CInstance* instance = Spawn(objectIndex, x, y);
        InstanceIdMap_Insert(instance->id, instance);
        m_listed.push_back(instance->id);
        return instance;
    }

    void SetDevice(int32_t device, const TouchFrame& frame) {
        StepInputSide& step = IO_State().step;
        step.mouse[device].held[0] = frame.down ? 1 : 0;
        step.deviceX[device] = frame.x;
        step.deviceY[device] = frame.y;
    }

    /// Runs one gesture pass, one step after the previous one.
    void Step() {
        m_clock.Advance(kStepMicroseconds);
        Gesture_Pass();
        ++m_frame;
    }

    /// Plays `frames` on device 0, one pass each.
    void Play(const std::vector<TouchFrame>& frames, int32_t device = 0) {
        for (const TouchFrame& frame : frames) {
            SetDevice(device, frame);
            Step();
        }
    }

    struct Received {
        int32_t frame = 0;
        int32_t instance = 0; ///< id - 100000
        int32_t subtype = 0;
        std::map<std::string, double> values;
    };

    /// "<frame>:<subtype>" for each event received, or "<frame>:<subtype>:<instance>" when more
    /// than one instance is watched; `key` adds "=<value>" of that map key when present.
    std::string Events(const char* key = nullptr, bool withInstance = false) const {
        std::string out;
        for (const Received& event : m_received) {
            out +=
                (out.empty() ? "" : " ") + std::to_string(event.frame) + ":" + std::to_string(event.subtype);
            if (withInstance) out += ":" + std::to_string(event.instance);
            const auto found = key != nullptr ? event.values.find(key) : event.values.end();
            if (found != event.values.end()) out += "=" + FormatValue(found->second);
        }
        return out;
    }

    static std::string FormatValue(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    FakeClock m_clock{1000};
    int32_t m_frame = 0;
    std::vector<Received> m_received;

  private:
    void Log(CInstance* self, int32_t subtype) {
        Received event{m_frame, self->id - 100000, subtype, {}};
        const CDS_Map* map = DS_GetMap(Gesture_EventDataMap());
        EXPECT_NE(map, nullptr) << "event_data names no map during delivery";
        if (map != nullptr)
            map->ForEach([&event](const DsMapEntry& entry) {
                event.values[RValue_GetCString(&entry.key)] = entry.value.real;
            });
        m_received.push_back(std::move(event));
    }

    std::vector<int32_t> m_listed;
};

} // namespace vornak::test
