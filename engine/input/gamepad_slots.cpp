/*
 * Keeps a fixed table of pad slots in step with the devices the platform reports. Each poll
 * updates the platform, detaches devices that have gone, attaches new ones, then copies device
 * state into the pads. Standard-layout devices claim one of the first slots directly, while raw
 * devices borrow a pad from a free stack and may have their controls rebuilt by a mapping.
 * Connection changes pass through Gamepad_SetConnected, which informs the event sink. Gamepad_Init
 * must run before slots exist, and all functions share one static state object.
 */
#include <algorithm>

#include "engine/core/report/console.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"

namespace vornak {

namespace {

constexpr size_t kStandardButtonCount = 16, kStandardAxisCount = 4;
constexpr size_t kPoolButtonCount = 128, kPoolAxisCount = 40;
constexpr const char* kStandardDescription = "XInput STANDARD GAMEPAD";
constexpr const char* kSupportName = "SDL game controller support";

/// A raw device seen by the poll; `pad` is null when all pool pads were taken at its arrival.
struct RawDevice {
    int32_t id = -1;
    CGamepad* pad = nullptr;
};

// The `standard` and `pool` vectors own the pads; `slots`, `freePads` and `raw` only point at
// them. The state and mapped vectors at the end are scratch buffers reused for each device, so
// their contents must be stored before the next read.
struct GamepadSystem {
    std::unique_ptr<PlatformGamepads> platform;
    bool rawDevices = false;
    std::vector<std::unique_ptr<CGamepad>> standard; ///< slots 0-3
    std::vector<std::unique_ptr<CGamepad>> pool;     ///< slots 4-11, in creation order
    std::vector<CGamepad*> freePads;                 ///< top (back) is handed out next
    std::vector<CGamepad*> slots;
    std::vector<RawDevice> raw;
    GamepadEventSink sink = nullptr;
    bool supportNoted = false;
    GamepadStandardState standardState;
    GamepadRawState rawState;
    std::vector<float> mappedButtons, mappedAxes;
};

GamepadSystem& System() {
    static GamepadSystem system;
    return system;
}

void SetGamepadCount(int32_t count) {
    ReleaseConsole().Output("Attempting to set gamepadcount to %d\n", count);
    System().slots.assign(static_cast<size_t>(count), nullptr);
}

/// Stores a poll's values; the values they replace become the previous ones. A mapped pad passes
/// no hats: the mapping has turned them into buttons, and its hat arrays stay as they were.
void StoreValues(CGamepad& pad, const std::vector<float>& buttons, const std::vector<float>& axes,
                 const std::vector<int32_t>* hats) {
    pad.resize(buttons.size(), axes.size(), hats ? hats->size() : pad.hats.size());
    // The swap moves the last poll's values into the previous arrays, and the assignment then
    // overwrites the older ones. A button with previous 0 and current 1 that now reads 0.5 ends
    // with previous 1 and current 0.5.
    pad.previousButtons.swap(pad.buttons);
    pad.previousAxes.swap(pad.axes);
    pad.buttons = buttons;
    pad.axes = axes;
    if (!hats) return;
    pad.previousHats.swap(pad.hats);
    pad.hats = *hats;
}

void StoreStandard(CGamepad& pad, const GamepadStandardState& state) {
    pad.previousButtons.swap(pad.buttons);
    pad.previousAxes.swap(pad.axes);
    pad.buttons.assign(state.buttons.begin(), state.buttons.end());
    pad.axes.assign(state.axes.begin(), state.axes.end());
}

// Raw devices are looked up in `raw`, not in the pool, so a device that got no pad still counts as
// known and is not attached again on every poll.
bool IsKnown(int32_t id) {
    GamepadSystem& system = System();
    const auto standard = std::find_if(system.standard.begin(), system.standard.end(),
                                       [id](const auto& pad) { return pad->deviceId == id; });
    if (standard != system.standard.end()) return true;
    return std::any_of(system.raw.begin(), system.raw.end(), [id](const RawDevice& d) { return d.id == id; });
}

bool IsAttached(const std::vector<GamepadDeviceInfo>& devices, int32_t id) {
    return std::any_of(devices.begin(), devices.end(),
                       [id](const GamepadDeviceInfo& d) { return d.id == id; });
}

// Takes the lowest slot without a device. When all are taken nothing is recorded, so the device
// stays unknown and is tried again at each sync until a slot frees up.
void AttachStandard(const GamepadDeviceInfo& device) {
    for (auto& pad : System().standard) {
        if (pad->deviceId >= 0) continue;
        pad->deviceId = device.id;
        Gamepad_SetConnected(*pad, true);
        pad->setDescription(kStandardDescription);
        return;
    }
}

// Records the device even when no pad is free; such an entry stays without a pad until the device
// is removed and arrives again. The pad is not marked connected here: that waits for the first
// successful read in PollRaw, so its values are present when the sink hears of it.
void AttachRaw(const GamepadDeviceInfo& device) {
    GamepadSystem& system = System();
    RawDevice entry{device.id, nullptr};
    if (!system.freePads.empty()) {
        CGamepad* pad = system.freePads.back();
        system.freePads.pop_back();
        pad->deviceId = device.id;
        pad->guidText = GamepadMapping_GuidText(device.productGuid);
        const CGamepadMapping* mapping = GamepadMapping_Find(device.productGuid);
        pad->useListMapping(mapping);
        pad->setDescription(mapping ? mapping->name : device.name);
        entry.pad = pad;
    }
    system.raw.push_back(entry);
}

void DetachStandardGone(const std::vector<GamepadDeviceInfo>& devices) {
    for (auto& pad : System().standard) {
        if (pad->deviceId < 0 || IsAttached(devices, pad->deviceId)) continue;
        pad->deviceId = -1;
        pad->description.clear();
        Gamepad_SetConnected(*pad, false);
    }
}

void DetachRawGone(const std::vector<GamepadDeviceInfo>& devices) {
    GamepadSystem& system = System();
    for (size_t i = 0; i < system.raw.size();) {
        RawDevice& device = system.raw[i];
        if (IsAttached(devices, device.id)) {
            ++i;
            continue;
        }
        if (CGamepad* pad = device.pad) {
            pad->deviceId = -1;
            Gamepad_SetConnected(*pad, false);
            pad->description.clear();
            // The freed pad goes on top of the stack and is the next one handed out. If the device
            // in slot 5 is unplugged, the next raw arrival gets slot 5.
            system.freePads.push_back(pad);
        }
        // Erasing moves the next entry into position i, so i must not advance here.
        system.raw.erase(system.raw.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

/// Hot-plug: removals first, so a device arriving in the same step can take a freed pad.
void SyncDevices() {
    GamepadSystem& system = System();
    const std::vector<GamepadDeviceInfo>& devices = system.platform->Devices();
    DetachStandardGone(devices);
    DetachRawGone(devices);
    for (const GamepadDeviceInfo& device : devices) {
        if (IsKnown(device.id)) continue;
        if (device.standardLayout)
            AttachStandard(device);
        else if (system.rawDevices)
            AttachRaw(device);
    }
}

void PollRaw(RawDevice& device) {
    GamepadSystem& system = System();
    CGamepad* pad = device.pad;
    if (!system.platform->ReadRaw(device.id, system.rawState)) {
        // The device keeps its pad after a failed read, so a later successful read reconnects it
        // in the same slot.
        if (pad) Gamepad_SetConnected(*pad, false);
        return;
    }
    if (!pad) return;
    const GamepadRawState& raw = system.rawState;
    if (pad->mapping) {
        GamepadMapping_Apply(*pad->mapping, raw.buttons, raw.axes, raw.hats, system.mappedButtons,
                             system.mappedAxes);
        StoreValues(*pad, system.mappedButtons, system.mappedAxes, nullptr);
    } else {
        StoreValues(*pad, raw.buttons, raw.axes, &raw.hats);
    }
    Gamepad_SetConnected(*pad, true);
}

void PollStandard(CGamepad& pad) {
    GamepadSystem& system = System();
    if (!system.platform->ReadStandard(pad.deviceId, system.standardState)) {
        // The pad keeps its deviceId here; the slot is released by DetachStandardGone once the
        // device leaves the platform's list.
        pad.description.clear();
        Gamepad_SetConnected(pad, false);
        return;
    }
    StoreStandard(pad, system.standardState);
    system.platform->Rumble(pad.deviceId, pad.leftMotor, pad.rightMotor);
}

} // namespace

void Gamepad_SetEventSink(GamepadEventSink sink) {
    System().sink = sink;
}

void Gamepad_Init(std::unique_ptr<PlatformGamepads> platform, bool noRawDevices) {
    // Clears an earlier set-up first, since the loops below append to the pad vectors.
    Gamepad_Shutdown();
    GamepadSystem& system = System();
    system.platform = std::move(platform);
    system.rawDevices = !noRawDevices;
    const int32_t rawCount = system.rawDevices ? kRawPadCount : 0;
    // Must come before the loops, which write into `slots` by index. With raw devices off, the
    // table holds just the standard slots.
    SetGamepadCount(kStandardSlotCount + rawCount);
    for (int32_t slot = 0; slot < kStandardSlotCount; ++slot) {
        system.standard.push_back(std::make_unique<CGamepad>(kStandardButtonCount, kStandardAxisCount));
        system.standard.back()->slot = slot;
        system.slots[static_cast<size_t>(slot)] = system.standard.back().get();
    }
    for (int32_t i = 0; i < rawCount; ++i) {
        system.pool.push_back(std::make_unique<CGamepad>(kPoolButtonCount, kPoolAxisCount));
        system.pool.back()->slot = kStandardSlotCount + i;
        system.slots[static_cast<size_t>(kStandardSlotCount + i)] = system.pool.back().get();
    }
    // Pushed in reverse so that the first pool pad, slot 4, lies at the back and is handed out
    // first.
    for (auto it = system.pool.rbegin(); it != system.pool.rend(); ++it)
        system.freePads.push_back(it->get());
    // Without a platform the slots still exist, but Gamepad_Poll does nothing and the pads stay
    // disconnected.
    if (system.platform) {
        system.platform->Update();
        SyncDevices();
    }
}

void Gamepad_Start(GamepadBackend backend, bool noRawDevices) {
    PlatformResult<std::unique_ptr<PlatformGamepads>> made = PlatformGamepads_Make(backend);
    if (!made) ReleaseConsole().Output("%s\n", made.Message().c_str());
    Gamepad_Init(made ? std::move(made).Value() : nullptr, noRawDevices);
}

void Gamepad_Shutdown() {
    GamepadSystem& system = System();
    // The lists of plain pointers are emptied before the pads they point at are destroyed. No
    // "gamepad lost" events are sent, and the sink and `supportNoted` survive, so a sink set
    // before Gamepad_Init stays in force.
    system.raw.clear();
    system.freePads.clear();
    system.slots.clear();
    system.standard.clear();
    system.pool.clear();
    system.platform.reset();
}

bool Gamepad_IsSupported() {
    return System().platform != nullptr;
}

void Gamepad_NoteSupportNeeded() {
    GamepadSystem& system = System();
    if (system.platform || system.supportNoted) return;
    system.supportNoted = true;
    DebugConsole().Output("!!!!! %s not found. Gamepad support disabled", kSupportName);
}

int32_t Gamepad_Count() {
    return static_cast<int32_t>(System().slots.size());
}

CGamepad* Gamepad_Get(int32_t slot) {
    const auto& slots = System().slots;
    return slot >= 0 && static_cast<size_t>(slot) < slots.size() ? slots[static_cast<size_t>(slot)] : nullptr;
}

void Gamepad_Poll(bool windowActive) {
    GamepadSystem& system = System();
    if (!system.platform) return;
    system.platform->Update();
    SyncDevices();
    for (RawDevice& device : system.raw)
        PollRaw(device);
    // Raw pads are read even while the window is inactive. Standard pads then keep their last
    // values and receive no motor update.
    if (!windowActive) return;
    for (auto& pad : system.standard)
        if (pad->connected && pad->deviceId >= 0) PollStandard(*pad);
}

// Repeats the discovery event for pads that are already connected, in slot order, without touching
// their state; Gamepad_SetConnected would stay silent because nothing changed.
void Gamepad_Reannounce() {
    GamepadSystem& system = System();
    if (!system.sink) return;
    for (CGamepad* pad : system.slots)
        if (pad && pad->connected) system.sink("gamepad discovered", pad->slot);
}

void Gamepad_SetConnected(CGamepad& pad, bool connected) {
    const bool changed = pad.connected != connected;
    pad.connected = connected;
    // The flag is already updated when the sink runs, whereas the values of a lost pad are cleared
    // afterwards. Repeated calls with the same state send no event.
    if (changed && System().sink) System().sink(connected ? "gamepad discovered" : "gamepad lost", pad.slot);
    if (!connected) pad.clearValues();
}

} // namespace vornak
